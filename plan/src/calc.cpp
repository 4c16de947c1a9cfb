// The expression calculator: recursive descent over a one-token look-ahead.
#include "Calc.h"

#include <ctype.h>
#include <math.h>

#include <cmath>
#include <stdlib.h>
#include <string.h>

#include <mfc/app.h>

#include <string>
#include <vector>

namespace plan {
namespace {

// Named values, searched from the first; empty when the library is loaded.
struct CalcVariable {
  // Matched byte for byte against a word in the text, so upper and lower case differ. A name equal
  // to a function name is never reached, because functions are looked up first.
  std::string name;
  double value;
};

// The local static is built on the first call. It returns the table itself, not a copy: the parser
// keeps pointers to its elements during an evaluation, so nothing may add or remove variables
// until that evaluation ends.
std::vector<CalcVariable>& CalcVariables() {
  static std::vector<CalcVariable> variables;
  return variables;
}

// Message strings of the host.
enum {
  IDS_CALC_EMPTY = 41409,
  IDS_CALC_SYNTAX = 41410,
  IDS_CALC_PARENTHESIS = 41411,
  IDS_CALC_TAN = 41412,
  IDS_CALC_ASIN_ACOS = 41413,
  IDS_CALC_SQRT = 41414,
  IDS_CALC_LOG = 41415,
  IDS_CALC_DIVISION = 41416,
};

const double kDegreesToRadians = 0.017453292519943295;
const double kRadiansToDegrees = 57.29577951308232;
const int kMaxToken = 79;
// Integer powers up to this are repeated products; larger ones use pow, which
// neither loops for long nor needs the exponent as an int.
const double kMaxRepeatedPower = 64;

// Ends the evaluation; message 0: the failure has been shown already.
struct Failure {
  UINT message;
};

[[noreturn]] void Fail(UINT message) { throw Failure{message}; }

// A function check that failed shows its own message.
[[noreturn]] void FailShown(UINT message) {
  AfxMessageBox(message);
  throw Failure{0};
}

// Returns the positive part of x, not plus or minus one: 3 gives 3, -3 gives 0.
double Sign(double x) { return x > 0 ? x : 0; }

// Takes degrees. Near these angles the rounded conversion to radians would give a huge but finite
// value that Finish lets through, so 89.9996 is refused here while 89.999 still gives about 57296.
double CheckedTan(double x) {
  for (double right : {90.0, 270.0, -90.0, -270.0})
    if (fabs(x - right) < 0.0005) FailShown(IDS_CALC_TAN);
  return tan(x * kDegreesToRadians);
}
// The result is in degrees: asin(0.5) gives 30. The range is tested first because the library call
// has no real result outside -1 to 1.
double CheckedAsin(double x) {
  if (fabs(x) > 1) FailShown(IDS_CALC_ASIN_ACOS);
  return asin(x) * kRadiansToDegrees;
}
double CheckedAcos(double x) {
  if (fabs(x) > 1) FailShown(IDS_CALC_ASIN_ACOS);
  return acos(x) * kRadiansToDegrees;
}
double CheckedAtan(double x) { return atan(x) * kRadiansToDegrees; }
double CheckedSqrt(double x) {
  if (x < 0) FailShown(IDS_CALC_SQRT);
  return sqrt(x);
}
// Natural logarithm; CheckedLog10 is the base ten one. Zero is refused as well as negative
// numbers.
double CheckedLog(double x) {
  if (x <= 0) FailShown(IDS_CALC_LOG);
  return log(x);
}
double CheckedLog10(double x) {
  if (x <= 0) FailShown(IDS_CALC_LOG);
  return log10(x);
}
double Sin(double x) { return sin(x * kDegreesToRadians); }
double Cos(double x) { return cos(x * kDegreesToRadians); }
double Ceil(double x) { return ceil(x); }
double Floor(double x) { return floor(x); }
double Cosh(double x) { return cosh(x); }
double Sinh(double x) { return sinh(x); }
double Tanh(double x) { return tanh(x); }
double Exp(double x) { return exp(x); }
double Fabs(double x) { return fabs(x); }

struct Function {
  const char* name;
  double (*call)(double);
};

// A word must match a name in full, so "log" and "log10" or "sin" and "sinh" do not disturb each
// other and the order of the rows does not matter.
const Function kFunctions[] = {
    {"acos", CheckedAcos}, {"asin", CheckedAsin}, {"atan", CheckedAtan}, {"ceil", Ceil},
    {"cos", Cos},          {"cosh", Cosh},        {"exp", Exp},          {"fabs", Fabs},
    {"floor", Floor},      {"log", CheckedLog},   {"log10", CheckedLog10}, {"sin", Sin},
    {"sinh", Sinh},        {"sqrt", CheckedSqrt}, {"tan", CheckedTan},   {"tanh", Tanh},
    {"sign", Sign},
};

// An exponent less than 0.01 from a whole number is taken as that number: Power(2, 2.995) has n =
// 3 and gives 8. The rounding also gives a negative base a real result where pow would have none.
double Power(double a, double p) {
  if (fabs(p) < 1e-9) return 1;
  double n;
  if (p - floor(p) < 0.01)
    n = floor(p);
  else if (ceil(p) - p < 0.01)
    n = ceil(p);
  else
    return pow(a, p);
  // Reached for exponents such as 0.005, which pass the first test but round to 0. A zero base
  // gives 1 too.
  if (n == 0) return 1;
  if (n < 0) return 1 / Power(a, -n);
  if (n > kMaxRepeatedPower) return pow(a, n);
  double r = a;
  for (int i = 1; i < static_cast<int>(n); ++i) r *= a;
  return r;
}

bool IsStop(char c) { return c == 0 || c == '\t' || c == '\r' || strchr("+-*/%^=() ,", c); }

// Each grammar method expects its first token already loaded and leaves the first token it did not
// use. The calls nest from loosest to tightest binding: Expression, Term, PowerTerm, Signed, Call,
// Primary. The parser reads the caller's text in place, so the text must outlive it.
class Parser {
 public:
  explicit Parser(const char* text) : m_pos(text) {}

