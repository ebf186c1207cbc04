#include "grid/Formula.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "grid/CellRef.h"
#include "vb/Conv.h"

namespace grid {

namespace {

double leadingNumber(const QString& s) {
  try {
    return vb::Val(s);
  } catch (...) {
    return 0;  // a number beyond a double reads as none
  }
}

}  // namespace

double Value::toNumber() const {
  switch (kind) {
    case Number:
      return num;
    case Text:
      return leadingNumber(text);
    default:
      return 0;
  }
}

QString Value::toText() const {
  switch (kind) {
    case Number:
      return vb::numberText(num);
    case Text:
      return text;
    case Error:
      return QStringLiteral("#ERR");
    default:
      return QString();
  }
}

bool Value::operator==(const Value& o) const {
  if (kind != o.kind) return false;
  if (kind == Number) return num == o.num || (std::isnan(num) && std::isnan(o.num));
  if (kind == Text) return text == o.text;
  return true;
}

// ---------------------------------------------------------------------------------------
// Tokens

namespace {

enum class Tok {
  End,
  Number,
  String,
  Ident,
  CellRef,
  LParen,
  RParen,
  Comma,
  Colon,
  Plus,
  Minus,
  Star,
  Slash,
  Caret,
  Amp,
  Eq,
  Ne,
  Lt,
  Gt,
  Le,
  Ge,
  Bad
};

struct Token {
  Tok t = Tok::End;
  int pos = 0, len = 0;
  double num = 0;
  QString text;          // identifier (upper case) or string contents
  int col = 0, row = 0;  // cell reference; row 0 with rel for "A#"
  bool rel = false, colAbs = false, rowAbs = false;
};

bool isAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool isIdentChar(QChar c) { return isAsciiLetter(c) || isDigit(c) || c == u'_'; }

void lexInto(const QString& s, std::vector<Token>& out) {
  out.clear();
  const int n = int(s.size());
  int i = 0;
  auto at = [&](int k) { return k < n ? s[k] : QChar(); };
  while (true) {
    while (i < n && s[i].isSpace()) ++i;
    Token tok;
    tok.pos = i;
    if (i >= n) {
      tok.t = Tok::End;
      out.push_back(tok);
      return;
    }
    const QChar c = s[i];
    if (isDigit(c) || (c == u'.' && isDigit(at(i + 1)))) {
      int j = i;
      while (isDigit(at(j))) ++j;
      if (at(j) == u'.') {
        ++j;
        while (isDigit(at(j))) ++j;
      }
      if (at(j) == u'e' || at(j) == u'E') {
        int k = j + 1;
        if (at(k) == u'+' || at(k) == u'-') ++k;
        if (isDigit(at(k))) {
          while (isDigit(at(k))) ++k;
          j = k;
        }
      }
      bool ok = false;
      tok.num = QLocale::c().toDouble(QStringView(s).mid(i, j - i), &ok);
      tok.t = ok && !isIdentChar(at(j)) ? Tok::Number : Tok::Bad;
      tok.len = j - i;
      i = j;
    } else if (c == u'"') {
      int j = i + 1;
      QString text;
      bool closed = false;
      while (j < n) {
        if (s[j] == u'"') {
          if (at(j + 1) == u'"') {
            text += u'"';
            j += 2;
            continue;
          }
          closed = true;
          ++j;
          break;
        }
        text += s[j++];
      }
      tok.t = closed ? Tok::String : Tok::Bad;
      tok.text = text;
      tok.len = j - i;
      i = j;
    } else if (isAsciiLetter(c) || c == u'$' || c == u'_') {
      // A cell reference first: [$]letters[$](digits|#) not followed by a name character
      // or by "(" (LOG10( is a function).
      int j = i;
      bool colAbs = false, rowAbs = false;
      if (at(j) == u'$') {
        colAbs = true;
        ++j;
      }
      const int l0 = j;
      while (isAsciiLetter(at(j))) ++j;
      const int letters = j - l0;
      bool isRef = false;
      if (letters >= 1 && letters <= 3) {
        int k = j;
        if (at(k) == u'$') {
          rowAbs = true;
          ++k;
        }
        if (at(k) == u'#' && !rowAbs) {
          tok.rel = true;
          tok.row = 0;
          ++k;
          isRef = !isIdentChar(at(k));
        } else if (isDigit(at(k))) {
          const int d0 = k;
          while (isDigit(at(k))) ++k;
          if (!isIdentChar(at(k)) && k - d0 <= 9) {
            int p = k;
            while (p < n && s[p].isSpace()) ++p;
            if (at(p) != u'(') {
              tok.row = QStringView(s).mid(d0, k - d0).toInt();
              isRef = tok.row >= 1;
            }
          }
        }
        if (isRef) {
          tok.t = Tok::CellRef;
          tok.col = colNumber(QStringView(s).mid(l0, letters));
          tok.colAbs = colAbs;
          tok.rowAbs = rowAbs;
          tok.len = k - i;
          i = k;
        }
      }
      if (!isRef) {
        if (c == u'$') {
          tok.t = Tok::Bad;
          tok.len = 1;
          i = i + 1;
        } else {
          int k = i;
          while (isIdentChar(at(k))) ++k;
          tok.t = Tok::Ident;
          tok.text = s.mid(i, k - i).toUpper();
          tok.len = k - i;
          i = k;
        }
      }
    } else {
      tok.len = 1;
      switch (c.unicode()) {
        case u'(':
          tok.t = Tok::LParen;
          break;
        case u')':
          tok.t = Tok::RParen;
          break;
        case u',':
          tok.t = Tok::Comma;
          break;
        case u':':
          tok.t = Tok::Colon;
          break;
        case u'+':
          tok.t = Tok::Plus;
          break;
        case u'-':
          tok.t = Tok::Minus;
          break;
        case u'*':
          tok.t = Tok::Star;
          break;
        case u'/':
          tok.t = Tok::Slash;
          break;
        case u'^':
          tok.t = Tok::Caret;
          break;
        case u'&':
          tok.t = Tok::Amp;
          break;
        case u'=':
          tok.t = Tok::Eq;
          break;
        case u'<':
          if (at(i + 1) == u'>') {
            tok.t = Tok::Ne;
            tok.len = 2;
          } else if (at(i + 1) == u'=') {
            tok.t = Tok::Le;
            tok.len = 2;
          } else
            tok.t = Tok::Lt;
          break;
        case u'>':
          if (at(i + 1) == u'=') {
            tok.t = Tok::Ge;
            tok.len = 2;
          } else
            tok.t = Tok::Gt;
          break;
        default:
          tok.t = Tok::Bad;
          break;
      }
      i += tok.len;
    }
    out.push_back(tok);
  }
}

std::vector<Token> lex(const QString& s) {
  std::vector<Token> out;
  lexInto(s, out);
  return out;
}

enum Op : uint8_t {
  OpNum,
  OpStr,
  OpRef,
  OpRange,
  OpNeg,
  OpAdd,
  OpSub,
  OpMul,
  OpDiv,
  OpPow,
  OpConcat,
  OpEq,
  OpNe,
  OpLt,
  OpGt,
  OpLe,
  OpGe,
  OpAnd,
  OpOr,
  OpCall
};

constexpr int kMaxDepth = 200;  // nesting deeper than this is refused, never a stack overflow
// Evaluation recurses once per level of the tree, and a flat chain (1+1+...+1) is as deep
// as it is long: taller trees are refused too.
constexpr int kMaxHeight = 2000;

}  // namespace

// ---------------------------------------------------------------------------------------
// Parser

class Parser {
 public:
  // `toks` and `height` are scratch space the caller keeps between formulas.
  Parser(Program& p, const std::vector<Token>& toks, std::vector<int>& height)
      : p_(p), toks_(toks), height_(height) {
    height_.clear();
    // A node per token at most (an exponent's sign adds one): one allocation each.
    p_.nodes_.reserve(toks_.size() + 1);
    size_t refs = 0;
    for (const Token& t : toks_) refs += t.t == Tok::CellRef;
    p_.refs_.reserve(refs);
  }

