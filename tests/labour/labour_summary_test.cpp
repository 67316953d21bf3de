// The labour summary over the catalogue's built-in operations and norms and
// over operations made for a case: rows, norm lookup, thickness column, size
// factor, quantities, the total row, WorkSum and the filters left behind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "labour_fixture.h"
#include "store/error.h"
#include "store/numtext.h"

namespace labour_test {
namespace {

using labour::Str2Click;

// Each case below arranges rows with AddProductOperation, puts the measures into u.ctx, runs
// Str2Click and reads the grid back as text. No product is picked in most cases, and the rows for
// product 16 are then the ones listed. Cell takes column then row, while form.StringGrid2.cells is
// indexed row then column, so Cell(4, 1) and cells[1][4] are the same cell.
class LabourSummary : public LabourFixture {};

TEST_F(LabourSummary, ProductWithoutOperationsHasOnlyTheTotalRow) {
    // A non-zero start shows that a run resets WorkSum instead of adding to it.
    u.ctx.WorkSum = 5; // left from an earlier product
    form.StringGrid2.cells[3][1] = "stale";
    Str2Click(u);
    EXPECT_EQ(Cell(4, 1), "итого");
    EXPECT_EQ(Cell(5, 1), "0");
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(u.ctx.WorkSum, 0);
    // Row 1 holds the total here, so everything from row 2 down must be blank, including the stale
    // text planted in row 3.
    for (int r = 2; r < labour::kGridRows; ++r)
        for (int c = 0; c < labour::kGridCols; ++c) EXPECT_EQ(Cell(c, r), "") << c << "," << r;
    EXPECT_EQ(Cell(0, 0), "№");
    EXPECT_EQ(Cell(5, 0), "Всего");
    EXPECT_TRUE(NothingShown());
}

// Product 16 with cutting twice, bending once and the fitter's work once
// (built-in operations 1 "s", 2 "Гибка" "L" and 3 without a code or norms).
struct BuiltInCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits and underscores.
    const char* label;
    // Text as it stands in the thickness box, with a decimal comma.
    const char* thickness;
    double sizeD;
    const char* cutting;   // column 4 of the cutting row
    const char* cutTotal;  // column 5 of the cutting row
    const char* bending;   // column 4 (and 5) of the bending row
    const char* workSum;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const BuiltInCase& c, std::ostream* os) {
    *os << "thickness " << c.thickness << ", size " << c.sizeD;
}

// TEST_P needs the parameter interface next to the fixture, because LabourFixture itself carries
// no parameter.
class BuiltInSummary : public LabourFixture, public ::testing::WithParamInterface<BuiltInCase> {};

TEST_P(BuiltInSummary, RowsAndTotal) {
    const BuiltInCase& c = GetParam();
    AddProductOperation(1, 16, 1, 2);
    AddProductOperation(2, 16, 2, 1);
    AddProductOperation(3, 16, 3, 1);
    u.ctx.AreaS = 0.75;        // cutting: range 0,5..1
    u.ctx.BlankLength = 700;   // bending: 0,7 in range 0,5..1
    u.ctx.SizeD = c.sizeD;
    form.CmbThickness.text = c.thickness;

    Str2Click(u);

    // For the "thin" case the cutting row is 0,0054 times 2 = 0,0108, bending adds 0,008 and the
    // fitter's row 0, which gives 0,0188. The fitter's row has no norm to find, yet it is still
    // listed with its count.
    const std::vector<std::vector<std::string>> expected = {
        {"1", "Заготовительная", "Резка листа на г/ножницах", "2", c.cutting, c.cutTotal},
        {"2", "Гибка", "Гибка на гибочном станке", "1", c.bending, c.bending},
        {"3", "Слесарная", "", "1", "0", "0"},
        {"", "", "", "", "итого", c.workSum},
    };
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(form.StringGrid2.cells[r + 1], expected[r]) << "row " << r + 1;
    // WorkSum is compared as text, so a binary rounding remainder in the sum does not fail the
    // case.
    EXPECT_EQ(store::FloatToStr(u.ctx.WorkSum), c.workSum);
    for (int c2 = 0; c2 < labour::kGridCols; ++c2) EXPECT_EQ(Cell(c2, 5), "");
}

// The first four cases bracket the change of norm column: 0,7 still reads the first, 1,0 already
// the second. The last two bracket the size factor of this product: at 629 it is 1, at 630 it is
// 2, so cutting becomes 0,0108 each and 0,0216 for two, bending 0,016, and the total 0,0376.
INSTANTIATE_TEST_SUITE_P(
    ThicknessAndSize, BuiltInSummary,
    ::testing::Values(
        BuiltInCase{"thin", "0,55", 400, "0,0054", "0,0108", "0,008", "0,0188"},
        BuiltInCase{"thin_07", "0,7", 400, "0,0054", "0,0108", "0,008", "0,0188"},
        BuiltInCase{"one_mm_uses_column_2", "1,0", 400, "0,0063", "0,0126", "0,011", "0,0236"},
        BuiltInCase{"thick", "1,2", 400, "0,0063", "0,0126", "0,011", "0,0236"},
        BuiltInCase{"round_629", "0,55", 629, "0,0054", "0,0108", "0,008", "0,0188"},
        BuiltInCase{"round_630_doubles", "0,55", 630, "0,0108", "0,0216", "0,016", "0,0376"}),
    [](const ::testing::TestParamInfo<BuiltInCase>& i) { return std::string(i.param.label); });

TEST_F(LabourSummary, NormLookupAtRangeEdges) {
    // Built-in cutting norms: [0; 0,5) 0,0034, [0,5; 1) 0,0054, [1; 2) 0,0056.
    AddProductOperation(1, 16, 1, 1);
    // The lower edge of a range belongs to it and the upper edge does not: 0.5 already reads
    // 0,0054, and 2 finds no row. An area outside all the ranges gives 0 rather than an error.
    // With one operation and a count of 1, columns 4 and 5 and the total must agree.
    const struct {
        double area;
        const char* norm;
    } cases[] = {{0, "0,0034"},      {0.4999, "0,0034"}, {0.5, "0,0054"}, {0.999, "0,0054"},
                 {1, "0,0056"},      {1.999, "0,0056"},  {2, "0"},        {7.5, "0"},
                 {-0.001, "0"}};
    for (const auto& c : cases) {
        u.ctx.AreaS = c.area;
        Str2Click(u);
        EXPECT_EQ(Cell(4, 1), c.norm) << "S=" << c.area;
        EXPECT_EQ(Cell(5, 1), c.norm) << "S=" << c.area;
        EXPECT_EQ(Cell(5, 2), c.norm) << "S=" << c.area;
        EXPECT_EQ(Cell(4, 2), "итого");
    }
}

TEST_F(LabourSummary, RectangularSizeFactorBoundaryIs1000) {
    AddOperation(20, "Сборка", "Сборка короба", "d");
    AddNorm(50, 20, 0, 2000, 0.5, 0.6);
    AddProduct(36, "Воздуховод пр");
    SelectProduct(36);
    AddProductOperation(1, 36, 20, 1);
    u.ctx.SizeD2 = 500;
    // The size factor k doubles only from 1000 here, so 630, which doubles the time in the
    // built-in cases, stays at 1. The quantity is (SizeD + SizeD2) / 1000: for 1000 it is 1.5, and
    // 0.5 * 1.5 * 2 = 1.5, while 999 gives 0.5 * 1.499 = 0.7495.
    const struct {
        double sizeD;
        double k;
    } cases[] = {{630, 1}, {999, 1}, {1000, 2}, {1200, 2}};
    for (const auto& c : cases) {
        u.ctx.SizeD = c.sizeD;
        Str2Click(u);
        const double q = (c.sizeD + 500) / 1000;
        EXPECT_EQ(Cell(4, 1), store::FloatToStr(0.5 * q * c.k)) << c.sizeD;
    }
}

TEST_F(LabourSummary, EveryRuleLooksUpItsOwnMeasure) {
    // One operation per code, each with a norm range that only its own
    // measure falls into, so a wrong measure reads 0.
    AddOperation(11, "Резка", "по площади", "s");
    // Operations 12 and 13 share the code "L" and differ in name: "Гибка" is looked up by the
    // blank length in metres with quantity 1, the other by SizeD with the blank length as its
    // quantity.
    AddOperation(12, "Гибка", "по длине заготовки", "L");
    AddOperation(13, "Фальцовка", "по длине", "L");
    AddOperation(14, "Сварка", "по массе", "m");
    AddOperation(15, "Отбортовка", "по периметру", "d");
    AddOperation(16, "Вальцовка", "по ширине", "R");
    AddOperation(17, "Осадка", "по швам", "f");
    AddNorm(101, 11, 1.2, 1.3, 0.1, 0.2);  // X = AreaS 1,25
    AddNorm(102, 12, 2.4, 2.5, 0.1, 0.2);  // X = BlankLength/1000 2,45
    AddNorm(103, 13, 450, 451, 0.1, 0.2);  // X = SizeD 450
    AddNorm(104, 14, 450, 451, 0.3, 0.4);
    AddNorm(105, 15, 450, 451, 0.5, 0.6);
    AddNorm(106, 16, 450, 451, 0.7, 0.8);
    AddNorm(107, 17, 450, 451, 0.9, 1.0);
    for (int i = 0; i < 7; ++i) AddProductOperation(i + 1, 16, 11 + i, 1);
    // 450 lies below 630, so the size factor stays 1 and the expected values need no doubling.
    u.ctx.SizeD = 450;
    u.ctx.AreaS = 1.25;
    u.ctx.BlankLength = 2450;
    u.ctx.BlankWidth = 1450;
    u.ctx.MassKg = 6.5;
    u.ctx.SeamCount = 2;

    Str2Click(u);

    const double pi = 3.1415926535897932385;
    const std::vector<double> expected = {
        0.1 * 1,                      // s: X = 1,25, Q = 1
        0.1 * 1,                      // L, Гибка: X = 2,45, Q = 1
        0.1 * 2.45,                   // L: X = 450, Q = 2,45
        0.3 * 6.5,                    // m: Q = the mass
        0.5 * (pi * 450 / 1000),      // d, round part
        0.7 * (1.45 / 872.3025),      // R: 450 / 80 * 120 * 1,2923 = 872,3025
        0.9 * (pi * 450 / 1000 * 2),  // f: two seams
    };
    double sum = 0;
    // The sum is built from the formatted values read back, as the summary does it; adding the raw
    // doubles could differ in the last digits.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Cell(4, i + 1), store::FloatToStr(expected[i])) << "row " << i + 1;
        sum += store::StrToFloat(store::FloatToStr(expected[i]));
    }
    EXPECT_EQ(Cell(4, 8), "итого");
    EXPECT_EQ(Cell(5, 8), store::FloatToStr(sum));
}

