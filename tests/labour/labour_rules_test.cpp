// The measure and quantity rules, the size factor, the thickness column and
// the norm filter text, each over a table of cases.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "labour/labour.h"
#include "store/error.h"

namespace {

// One row of the rule table: unit code and operation name go in, the measure X that selects the
// norm and the quantity Q come out.
struct MeasureCase {
    const char* label;
    std::string izm;
    std::string name;
    int productType;
    double expX;
    double expQ;
};

// Found by GoogleTest through the argument's namespace and used to describe the case when it
// fails.
void PrintTo(const MeasureCase& c, std::ostream* os) {
    *os << "code '" << c.izm << "', name '" << c.name << "', product " << c.productType;
}

// Inputs shared by every case; the cases differ by code, name and product.
calc::CalcContext BaseContext(int productType) {
    // The sizes differ from one another, so a result taken from the wrong field gives a wrong
    // number. Lengths are in millimetres here and come out in metres: 1300 gives 1.3.
    calc::CalcContext c;
    c.ProductType = productType;
    c.SizeD = 400;
    c.SizeD2 = 200;
    c.AreaS = 0.75;
    c.BlankLength = 1300;
    c.BlankWidth = 1306;
    c.MassKg = 4.2;
    c.SeamCount = 3;
    return c;
}

// No rule yields 7 or 9 from the shared inputs, so getting them back proves that the previous
// values were kept.
const labour::MeasureQty kPrevious{7, 9};

class MeasureRule : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureRule, GivesMeasureAndQuantity) {
    const MeasureCase& c = GetParam();
    const labour::MeasureQty m =
        labour::ComputeMeasure(c.izm, c.name, BaseContext(c.productType), kPrevious);
    EXPECT_DOUBLE_EQ(m.X, c.expX);
    EXPECT_DOUBLE_EQ(m.Q, c.expQ);
}

// Codes and names are compared exactly: L with the name Гибка gives the blank length as X and 1 as
// Q, while a lower-case or padded name gives X 400 and Q 1.3. Code d changes between products 27
// and 28, from pi times SizeD to the sum of both sizes. An unknown or empty code keeps the
// previous pair. The labels become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, MeasureRule,
    ::testing::Values(
        MeasureCase{"area", "s", "Заготовительная", 16, 0.75, 1},
        MeasureCase{"bending_length", "L", "Гибка", 16, 1.3, 1},
        MeasureCase{"length_other_name", "L", "Заготовительная", 16, 400, 1.3},
        MeasureCase{"length_name_case_matters", "L", "гибка", 16, 400, 1.3},
        MeasureCase{"length_name_with_blank", "L", "Гибка ", 16, 400, 1.3},
        MeasureCase{"mass", "m", "Сварка", 16, 400, 4.2},
        MeasureCase{"girth_round", "d", "Фальц", 16, 400, 1.2566370614359172}, // pi * 0,4
        MeasureCase{"girth_last_round", "d", "Фальц", 27, 400, 1.2566370614359172},
        MeasureCase{"girth_combined_group", "d", "Фальц", 28, 400, (400.0 + 200.0) / 1000},
        MeasureCase{"girth_rectangular", "d", "Фальц", 36, 400, (400.0 + 200.0) / 1000},
        MeasureCase{"rolled", "R", "Вальцовка", 16, 400, 1.306 / 775.38},
        MeasureCase{"seams", "f", "Фальц", 16, 400, 3.7699111843077517}, // three girths
        MeasureCase{"empty_keeps_previous", "", "Слесарная", 16, 7, 9},
        MeasureCase{"upper_s_keeps_previous", "S", "x", 16, 7, 9},
        MeasureCase{"lower_l_keeps_previous", "l", "Гибка", 16, 7, 9},
        MeasureCase{"upper_m_keeps_previous", "M", "x", 16, 7, 9},
        MeasureCase{"other_letter_keeps_previous", "x", "x", 36, 7, 9}),
    [](const ::testing::TestParamInfo<MeasureCase>& i) { return std::string(i.param.label); });

// The rolled-sheet quantity holds numerator and denominator to four decimals.
struct RolledCase {
    double sizeD;
    double blankWidth;
    double num; // C(BlankWidth / 1000)
    double den; // C(SizeD / 80 * 120 * 1.2923)
};

