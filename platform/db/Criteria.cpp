#include "db/Criteria.h"
#include "db/Error.h"
#include "db/Values.h"
#include <QRegularExpression>

namespace db {

namespace {

struct Token {
  enum Kind { End, Word, Name, Text, Number, Date, Op } kind = End;
  QString text;
};

class Lexer {
 public:
  explicit Lexer(const QString& s) : s_(s) {}
  Token next() {
    while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
    Token t;
    if (i_ >= s_.size()) return t;
    const QChar c = s_[i_];
    if (c == u'[') {
      const int close = s_.indexOf(u']', i_);
      if (close < 0) bad();
      t = {Token::Name, s_.mid(i_ + 1, close - i_ - 1)};
      i_ = close + 1;
    } else if (c == u'\'') {
      ++i_;
      for (;;) {
        if (i_ >= s_.size()) bad();
        if (s_[i_] == u'\'') {
          if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') { t.text += u'\''; i_ += 2; continue; }
          ++i_;
          break;
        }
        t.text += s_[i_++];
      }
      t.kind = Token::Text;
    } else if (c == u'#') {
      const int close = s_.indexOf(u'#', i_ + 1);
      if (close < 0) bad();
      t = {Token::Date, s_.mid(i_ + 1, close - i_ - 1)};
      i_ = close + 1;
    } else if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && i_ + 1 < s_.size() &&
                               (s_[i_ + 1].isDigit() || s_[i_ + 1] == u'.'))) {
      const int start = i_++;
      while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == u'.')) ++i_;
      t = {Token::Number, s_.mid(start, i_ - start)};
    } else if (c.isLetter() || c == u'_') {
      const int start = i_;
      while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'_')) ++i_;
      t = {Token::Word, s_.mid(start, i_ - start)};
    } else {
      static const char* ops[] = {"<=", ">=", "<>", "!=", "=", "<", ">"};
      for (const char* op : ops) {
        const QString o = QString::fromLatin1(op);
        if (s_.mid(i_, o.size()) == o) {
          i_ += int(o.size());
          return {Token::Op, o};
        }
      }
      bad();
    }
    return t;
  }
  [[noreturn]] void bad() const { throw Error(QStringLiteral("malformed criteria: ") + s_.left(200)); }

 private:
  QString s_;
  int i_ = 0;
};

bool isWord(const Token& t, const char* w) {
  return t.kind == Token::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

QRegularExpression likePattern(const QString& pattern) {
  QString re;
  for (const QChar c : pattern) {
    if (c == u'%' || c == u'*') re += QStringLiteral(".*");
    else if (c == u'_' || c == u'?') re += u'.';
    else re += QRegularExpression::escape(QString(c));
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(re), QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

Criteria Criteria::parse(const QString& text, const std::function<int(const QString&)>& fieldIndex) {
  Criteria c;
  Lexer lex(text);
  c.groups_.emplace_back();
  Token t = lex.next();
  for (;;) {
    if (t.kind != Token::Word && t.kind != Token::Name) lex.bad();
    Term term;
    term.field = fieldIndex(t.text);
    if (term.field < 0) throw Error(QStringLiteral("criteria name an unknown field: ") + t.text);
    Token op = lex.next();
    if (isWord(op, "IS")) {
      Token n = lex.next();
      term.op = Op::IsNull;
      if (isWord(n, "NOT")) { term.op = Op::NotNull; n = lex.next(); }
      if (!isWord(n, "NULL")) lex.bad();
    } else {
      if (isWord(op, "LIKE")) term.op = Op::Like;
      else if (op.kind != Token::Op) lex.bad();
      else if (op.text == u"=") term.op = Op::Eq;
      else if (op.text == u"<>" || op.text == u"!=") term.op = Op::Ne;
      else if (op.text == u"<") term.op = Op::Lt;
      else if (op.text == u">") term.op = Op::Gt;
      else if (op.text == u"<=") term.op = Op::Le;
      else term.op = Op::Ge;
      const Token v = lex.next();
      switch (v.kind) {
        case Token::Text: term.value = v.text; break;
        case Token::Number:
          if (v.text.contains(u'.')) term.value = v.text.toDouble();
          else term.value = static_cast<long long>(v.text.toLongLong());
          break;
        case Token::Date: {
          const QDateTime dt = values::parseIso(v.text);
          if (!dt.isValid()) lex.bad();
          term.value = dt;
          break;
        }
        case Token::Word:
          if (isWord(v, "NULL")) {
            if (term.op == Op::Eq) term.op = Op::IsNull;
            else if (term.op == Op::Ne) term.op = Op::NotNull;
            else lex.bad();
          } else if (isWord(v, "TRUE") || isWord(v, "FALSE")) {
            term.value = isWord(v, "TRUE");
          } else {
            lex.bad();
          }
          break;
        default: lex.bad();
      }
    }
    if (term.op == Op::Like) term.like = likePattern(term.value.toString());
    if (term.value.type() == vb::VarType::String) {
      const QDateTime dt = values::parseIso(term.value.toString());
      term.textDate = dt.isValid() ? vb::Variant(dt) : vb::Variant::null();
    }
    c.groups_.back().push_back(term);
    t = lex.next();
    if (t.kind == Token::End) break;
    if (isWord(t, "AND")) {
    } else if (isWord(t, "OR")) {
      c.groups_.emplace_back();
    } else {
      lex.bad();
    }
    t = lex.next();
  }
  return c;
}

bool Criteria::test(const Term& t, const vb::Variant& v) {
  const bool null = v.isNull() || v.isEmpty();
  if (t.op == Op::IsNull) return null;
  if (t.op == Op::NotNull) return !null;
  if (null) return false;
  if (t.op == Op::Like) return t.like.match(v.toString()).hasMatch();
  int c;
  if (v.type() == vb::VarType::Date && t.value.type() == vb::VarType::String) {
    c = !t.textDate.isNull() ? values::compare(v, t.textDate) : values::compare(v.toString(), t.value);
  } else if (v.type() == vb::VarType::String && t.value.isNumeric()) {
    c = values::compare(v, t.value.toString());  // a text field compares as text
  } else {
    c = values::compare(v, t.value);
  }
  switch (t.op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Gt: return c > 0;
    case Op::Le: return c <= 0;
    case Op::Ge: return c >= 0;
    default: return false;
  }
}

bool Criteria::matches(const std::function<const vb::Variant&(int)>& value) const {
  for (const auto& group : groups_) {
    bool all = true;
    for (const Term& t : group) {
      if (!test(t, value(t.field))) { all = false; break; }
    }
    if (all) return true;
  }
  return false;
}

}  // namespace db