  double Run() {
    Next();
    if (m_kind == kEnd) Fail(IDS_CALC_EMPTY);
    return Statement();
  }

 private:
  enum Kind { kEnd, kDelimiter, kVariable, kNumber, kFunction };

  // Loads one token and moves m_pos just past it. The pointers are cleared first so that a former
  // function or variable cannot be taken for the present one.
  void Next() {
    while (*m_pos == ' ' || *m_pos == '\t') ++m_pos;
    m_token[0] = 0;
    m_length = 0;
    m_function = nullptr;
    m_variable = nullptr;
    const char c = *m_pos;
    if (c == 0) {
      m_kind = kEnd;
    } else if (strchr("+-*/%^=(),", c)) {
      m_kind = kDelimiter;
      m_token[0] = c;
      m_token[1] = 0;
      ++m_pos;
    } else if (isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 128) {
      // Bytes from 128 up count as letters, so names in a multibyte code page can be read.
      ReadWord();
      for (const Function& f : kFunctions)
        if (strcmp(f.name, m_token) == 0) m_function = &f;
      if (m_function) {
        m_kind = kFunction;
        return;
      }
      for (CalcVariable& v : CalcVariables())
        if (v.name == m_token) {
          m_variable = &v;
          break;
        }
      // An unknown name fails here, before Statement can see a following '=', so an assignment
      // changes an existing variable but cannot create one.
      if (!m_variable) Fail(IDS_CALC_SYNTAX);
      m_kind = kVariable;
    } else if (isdigit(static_cast<unsigned char>(c)) || c == '.') {
      if (c == '.') m_token[m_length++] = '0';  // .5 is 0.5
      ReadWord();
      m_kind = kNumber;
    } else {
      Fail(IDS_CALC_SYNTAX);
    }
  }

  // Appends the text up to the next stop character to the token.
  void ReadWord() {
    while (!IsStop(*m_pos)) {
      // At most 79 characters are stored, which leaves the last of the 80 bytes for the
      // terminator.
      if (m_length >= kMaxToken) Fail(IDS_CALC_SYNTAX);  // too long for a token
      m_token[m_length++] = *m_pos++;
    }
    m_token[m_length] = 0;
  }

  bool Is(char delimiter) const { return m_kind == kDelimiter && m_token[0] == delimiter; }

