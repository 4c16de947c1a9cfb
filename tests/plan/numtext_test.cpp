// Number texts: fixed point with 0 to 9 decimals and trailing zeros removed.
#include <string.h>

#include "plan_fixture.h"

namespace {

TEST(PlanNumberText, FormatReal) {
  // 12.5 and 12.25 are exact in binary, so both are true ties, and the expected digit is the even
  // one: 12 and 12.2. Above 9 the decimals count is cut to 9, so 12 and 100 decimals both give
  // nine.
  const struct {
    double value;
    unsigned decimals;
    const char* text;
  } cases[] = {
      {12.5, 0, "12"},          {12.25, 1, "12.2"},       {1.0 / 3, 6, "0.333333"},
      {-2.5, 3, "-2.500"},      {3, 8, "3.00000000"},     {12, 9, "12.000000000"},
      {12, 12, "12.000000000"}, {0.1, 100, "0.100000000"},
  };
  for (auto& c : cases) {
    char buffer[UI_NUMBER_TEXT_SIZE];
    EXPECT_EQ(uiFormatReal(c.value, c.decimals, buffer), 1);
    EXPECT_STREQ(buffer, c.text) << c.value << " " << c.decimals;
  }
}

// The fixed-point text of 1e300 has over 300 characters: it is written with
// an exponent inside the buffer instead.
TEST(PlanNumberText, FormatRealStaysInsideItsBuffer) {
  for (double value : {1e300, -1.7976931348623157e308, 1e254}) {
    // The 16 extra bytes are a guard: anything written past UI_NUMBER_TEXT_SIZE replaces a '#' and
    // shows below.
    char buffer[UI_NUMBER_TEXT_SIZE + 16];
    memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(uiFormatReal(value, 9, buffer), 1);
    EXPECT_LT(strlen(buffer), static_cast<size_t>(UI_NUMBER_TEXT_SIZE));
    for (size_t i = UI_NUMBER_TEXT_SIZE; i < sizeof(buffer); ++i) EXPECT_EQ(buffer[i], '#');
    EXPECT_NE(strchr(buffer, 'e'), nullptr) << buffer;
    EXPECT_DOUBLE_EQ(atof(buffer), value);
  }
  char buffer[UI_NUMBER_TEXT_SIZE];
  // 201 digits, the point and 6 decimals make 208 characters.
  uiFormatReal(1e200, 6, buffer);  // fits: stays fixed point
  EXPECT_EQ(strchr(buffer, 'e'), nullptr);
  EXPECT_GT(strlen(buffer), 200u);
}

TEST(PlanNumberText, TrimZeros) {
  const struct {
    const char* in;
    const char* out;
    // Result 2 marks the text with no digit before its point, where a 0 has to be put in; zeros
    // stay in 100, which has no point, and before an exponent.
    int result;
  } cases[] = {
      {"12.500", "12.5", 0}, {"12.000", "12", 0}, {"0.000", "0", 0},  {".000", "0", 2},
      {"120", "120", 0},     {"100", "100", 0},   {"-0.50", "-0.5", 0}, {"1.000000e+300", "1.000000e+300", 0},
      {"", "", 0},
  };
  for (auto& c : cases) {
    char text[32];
    strcpy(text, c.in);
    EXPECT_EQ(uiTrimZeros(text), c.result) << c.in;
    EXPECT_STREQ(text, c.out) << c.in;
  }
}

}  // namespace