// Both operands are rounded before the division. For 100.1 the denominator 194.038845 becomes
// 194.0388 and the numerator 0.31416 becomes 0.3142; a width of 0.04 gives 0.00004, which rounds
// to 0 and makes the quantity 0.
TEST(RolledRule, QuantityUsesFourDecimalOperands) {
    const std::vector<RolledCase> cases = {
        {100.1, 314.16, 0.3142, 194.0388},   // both operands rounded up/down
        {200, 314.16, 0.3142, 387.69},       // exact denominator
        {100, 1234.56, 1.2346, 193.845},
        {80, 0.04, 0, 155.076},              // numerator below a ten-thousandth
        {99.7, 1000.04, 1.0, 193.2635},      // numerator rounds down to 1
    };
    for (const RolledCase& c : cases) {
        calc::CalcContext ctx;
        ctx.SizeD = c.sizeD;
        ctx.BlankWidth = c.blankWidth;
        const labour::MeasureQty m = labour::ComputeMeasure("R", "", ctx, {});
        SCOPED_TRACE(c.sizeD);
        EXPECT_DOUBLE_EQ(m.X, c.sizeD);
        EXPECT_DOUBLE_EQ(m.Q, c.num / c.den);
    }
    // The rounding shows: the plain quotient of the first case differs.
    calc::CalcContext ctx;
    ctx.SizeD = 100.1;
    ctx.BlankWidth = 314.16;
    const double plain = (314.16 / 1000) / (100.1 / 80 * 120 * 1.2923);
    // Guards the test itself: if rounding made no difference in this case, the table above could
    // not tell the two calculations apart.
    EXPECT_NE(labour::ComputeMeasure("R", "", ctx, {}).Q, plain);
}

// A SizeD of 0 makes the denominator 0. Plain floating-point division would give infinity, so the
// rule has to raise the error itself.
TEST(RolledRule, ZeroSizeIsADivisionError) {
    calc::CalcContext ctx;
    ctx.SizeD = 0;
    ctx.BlankWidth = 500;
    EXPECT_THROW(labour::ComputeMeasure("R", "", ctx, {}), store::Error);
}

// Negative values round by magnitude like positive ones, and anything below half a ten-thousandth,
// such as 0.00004, becomes 0.
TEST(CurrencyPrecision, RoundsToFourDecimals) {
    const struct {
        double in, out;
    } cases[] = {{0.31416, 0.3142}, {194.038845, 194.0388}, {-0.31416, -0.3142},
                 {0.00004, 0},      {12.5, 12.5},           {1.23456789, 1.2346}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(labour::CurrencyPrecision(c.in), c.out) << c.in;
}

// The factor goes from 1 to 2 at a size that depends on the product, and the limit itself already
// counts as 2. Product 27 changes at 630 and product 28 at 1000, so size 999 gives 2 for the first
// and 1 for the second.
TEST(SizeFactor, BandsByProductGroup) {
    const struct {
        int productType;
        double sizeD;
        int k;
    } cases[] = {
        {16, 629, 1},   {16, 629.9, 1}, {16, 630, 2},   {16, 2000, 2}, {2, 100, 1},
        {27, 630, 2},   {27, 999, 2},   {28, 630, 1},   {28, 999, 1},  {28, 1000, 2},
        {36, 999.99, 1}, {36, 1000, 2}, {48, 1600, 2},  {1, 630, 2},   {0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labour::SizeFactor(c.productType, c.sizeD), c.k)
            << "type " << c.productType << " d " << c.sizeD;
}

// The limit is 1.0 and belongs to the thicker side: 0.999 gives column 1 and 1.0 gives column 2.
// The result is the name of a field in the norm table.
TEST(ThicknessColumn, ThinSheetUsesColumnOne) {
    const struct {
        double t;
        const char* column;
    } cases[] = {{0.55, "1"}, {0.7, "1"}, {0.999, "1"}, {1.0, "2"}, {1.2, "2"}, {1.5, "2"}};
    for (const auto& c : cases) EXPECT_STREQ(labour::ThicknessColumn(c.t), c.column) << c.t;
}

// The text is compared character by character, including the decimal comma and the missing blank
// before each and. The bounds are half-open: a norm from 0 to 400 does not match X 400, but one
// starting at 400 does.
TEST(NormFilter, NumbersAreGluedToAnd) {
    const struct {
        double x;
        const char* keyOp;
        const char* filter;
    } cases[] = {
        {0.5, "1", "MinR <=0,5and MaxR >0,5and KeyOp=1"},
        {400, "12", "MinR <=400and MaxR >400and KeyOp=12"},
        {0, "3", "MinR <=0and MaxR >0and KeyOp=3"},
        {1.3, "2", "MinR <=1,3and MaxR >1,3and KeyOp=2"},
        {-0.25, "7", "MinR <=-0,25and MaxR >-0,25and KeyOp=7"},
    };
    for (const auto& c : cases) EXPECT_EQ(labour::NormFilter(c.x, c.keyOp), c.filter);
}

} // namespace
