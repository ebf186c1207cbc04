#pragma once
// VB's run-time errors, thrown where VB would raise them. number() is VB's Err.Number.
#include <stdexcept>

namespace vb {

class Error : public std::runtime_error {
 public:
  Error(int number, const char* text) : std::runtime_error(text), number_(number) {}
  int number() const { return number_; }
 private:
  int number_;
};

struct InvalidProcedureCall : Error { InvalidProcedureCall() : Error(5, "Invalid procedure call or argument") {} };
struct Overflow : Error { Overflow() : Error(6, "Overflow") {} };
struct DivisionByZero : Error { DivisionByZero() : Error(11, "Division by zero") {} };
struct TypeMismatch : Error { TypeMismatch() : Error(13, "Type mismatch") {} };
struct InvalidUseOfNull : Error { InvalidUseOfNull() : Error(94, "Invalid use of Null") {} };

}  // namespace vb
