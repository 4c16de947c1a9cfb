// The expression calculator: values, error messages (one box at most) and
// hostile input.
#include <math.h>

#include <string>

#include "plan_fixture.h"

namespace {

// The tests hand expression text to calcEvaluate and check its return value (1 or 0), the number
// it writes and the message boxes recorded in boxes. Accepted input must show no box; refused
// input shows at most one, compared with the expected message text. Boxes accumulate between
// calls, so the error loops clear them before each expression.
class PlanCalculator : public PlanTest {};

struct ValueCase {
  const char* text;
  double value;
};

TEST_F(PlanCalculator, Values) {
  // Powers group from the left, so 2^3^2 is 8^2 = 64, and a leading minus binds tighter, so -2^2
  // is 4. An exponent of 2.005 counts as 2, but 0.5 stays a fraction. The sign is not part of a
  // number's exponent: 1e-5 is 1 - 5 = -4. Angles are in degrees, a missing last operand counts as
  // 0, and text after a complete expression is ignored.
  const ValueCase cases[] = {
      {"1+2*3", 7},        {"(1+2)*3", 9},     {"7%3", 1},          {"-7%3", -1},
      {"7.5%2", 1.5},      {"2^10", 1024},     {"2^-2", 0.25},      {"2^0", 1},
      {"4^0.5", 2},        {"2^3^2", 64},      {"-2^2", 4},         {"2^2.005", 4},
      {"sin(30)", 0.5},    {"asin(1)", 90},    {"cos(60)", 0.5},    {"acos(0)", 90},
      {"atan(1)", 45},     {"tan(45)", 1},     {"sign(-3)", 0},     {"sign(2.5)", 2.5},
      {"sqrt(16)", 4},     {"log(exp(2))", 2}, {"log10(1000)", 3},  {"fabs(-2)", 2},
      {"ceil(1.2)", 2},    {"floor(-1.2)", -2}, {"cosh(0)", 1},     {"sinh(0)", 0},
      {"tanh(0)", 0},      {".5+1", 1.5},      {"1e5", 100000},     {"1e-5", -4},
      {"1 2", 1},          {"2+3)", 5},        {"2*", 0},           {"1+", 1},
      {" \t8/2", 4},       {"+3", 3},          {"-(2+3)", -5},      {"2^64", 18446744073709551616.0},
  };
  for (const ValueCase& c : cases) {
    double value = -1;
    EXPECT_EQ(calcEvaluate(c.text, &value), 1) << c.text;
    // The tolerance is absolute. Neighbouring doubles near 2^64 are thousands apart, so that case
    // has to be exact.
    EXPECT_NEAR(value, c.value, 1e-6) << c.text;
  }
  EXPECT_EQ(boxes->Count(), 0u);
}

TEST_F(PlanCalculator, FullPrecision) {
  double value = 0;
  ASSERT_EQ(calcEvaluate("sqrt(2)", &value), 1);
  // The table's tolerance of 1e-6 would let a result rounded to seven decimals pass; this
  // comparison allows only a few units in the last place.
  EXPECT_DOUBLE_EQ(value, sqrt(2.0));
  ASSERT_EQ(calcEvaluate("1.1^5", &value), 1);
  EXPECT_DOUBLE_EQ(value, 1.1 * 1.1 * 1.1 * 1.1 * 1.1);  // a repeated product
}

struct ErrorCase {
  const char* text;
  UINT message;  // 0: fails without a message box
};

TEST_F(PlanCalculator, ErrorsShowOneMessageAtMost) {
  const ErrorCase cases[] = {
      {"", 41409},          {"   ", 41409},       {"abc", 41410},      {"SIN(30)", 41410},
      {"--2", 41410},       {"2*/3", 41410},      {"1+#", 41410},      {"x=3", 41410},
      {"sin 30", 41411},    {"(1+2", 41411},      {"sqrt(4", 41411},   {"tan(90)", 41412},
      {"tan(-270.0001)", 41412}, {"asin(1.5)", 41413}, {"acos(-2)", 41413}, {"sqrt(-1)", 41414},
      {"log(0)", 41415},    {"log10(-5)", 41415}, {"1/0", 41416},      {"1/0.000000001", 41416},
      {"sin(1,2)", 0},
  };
  for (const ErrorCase& c : cases) {
    boxes->Clear();
    double value = -1;
    EXPECT_EQ(calcEvaluate(c.text, &value), 0) << c.text;
    // value starts at -1, so a 0 here shows that a failed evaluation writes the result too.
    EXPECT_EQ(value, 0) << c.text;
    if (c.message == 0) {
      EXPECT_EQ(boxes->Count(), 0u) << c.text;
    } else {
      ASSERT_EQ(boxes->Count(), 1u) << c.text;
      EXPECT_EQ(boxes->Boxes()[0].text, Text(c.message)) << c.text;
    }
  }
}

// Faults mended: no hang or overflow on large exponents, a remainder by zero
// refused like a division by zero, over-long tokens refused.
TEST_F(PlanCalculator, HostileInput) {
  // Powers and exp beyond the range of a double give the same message as an unknown word. In
  // 1e300%(1/1e300) the divisor 1e-300 already counts as zero.
  const ErrorCase cases[] = {
      {"2^1e9", 41410},           // too large for a double
      {"2^1e300", 41410},
      {"(-3)^2147483649", 41410},
      {"0^-1", 41410},
      {"exp(1000)", 41410},
      {"7%0", 41416},
      {"7%0.000000001", 41416},
      {"1e300%(1/1e300)", 41416},
      {"1+123456789012345678901234567890123456789012345678901234567890123456789012345678901", 41410},
      {"sinxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 41410},
  };
  for (const ErrorCase& c : cases) {
    boxes->Clear();
    double value = -1;
    EXPECT_EQ(calcEvaluate(c.text, &value), 0) << c.text;
    ASSERT_EQ(boxes->Count(), 1u) << c.text;
    EXPECT_EQ(boxes->Boxes()[0].text, Text(c.message)) << c.text;
  }
  double value = 0;
  EXPECT_EQ(calcEvaluate("1e300%7", &value), 1);  // quotient beyond 32 bits
  EXPECT_GE(value, 0);
  EXPECT_LT(value, 7);
  // A result too small for a double becomes 0 and counts as success, unlike one that is too large.
  EXPECT_EQ(calcEvaluate("0.5^1e9", &value), 1);
  EXPECT_EQ(value, 0);
  std::string longest = "1" + std::string(78, '0');  // 79 characters still fit
  EXPECT_EQ(calcEvaluate(longest.c_str(), &value), 1);
  EXPECT_DOUBLE_EQ(value, 1e78);
}

TEST_F(PlanCalculator, ChineseTextIsAWordAndNotAVariable) {
  double value = -1;
  EXPECT_EQ(calcEvaluate("长度*2", &value), 0);
  ASSERT_EQ(boxes->Count(), 1u);
  // This is the message the ASCII word abc gets, shown once and not once for each character.
  EXPECT_EQ(boxes->Boxes()[0].text, Text(41410));
}

}  // namespace
