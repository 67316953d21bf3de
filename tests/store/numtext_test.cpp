// Number texts with the decimal comma, and rounding with halves to even.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "store/error.h"
#include "store/numtext.h"

namespace {

using namespace store;

// Used in both directions: the formatting test turns value into text, the parsing test turns text
// into value.
struct FloatText {
    double value;
    const char* text;
};

// Fifteen significant digits are kept, which hides the binary tail of 0.1 + 0.2. The exponent form
// starts at 1E15, one above the last fixed case 999999999999999, and on the small side between
// 0.0001, still fixed, and 0.00001, written 1E-5. Negative zero loses its sign.
TEST(FloatToStr, GeneralFormatWithDecimalComma) {
    const FloatText cases[] = {
        {100, "100"},
        {0.55, "0,55"},
        {0.1 + 0.2, "0,3"},
        {7.85, "7,85"},
        {836.7714, "836,7714"},
        {-2.5, "-2,5"},
        {0, "0"},
        {-0.0, "0"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {12345.678, "12345,678"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-1e20, "-1E20"},
        {123456789012345678.0, "1,23456789012346E17"},
        {0.0001, "0,0001"},
        {0.00012, "0,00012"},
        {0.00001, "1E-5"},
        {1.5e-7, "1,5E-7"},
        {1e-300, "1E-300"},
        {0.0034, "0,0034"},
        {1600, "1600"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << "value " << c.value;
}

TEST(FloatToStr, TextReadsBackToTheSameFifteenDigits) {
    const double values[] = {0.55, 1.0 / 7, 123.456, -9876.54321, 1e20, 3.3e-9, 2.5e14};
    for (double v : values) {
        const double back = StrToFloat(FloatToStr(v));
        // Fifteen digits cannot hold every double, 1/7 for one, so the value read back is compared
        // with a relative tolerance. The next check is exact: formatting it again must give the
        // same text.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << FloatToStr(v);
        EXPECT_EQ(FloatToStr(back), FloatToStr(v));
    }
}

// Surrounding spaces, a leading plus, either case of the exponent letter and a missing digit group
// on one side of the comma are all accepted.
TEST(StrToFloat, ParsesTheDecimalComma) {
    const FloatText cases[] = {
        {0.55, "0,55"}, {100, "100"}, {12, " 12 "}, {-1.5, "-1,5"}, {3, "+3"},
        {1e20, "1E20"}, {1.5e-7, "1,5E-7"}, {1.5e-7, "1,5e-7"}, {0.5, ",5"}, {5, "5,"},
        {7.85, "7,85"}, {0, "0"},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;
}

TEST(StrToFloat, RejectsWhatIsNotANumberWithTheUsersText) {
    // The decimal point is refused, not taken for a comma, and 1e400 is well formed but beyond the
    // range of a double.
    const char* bad[] = {"", " ", "0.55", "abc", "1,2,3", "1E", "--1", "1 2", "1e400", "12a", ",", "E5", "0x10"};
    for (const char* text : bad) {
        // Caught by hand because the message is compared too: it quotes the text as given, spaces
        // included. ADD_FAILURE reports a text that parsed without an error.
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid floating point value");
        }
    }
}

TEST(IsFloatText, AgreesWithStrToFloat) {
    // Both lists repeat texts from the two StrToFloat tests; a text added there belongs here too,
    // or the check and the parser can drift apart.
    const char* good[] = {"0,55", "100", " 12 ", "-1,5", "+3", "1E20", "1,5e-7", ",5", "5,"};
    for (const char* text : good) EXPECT_TRUE(IsFloatText(text)) << text;
    const char* bad[] = {"", " ", "0.55", "abc", "1,2,3", "1E", "--1", "1 2", "1e400", "12a", ",", "E5", "0x10"};
    for (const char* text : bad) EXPECT_FALSE(IsFloatText(text)) << text;
}

TEST(StrToInt, ParsesIntegersAndRejectsTheRest) {
    EXPECT_EQ(StrToInt("12"), 12);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(StrToInt(" 8 "), 8);
    // Both ends of int64 must parse, while one above the maximum, in the bad list below, must
    // raise and not wrap round.
    EXPECT_EQ(StrToInt("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    const char* bad[] = {"", "1,5", "12a", "9223372036854775808", "-", "1.0"};
    for (const char* text : bad) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

// Above 2^53 doubles have no fraction, so 1e16 + 2 must come back unchanged. For -0.5 the
// comparison holds for either sign of zero.
TEST(Rounding, HalvesGoToEven) {
    const std::pair<double, double> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {1e16 + 2, 1e16 + 2},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(RoundHalfEven(in), out) << in;
        EXPECT_EQ(RoundToInt(in), static_cast<int64_t>(out)) << in;
    }
    // Converting a double outside the int64 range, or NaN, is undefined in C++, so RoundToInt has
    // to raise before the cast.
    EXPECT_THROW(RoundToInt(1e19), Error);
    EXPECT_THROW(RoundToInt(std::nan("")), Error);
}

TEST(Rounding, RoundToAStep) {
    // The value is rounded to a multiple of the step: 127 / 5 = 25.4 -> 25 -> 125. A step such as
    // 0.001 is inexact in binary, hence the tolerance.
    EXPECT_NEAR(RoundTo(1.23456, 0.001), 1.235, 1e-12);
    EXPECT_NEAR(RoundTo(2.0004, 0.001), 2.0, 1e-12);
    EXPECT_NEAR(RoundTo(127, 5), 125, 1e-12);
    EXPECT_NEAR(RoundTo(12.5, 1), 12, 1e-12);
}

} // namespace