  bool run() {
    if (peek().t == Tok::Eq) ++pos_;  // a leading "=" as typed in spreadsheets
    if (peek().t == Tok::End) return false;
    const int root = orExpr(0);
    if (root < 0 || peek().t != Tok::End || tooTall_) return false;
    p_.root_ = root;
    return true;
  }

  // Parses into p; a text that does not parse leaves p the error program.
  static void into(Program& p, const std::vector<Token>& toks, std::vector<int>& height) {
    if (Parser(p, toks, height).run()) return;
    p.nodes_.clear();
    p.strings_.clear();
    p.refs_.clear();
    p.root_ = -1;
    p.syntaxError_ = true;
  }

 private:
  Program& p_;
  const std::vector<Token>& toks_;
  size_t pos_ = 0;
  std::vector<int>& height_;  // by node
  bool tooTall_ = false;

  void atLeast(int node, int h) {
    if (height_[node] >= h) return;
    height_[node] = h;
    if (h > kMaxHeight) tooTall_ = true;
  }

  const Token& peek() const { return toks_[pos_]; }
  bool isWord(const char* w) const { return peek().t == Tok::Ident && peek().text == QLatin1String(w); }

  int add(uint8_t op, int a = -1, int b = -1, double num = 0) {
    Program::Node node;
    node.op = op;
    node.a = a;
    node.b = b;
    node.num = num;
    p_.nodes_.push_back(node);
    const int i = int(p_.nodes_.size()) - 1;
    height_.push_back(1);
    if (op >= OpNeg && op <= OpOr) {  // a and b are nodes; other kinds index strings or refs
      if (a >= 0) atLeast(i, height_[a] + 1);
      if (b >= 0) atLeast(i, height_[b] + 1);
    }
    return i;
  }