// Both the looked-up value and the quantity carry over from the row before: 0.6 falls into [0.5;
// 1) and the quantity is still 1, so the time is 0,25 and the total 0,0054 + 0,25 = 0,2554. The
// order of the rows therefore changes the result.
TEST_F(LabourSummary, OperationWithoutCodeTakesThePreviousMeasure) {
    // The fitter's work (no code) after cutting ("s") is timed by the area.
    AddNorm(7, 3, 0.5, 1, 0.25, 0.35);
    AddProductOperation(1, 16, 1, 1);
    AddProductOperation(2, 16, 3, 1);
    u.ctx.AreaS = 0.6;
    u.ctx.SizeD = 100;
    Str2Click(u);
    EXPECT_EQ(Cell(1, 2), "Слесарная");
    EXPECT_EQ(Cell(4, 2), "0,25");
    EXPECT_EQ(Cell(4, 3), "итого");
    EXPECT_EQ(Cell(5, 3), "0,2554");
}

TEST_F(LabourSummary, OperationWithoutCodeFirstContributesNothing) {
    // X = 0 finds the norm row [0; 2) but Q = 0.
    AddNorm(7, 3, 0, 2, 0.25, 0.35);
    // With no row before it there is no quantity to inherit, so the norm of 0,25 is multiplied by
    // 0 and the count of 4 changes nothing.
    AddProductOperation(1, 16, 3, 4);
    u.ctx.AreaS = 0.6;
    Str2Click(u);
    EXPECT_EQ(Cell(3, 1), "4");
    EXPECT_EQ(Cell(4, 1), "0");
    EXPECT_EQ(Cell(5, 1), "0");
    EXPECT_EQ(u.ctx.WorkSum, 0);
}