  double Statement() {
    if (m_kind == kVariable) {
      // Telling "x = 2" from "x + 2" takes one token more than the look-ahead holds. m_pos already
      // stands behind the name, so going back to it makes Next deliver the following token again.
      const char* start = m_pos;
      CalcVariable* target = m_variable;
      Next();
      if (Is('=')) {
        Next();
        double value = Expression();
        // Checked before the store, so an evaluation that fails leaves the variable at its old
        // value.
        Finish(value);
        target->value = value;
        return value;
      }
      m_pos = start;  // not an assignment: read the variable again
      m_kind = kVariable;
      m_variable = target;
    }
    double value = Expression();
    Finish(value);
    return value;
  }

  // A value that does not fit a double is no result.
  static void Finish(double value) {
    if (!std::isfinite(value)) Fail(IDS_CALC_SYNTAX);
  }

  double Expression() {
    double value = Term();
    while (Is('+') || Is('-')) {
      const char op = m_token[0];
      Next();
      double right = Term();
      value = op == '+' ? value + right : value - right;
    }
    return value;
  }

  double Term() {
    double value = PowerTerm();
    while (Is('*') || Is('/') || Is('%')) {
      const char op = m_token[0];
      Next();
      double right = PowerTerm();
      if (op == '*') {
        value *= right;
      } else {
        if (fabs(right) < 1e-8) FailShown(IDS_CALC_DIVISION);
        // The remainder takes the sign of the left operand and works on fractions: -7 % 3 is -7 -
        // 3 * (-2) = -1, and 5.5 % 2 is 1.5.
        value = op == '/' ? value / right : value - right * trunc(value / right);
      }
    }
    return value;
  }

  // Powers group from the left: 2^3^2 is 8^2 = 64. A sign binds tighter than the power, so -2^2 is
  // 4 and 2^-1 is 0.5.
  double PowerTerm() {
    double value = Signed();
    while (Is('^')) {
      Next();
      value = Power(value, Signed());
    }
    return value;
  }

  // Accepts one sign per operand. In "3--2" the first minus belongs to Expression and the second
  // comes here, giving 5; "--2" fails.
  double Signed() {
    if (Is('+') || Is('-')) {
      const bool negate = m_token[0] == '-';
      Next();
      if (Is('+') || Is('-')) Fail(IDS_CALC_SYNTAX);
      double value = Call();
      return negate ? -value : value;
    }
    return Call();
  }

  double Call() {
    if (m_kind != kFunction) return Primary();
    const Function* f = m_function;
    Next();
    if (!Is('(')) Fail(IDS_CALC_PARENTHESIS);
    Next();
    double argument = Expression();
    if (Is(',')) Fail(0);  // one argument only; no message
    if (!Is(')')) Fail(IDS_CALC_PARENTHESIS);
    Next();
    return f->call(argument);
  }

  double Primary() {
    double value = 0;
    switch (m_kind) {
      case kEnd:
        // An operand missing at the end of the text counts as 0, so "5+" gives 5.
        return 0;
      case kNumber:
        value = atof(m_token);
        Next();
        return value;
      case kVariable:
        value = m_variable->value;
        Next();
        return value;
      case kDelimiter:
        if (Is('(')) {
          Next();
          value = Expression();
          if (!Is(')')) Fail(IDS_CALC_PARENTHESIS);
          Next();
          return value;
        }
        break;
      case kFunction:
        break;
    }
    Fail(IDS_CALC_SYNTAX);
  }

  const char* m_pos;
  char m_token[kMaxToken + 1] = {};
  int m_length = 0;
  Kind m_kind = kEnd;
  const Function* m_function = nullptr;
  CalcVariable* m_variable = nullptr;
};

}  // namespace
}  // namespace plan

// Returns 1 with the result in *value, or 0 with *value set to 0. A null text is treated as empty
// and gets the empty-text message; value may be null when the result is not wanted.
int calcEvaluate(const char* text, double* value) {
  if (value) *value = 0;
  double result = 0;
  try {
    result = plan::Parser(text ? text : "").Run();
  } catch (const plan::Failure& failure) {
    if (failure.message) AfxMessageBox(failure.message);
    return 0;
  }
  if (value) *value = result;
  return 1;
}