  int orExpr(int d) {
    if (d > kMaxDepth) return -1;
    int l = andExpr(d + 1);
    while (l >= 0 && isWord("OR")) {
      ++pos_;
      const int r = andExpr(d + 1);
      if (r < 0) return -1;
      l = add(OpOr, l, r);
    }
    return l;
  }
  int andExpr(int d) {
    int l = cmpExpr(d + 1);
    while (l >= 0 && isWord("AND")) {
      ++pos_;
      const int r = cmpExpr(d + 1);
      if (r < 0) return -1;
      l = add(OpAnd, l, r);
    }
    return l;
  }
  int cmpExpr(int d) {
    int l = concatExpr(d + 1);
    while (l >= 0) {
      uint8_t op;
      switch (peek().t) {
        case Tok::Eq:
          op = OpEq;
          break;
        case Tok::Ne:
          op = OpNe;
          break;
        case Tok::Lt:
          op = OpLt;
          break;
        case Tok::Gt:
          op = OpGt;
          break;
        case Tok::Le:
          op = OpLe;
          break;
        case Tok::Ge:
          op = OpGe;
          break;
        default:
          return l;
      }
      ++pos_;
      const int r = concatExpr(d + 1);
      if (r < 0) return -1;
      l = add(op, l, r);
    }
    return l;
  }
  int concatExpr(int d) {
    int l = addExpr(d + 1);
    while (l >= 0 && peek().t == Tok::Amp) {
      ++pos_;
      const int r = addExpr(d + 1);
      if (r < 0) return -1;
      l = add(OpConcat, l, r);
    }
    return l;
  }
  int addExpr(int d) {
    int l = mulExpr(d + 1);
    while (l >= 0 && (peek().t == Tok::Plus || peek().t == Tok::Minus)) {
      const uint8_t op = peek().t == Tok::Plus ? OpAdd : OpSub;
      ++pos_;
      const int r = mulExpr(d + 1);
      if (r < 0) return -1;
      l = add(op, l, r);
    }
    return l;
  }
  int mulExpr(int d) {
    int l = unary(d + 1);
    while (l >= 0 && (peek().t == Tok::Star || peek().t == Tok::Slash)) {
      const uint8_t op = peek().t == Tok::Star ? OpMul : OpDiv;
      ++pos_;
      const int r = unary(d + 1);
      if (r < 0) return -1;
      l = add(op, l, r);
    }
    return l;
  }
  int unary(int d) {
    if (d > kMaxDepth) return -1;
    if (peek().t == Tok::Minus) {
      ++pos_;
      const int a = unary(d + 1);
      return a < 0 ? -1 : add(OpNeg, a);
    }
    if (peek().t == Tok::Plus) {
      ++pos_;
      return unary(d + 1);
    }
    return power(d + 1);
  }
  // Left to right, as spreadsheets and VB do: 2^3^2 is 64. An exponent may carry signs.
  int power(int d) {
    int l = primary(d + 1);
    while (l >= 0 && peek().t == Tok::Caret) {
      ++pos_;
      bool negative = false;
      while (peek().t == Tok::Minus || peek().t == Tok::Plus) {
        if (peek().t == Tok::Minus) negative = !negative;
        ++pos_;
      }
      int r = primary(d + 1);
      if (r < 0) return -1;
      if (negative) r = add(OpNeg, r);
      l = add(OpPow, l, r);
    }
    return l;
  }
  int primary(int d) {
    if (d > kMaxDepth) return -1;
    const Token& t = peek();
    switch (t.t) {
      case Tok::Number:
        ++pos_;
        return add(OpNum, -1, -1, t.num);
      case Tok::String: {
        ++pos_;
        p_.strings_.push_back(t.text);
        return add(OpStr, int(p_.strings_.size()) - 1);
      }
      case Tok::CellRef: {
        const Token first = t;
        ++pos_;
        Ref ref;
        ref.col1 = ref.col2 = first.col;
        ref.row1 = ref.row2 = first.row;
        ref.relative = first.rel;
        bool range = false;
        if (peek().t == Tok::Colon) {
          ++pos_;
          if (peek().t != Tok::CellRef || peek().rel != first.rel) return -1;
          ref.col2 = peek().col;
          ref.row2 = peek().row;
          ++pos_;
          if (ref.col2 < ref.col1) std::swap(ref.col1, ref.col2);
          if (ref.row2 < ref.row1) std::swap(ref.row1, ref.row2);
          range = true;
        }
        p_.refs_.push_back(ref);
        return add(range ? OpRange : OpRef, int(p_.refs_.size()) - 1);
      }
      case Tok::LParen: {
        ++pos_;
        const int e = orExpr(d + 1);
        if (e < 0 || peek().t != Tok::RParen) return -1;
        ++pos_;
        return e;
      }
      case Tok::Ident: {
        const QString name = t.text;
        ++pos_;
        if (peek().t != Tok::LParen) {
          if (name == QLatin1String("TRUE")) return add(OpNum, -1, -1, 1);
          if (name == QLatin1String("FALSE")) return add(OpNum, -1, -1, 0);
          return -1;
        }
        ++pos_;
        p_.strings_.push_back(name);
        const int call = add(OpCall, int(p_.strings_.size()) - 1);
        int last = -1;
        if (peek().t != Tok::RParen) {
          while (true) {
            const int arg = orExpr(d + 1);
            if (arg < 0) return -1;
            atLeast(call, height_[arg] + 1);
            if (last < 0)
              p_.nodes_[call].b = arg;
            else
              p_.nodes_[last].next = arg;
            last = arg;
            if (peek().t == Tok::Comma) {
              ++pos_;
              continue;
            }
            break;
          }
        }
        if (peek().t != Tok::RParen) return -1;
        ++pos_;
        return call;
      }
      default:
        return -1;
    }
  }
};

std::shared_ptr<const Program> Program::compile(const QString& text) {
  auto p = std::make_shared<Program>();
  // Compiling many formulas in a row (a sheet being set up) reuses these.
  thread_local std::vector<Token> toks;
  thread_local std::vector<int> height;
  lexInto(text, toks);
  Parser::into(*p, toks, height);
  return p;
}


std::shared_ptr<const Program> Program::compileAt(const QString& text, int row, ProgramCache& cache) {
  thread_local std::vector<Token> toks;
  thread_local std::vector<int> height;
  thread_local QByteArray shape;
  lexInto(text, toks);
  // The parser reads only the tokens: equal tokens, rows counted from `row`, parse alike.
  shape.clear();
  auto put = [](const void* p, size_t n) { shape.append(static_cast<const char*>(p), qsizetype(n)); };
  auto putText = [&](QStringView t) {
    const int32_t n = int32_t(t.size());
    put(&n, sizeof n);
    put(t.data(), size_t(n) * sizeof(QChar));
  };
  for (const Token& t : toks) {
    shape.append(char(t.t));
    switch (t.t) {
      case Tok::Number:
        put(&t.num, sizeof t.num);
        break;
      case Tok::String:
      case Tok::Ident:
        putText(t.text);
        break;
      case Tok::CellRef: {
        const int32_t at[3] = {t.col, t.rel ? t.row : t.row - row, t.rel};  // "A#:B5" does not parse
        put(at, sizeof at);
        break;
      }
      case Tok::Bad:
        putText(QStringView(text).mid(t.pos, t.len));
        break;
      default:
        break;
    }
  }
  if (auto it = cache.constFind(shape); it != cache.constEnd()) return it.value();
  auto p = std::make_shared<Program>();
  Parser::into(*p, toks, height);
  if (!p->syntaxError_) {
    for (size_t i = 0; i < p->refs_.size(); ++i) {
      Ref& r = p->refs_[i];
      if (r.relative) continue;
      r.row1 -= row;
      r.row2 -= row;
      r.relative = true;
    }
  }
  if (cache.size() >= 4096) cache.clear();  // a sheet of all-different formulas
  cache.insert(shape, p);
  return p;
}

bool Program::hasRelativeRefs() const {
  for (const Ref& r : refs_)
    if (r.relative) return true;
  return false;
}

// ---------------------------------------------------------------------------------------
// Evaluation

namespace {

Value finite(double d) { return std::isfinite(d) ? Value::number(d) : Value::error(); }

// Numbers compare as numbers; texts exactly; a text against a number as a number when
// the text is wholly one, otherwise as texts. Empty is 0 or "".
int compareValues(const Value& a, const Value& b) {
  auto cmpNum = [](double x, double y) { return x < y ? -1 : x > y ? 1 : 0; };
  const bool aText = a.kind == Value::Text, bText = b.kind == Value::Text;
  if (!aText && !bText) return cmpNum(a.toNumber(), b.toNumber());
  if (aText && bText) return a.text.compare(b.text) < 0 ? -1 : a.text == b.text ? 0 : 1;
  const Value& t = aText ? a : b;
  const Value& o = aText ? b : a;
  if (o.kind == Value::Empty) {
    const int c = t.text.isEmpty() ? 0 : 1;
    return aText ? c : -c;
  }
  double tn = 0;
  if (vb::parseNumber(t.text, tn)) return aText ? cmpNum(tn, o.num) : cmpNum(o.num, tn);
  const QString ot = o.toText();
  const int c = t.text.compare(ot);
  const int s = c < 0 ? -1 : c > 0 ? 1 : 0;
  return aText ? s : -s;
}


}  // namespace

template <class F>
bool Program::forEachArgValue(int first, EvalContext& ctx, int col, int row, F&& f) const {
  for (int a = first; a >= 0; a = nodes_[a].next) {
    const Node& n = nodes_[a];
    if (n.op == OpRange) {
      const Ref& r = refs_[n.a];
      // Only the sheet's cells: A1:A999999999 must not walk a billion empty rows.
      const int r1 = std::max(1, r.relative ? row + r.row1 : r.row1);
      const int r2 = std::min(ctx.lastRow(), r.relative ? row + r.row2 : r.row2);
      const int c2 = std::min(ctx.lastCol(), r.col2);
      for (int rr = r1; rr <= r2; ++rr)
        for (int cc = r.col1; cc <= c2; ++cc) {
          const Value v = ctx.cellValue(cc, rr);
          if (v.isError()) return false;
          f(v, true);
        }
    } else {
      const Value v = evalNode(a, ctx, col, row);
      if (v.isError()) return false;
      f(v, false);
    }
  }
  return true;
}

Value Program::eval(EvalContext& ctx, int col, int row) const {
  if (syntaxError_ || root_ < 0) return Value::error();
  return evalNode(root_, ctx, col, row);
}

Value Program::evalNode(int i, EvalContext& ctx, int col, int row) const {
  const Node& n = nodes_[i];
  switch (n.op) {
    case OpNum:
      return Value::number(n.num);
    case OpStr:
      return Value::string(strings_[n.a]);
    case OpRef: {
      const Ref& r = refs_[n.a];
      const int rr = r.relative ? row + r.row1 : r.row1;
      if (rr < 1) return Value::error();
      return ctx.cellValue(r.col1, rr);
    }
    case OpRange:
      return Value::error();  // a block is only an argument of a function
    case OpNeg: {
      const Value v = evalNode(n.a, ctx, col, row);
      return v.isError() ? v : Value::number(-v.toNumber());
    }
    case OpCall:
      return evalCall(n, ctx, col, row);
    case OpAnd:
    case OpOr: {
      const Value a = evalNode(n.a, ctx, col, row);
      if (a.isError()) return a;
      const Value b = evalNode(n.b, ctx, col, row);
      if (b.isError()) return b;
      const bool x = a.toNumber() != 0, y = b.toNumber() != 0;
      return Value::number(n.op == OpAnd ? (x && y) : (x || y));
    }
    default:
      break;
  }
  const Value a = evalNode(n.a, ctx, col, row);
  if (a.isError()) return a;
  const Value b = evalNode(n.b, ctx, col, row);
  if (b.isError()) return b;
  switch (n.op) {
    case OpAdd:
      return finite(a.toNumber() + b.toNumber());
    case OpSub:
      return finite(a.toNumber() - b.toNumber());
    case OpMul:
      return finite(a.toNumber() * b.toNumber());
    case OpDiv: {
      const double d = b.toNumber();
      return d == 0 ? Value::error() : finite(a.toNumber() / d);
    }
    case OpPow:
      return finite(std::pow(a.toNumber(), b.toNumber()));
    case OpConcat: {
      const QString x = a.toText(), y = b.toText();
      if (x.size() + y.size() > kMaxTextLength) return Value::error();
      return Value::string(x + y);
    }
    case OpEq:
      return Value::number(compareValues(a, b) == 0);
    case OpNe:
      return Value::number(compareValues(a, b) != 0);
    case OpLt:
      return Value::number(compareValues(a, b) < 0);
    case OpGt:
      return Value::number(compareValues(a, b) > 0);
    case OpLe:
      return Value::number(compareValues(a, b) <= 0);
    case OpGe:
      return Value::number(compareValues(a, b) >= 0);
    default:
      return Value::error();
  }
}

Value Program::evalCall(const Node& n, EvalContext& ctx, int col, int row) const {
  const QString& name = strings_[n.a];
  auto argCount = [&] {
    int k = 0;
    for (int a = n.b; a >= 0; a = nodes_[a].next) ++k;
    return k;
  };
  auto arg = [&](int k) {
    int a = n.b;
    while (k-- > 0 && a >= 0) a = nodes_[a].next;
    return a;
  };

  if (name == QLatin1String("SUM")) {
    double sum = 0;
    if (!forEachArgValue(n.b, ctx, col, row, [&](const Value& v, bool) { sum += v.toNumber(); })) return Value::error();
    return finite(sum);
  }
  if (name == QLatin1String("IF")) {
    const int k = argCount();
    if (k < 2 || k > 3) return Value::error();
    const Value c = evalNode(arg(0), ctx, col, row);
    if (c.isError()) return c;
    if (c.toNumber() != 0) return evalNode(arg(1), ctx, col, row);
    return k == 3 ? evalNode(arg(2), ctx, col, row) : Value::number(0);
  }
  if (name == QLatin1String("AND") || name == QLatin1String("OR")) {
    const bool isAnd = name == QLatin1String("AND");
    bool acc = isAnd;
    if (argCount() == 0) return Value::error();
    if (!forEachArgValue(n.b, ctx, col, row, [&](const Value& v, bool) {
          const bool x = v.toNumber() != 0;
          acc = isAnd ? (acc && x) : (acc || x);
        }))
      return Value::error();
    return Value::number(acc);
  }
  if (name == QLatin1String("MIN") || name == QLatin1String("MAX")) {
    const bool isMin = name == QLatin1String("MIN");
    bool any = false;
    double best = 0;
    if (!forEachArgValue(n.b, ctx, col, row, [&](const Value& v, bool fromRange) {
          if (fromRange && v.kind == Value::Empty) return;  // blanks of a block do not count
          const double x = v.toNumber();
          if (!any || (isMin ? x < best : x > best)) best = x;
          any = true;
        }))
      return Value::error();
    return Value::number(best);
  }
  const int k = argCount();
  auto one = [&](auto fn) -> Value {
    if (k != 1) return Value::error();
    const Value v = evalNode(n.b, ctx, col, row);
    return v.isError() ? v : finite(fn(v.toNumber()));
  };
  if (name == QLatin1String("NOT")) return one([](double x) { return x == 0 ? 1.0 : 0.0; });
  if (name == QLatin1String("ABS")) return one([](double x) { return std::fabs(x); });
  if (name == QLatin1String("INT")) return one([](double x) { return std::floor(x); });
  if (name == QLatin1String("ROUND")) {
    if (k != 2) return Value::error();
    const Value x = evalNode(arg(0), ctx, col, row);
    if (x.isError()) return x;
    const Value d = evalNode(arg(1), ctx, col, row);
    if (d.isError()) return d;
    const int places = int(std::lround(d.toNumber()));
    if (places < -15 || places > 15) return Value::error();
    return finite(vb::roundHalfAway(x.toNumber(), places));
  }

  std::vector<Value> args;
  if (!forEachArgValue(n.b, ctx, col, row, [&](const Value& v, bool) { args.push_back(v); })) return Value::error();
  bool found = false;
  Value v = ctx.callFunction(name, args, col, row, found);
  return found ? v : Value::number(0);
}

// ---------------------------------------------------------------------------------------
// Rewriting references

namespace {

QString refText(const Token& t, int row) {
  QString s;
  if (t.colAbs) s += u'$';
  s += colName(t.col);
  if (t.rowAbs) s += u'$';
  s += QString::number(row);
  return s;
}

// Calls f(firstTokenIndex, lastTokenIndex, r1, r2) for each absolute single reference or
// range; f returns the replacement text or a null QString to keep it.
template <class F>
QString rewriteRefs(const QString& text, F&& f) {
  const std::vector<Token> toks = lex(text);
  QString out;
  int copied = 0;
  for (size_t i = 0; i < toks.size(); ++i) {
    const Token& t = toks[i];
    if (t.t != Tok::CellRef || t.rel) continue;
    size_t last = i;
    if (i + 2 < toks.size() && toks[i + 1].t == Tok::Colon && toks[i + 2].t == Tok::CellRef && !toks[i + 2].rel)
      last = i + 2;
    const QString rep = f(toks[i], toks[last], last != i);
    if (!rep.isNull()) {
      out += QStringView(text).mid(copied, t.pos - copied);
      out += rep;
      copied = toks[last].pos + toks[last].len;
    }
    i = last;
  }
  out += QStringView(text).mid(copied);
  return out;
}

}  // namespace

QString shiftFormulaRows(const QString& text, int at, int count) {
  if (count == 0) return text;
  return rewriteRefs(text, [&](const Token& a, const Token& b, bool range) -> QString {
    int r1 = a.row, r2 = b.row;
    if (count > 0) {
      if (r1 >= at) r1 += count;
      if (r2 >= at) r2 += count;
    } else {
      const int n = -count, end = at + n;  // rows at .. end - 1 are gone
      if (!range) {
        if (r1 >= at && r1 < end) return QStringLiteral("#REF!");
        if (r1 >= end) r1 -= n;
      } else {
        const bool swap = r1 > r2;
        int lo = swap ? r2 : r1, hi = swap ? r1 : r2;
        lo = lo < at ? lo : (lo >= end ? lo - n : at);
        hi = hi < at ? hi : (hi >= end ? hi - n : at - 1);
        if (hi < lo) return QStringLiteral("#REF!");
        r1 = swap ? hi : lo;
        r2 = swap ? lo : hi;
      }
    }
    if (r1 == a.row && r2 == b.row) return QString();
    return range ? refText(a, r1) + u':' + refText(b, r2) : refText(a, r1);
  });
}

QString moveOwnRowRefs(const QString& text, int fromRow, int toRow) {
  if (fromRow == toRow) return text;
  return rewriteRefs(text, [&](const Token& a, const Token& b, bool range) -> QString {
    if (a.row != fromRow || b.row != fromRow) return QString();
    return range ? refText(a, toRow) + u':' + refText(b, toRow) : refText(a, toRow);
  });
}

}  // namespace grid