// One third is shown with 15 digits, so three times the text gives 0,999999999999999 and not 1.
// The two rows add up to 1.333333333333332, which at 15 significant digits reads 1,33333333333333.
TEST_F(LabourSummary, TotalsUseTheTextsOfTheCells) {
    // Column 5 is column 4 read back times the count; WorkSum adds column 5
    // read back. A norm with many digits shows the rounding to 15 digits.
    AddOperation(30, "Окраска", "", "s");
    AddNorm(300, 30, 0, 10, 1.0 / 3.0, 0);
    AddProductOperation(1, 16, 30, 3);
    AddProductOperation(2, 16, 30, 1);
    u.ctx.AreaS = 1;
    Str2Click(u);
    EXPECT_EQ(Cell(4, 1), "0,333333333333333");
    EXPECT_EQ(Cell(5, 1), "0,999999999999999");
    EXPECT_EQ(Cell(5, 2), "0,333333333333333");
    EXPECT_EQ(Cell(5, 3), "1,33333333333333");
    EXPECT_DOUBLE_EQ(u.ctx.WorkSum, 0.999999999999999 + 0.333333333333333);
}

TEST_F(LabourSummary, CountIsShownAsAnInteger) {
    // Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The total uses the
    // rounded count, as 2 * 0,0054 = 0,0108 shows for 2.5.
    const struct {
        double kol;
        const char* text;
        const char* total;
    } cases[] = {{1, "1", "0,0054"}, {3, "3", "0,0162"}, {2.5, "2", "0,0108"}, {3.5, "4", "0,0216"}};
    double key = 1;
    for (const auto& c : cases) {
        // Str2Click leaves this table filtered, so the filter comes off first; otherwise the loop
        // would empty only the rows that match it.
        db.ClientDataSet14.SetFiltered(false);
        while (!db.ClientDataSet14.IsEmpty()) db.ClientDataSet14.Delete();
        AddProductOperation(key++, 16, 1, c.kol);
        u.ctx.AreaS = 0.7;
        Str2Click(u);
        EXPECT_EQ(Cell(3, 1), c.text) << c.kol;
        EXPECT_EQ(Cell(5, 1), c.total) << c.kol;
    }
}

// The row of product 16 stands between the two of product 22 and must be skipped without leaving a
// gap in the grid. Bending comes first although its operation number is higher: rows are not
// sorted by operation.
TEST_F(LabourSummary, OnlyTheSelectedProductIsListed) {
    AddProductOperation(1, 22, 2, 1);
    AddProductOperation(2, 16, 1, 1);
    AddProductOperation(3, 22, 1, 5);
    SelectProduct(22);
    u.ctx.AreaS = 0.2;
    u.ctx.BlankLength = 200;
    Str2Click(u);
    EXPECT_EQ(Cell(1, 1), "Гибка");
    EXPECT_EQ(Cell(1, 2), "Заготовительная");
    EXPECT_EQ(Cell(3, 2), "5");
    EXPECT_EQ(Cell(4, 3), "итого");
    EXPECT_EQ(Cell(5, 3), "0,0226"); // 0,0056 + 5 * 0,0034
}

TEST_F(LabourSummary, NoProductRecordMeansCodeZero) {
    // This row belongs to product 16, so the filter for code 0 must leave it out and the total
    // moves up to row 1.
    AddProductOperation(1, 16, 1, 1);
    SelectProduct(1); // a group node: no product record
    EXPECT_EQ(labour::ProductCode(u), 0);
    Str2Click(u);
    EXPECT_EQ(Cell(4, 1), "итого");
    EXPECT_EQ(db.ClientDataSet14.Filter(), "KeyIzd=0");
}

TEST_F(LabourSummary, FiltersLeftBehind) {
    AddProductOperation(1, 16, 1, 1);
    AddProductOperation(2, 16, 2, 1);
    u.ctx.AreaS = 0.3;
    u.ctx.BlankLength = 300;
    Str2Click(u);
    // The operations table stays limited to the product, while the other two keep the filter text
    // of the last row (operation 2) but are switched off, so all three built-in operations can be
    // seen again. The texts are compared exactly, including their spacing and the decimal comma in
    // 0,3.
    EXPECT_TRUE(db.ClientDataSet14.Filtered());
    EXPECT_EQ(db.ClientDataSet14.Filter(), "KeyIzd=16");
    EXPECT_FALSE(db.ClientDataSet15.Filtered());
    EXPECT_EQ(db.ClientDataSet15.Filter(), "KeyOp =2");
    EXPECT_FALSE(db.ClientDataSet16.Filtered());
    EXPECT_EQ(db.ClientDataSet16.Filter(), "MinR <=0,3and MaxR >0,3and KeyOp=2");
    EXPECT_EQ(db.ClientDataSet15.RecordCount(), 3);
}

TEST_F(LabourSummary, ThicknessThatIsNotANumberStopsInTheFirstRow) {
    AddProductOperation(1, 16, 1, 1);
    AddProductOperation(2, 16, 2, 1);
    // "1.0" fails because the decimal separator is a comma.
    const char* bad[] = {"1.0", "", "abc"};
    for (const char* t : bad) {
        form.CmbThickness.text = t;
        u.ctx.WorkSum = 3;
        EXPECT_THROW(Str2Click(u), store::ConversionError) << t;
        // The number, name and count are written before the thickness is converted, so the first
        // row stays half filled and the second is never begun. WorkSum is already 0 by then, so
        // the old 3 does not survive a failed run.
        EXPECT_EQ(Cell(0, 1), "1");
        EXPECT_EQ(Cell(1, 1), "Заготовительная");
        EXPECT_EQ(Cell(3, 1), "1");
        EXPECT_EQ(Cell(4, 1), "");
        EXPECT_EQ(Cell(0, 2), "");
        EXPECT_EQ(u.ctx.WorkSum, 0);
    }
    EXPECT_TRUE(NothingShown()); // the caller shows the error
}

TEST_F(LabourSummary, LongListGrowsTheGridAndShrinksBack) {
    // With the header and the total row, 21 operations need 23 rows.
    for (int i = 1; i <= 21; ++i) AddProductOperation(i, 16, 1, 1);
    u.ctx.AreaS = 0.1;
    Str2Click(u);
    EXPECT_EQ(Cell(0, 21), "21");
    EXPECT_EQ(Cell(4, 22), "итого");
    double sum = 0;
    // Repeated addition follows the way the summary adds up its rows; 21 * 0.0034 might round
    // differently.
    for (int i = 0; i < 21; ++i) sum += 0.0034;
    EXPECT_EQ(Cell(5, 22), store::FloatToStr(sum));

    // Product 22 has no operations here, so the long list must disappear and the grid return to
    // its usual size. Row 19 held a number before and must now be blank.
    SelectProduct(22);
    Str2Click(u);
    EXPECT_EQ(form.StringGrid2.rowCount, labour::kGridRows);
    // An assertion that stops the test, since the reads below index into these rows.
    ASSERT_EQ(form.StringGrid2.cells.size(), static_cast<size_t>(labour::kGridRows));
    EXPECT_EQ(Cell(4, 1), "итого");
    EXPECT_EQ(Cell(0, 19), "");
}

// Only the rows under the header are cleared, and a grid that has no size yet gets its full size,
// so Str2del can run before the window has set the grid up.
TEST_F(LabourSummary, Str2delKeepsTheHeaderAndSizesTheGrid) {
    for (int r = 0; r < labour::kGridRows; ++r)
        for (int c = 0; c < labour::kGridCols; ++c) form.StringGrid2.cells[r][c] = "x";
    labour::Str2del(u);
    for (int c = 0; c < labour::kGridCols; ++c) {
        EXPECT_EQ(Cell(c, 0), "x");
        for (int r = 1; r < labour::kGridRows; ++r) EXPECT_EQ(Cell(c, r), "");
    }
    ui::FormControls fresh; // a grid the window has not sized yet
    calc::Unit1 bare(db, fresh, prompt, canvas);
    labour::Str2del(bare);
    EXPECT_EQ(fresh.StringGrid2.colCount, labour::kGridCols);
    EXPECT_EQ(fresh.StringGrid2.rowCount, labour::kGridRows);
}

TEST_F(LabourSummary, BoundHookAndGridClickRebuild) {
    AddProductOperation(1, 16, 1, 1);
    u.ctx.AreaS = 1.5;
    // RunLabourSummary reaches the summary through the hook that BindLabour sets, so binding has
    // to come first.
    labour::BindLabour(u);
    u.RunLabourSummary();
    EXPECT_EQ(Cell(4, 1), "0,0056");
    EXPECT_DOUBLE_EQ(u.ctx.WorkSum, 0.0056);

    u.ctx.AreaS = 0.1;
    // The click recomputes from the current area: 0.1 now reads 0,0034, and WorkSum is replaced,
    // not added to the 0.0056 of the first run.
    labour::StringGrid2Click(u);
    EXPECT_EQ(Cell(4, 1), "0,0034");
    EXPECT_DOUBLE_EQ(u.ctx.WorkSum, 0.0034);
}

TEST_F(LabourSummary, GroupNodeSelectionRefreshesTheSummary) {
    labour::BindLabour(u);
    AddProductOperation(1, 16, 1, 1);
    u.ctx.AreaS = 0.1;
    // This is the cell that Cell(4, 1) reads, so the old text can vanish only if the selection
    // change really runs the summary.
    form.StringGrid2.cells[1][4] = "stale";
    u.TreeView1Change(28); // a group node: only the labour summary runs
    EXPECT_EQ(Cell(4, 1), "0,0034");
    EXPECT_EQ(Cell(4, 2), "итого");
}

} // namespace
} // namespace labour_test
