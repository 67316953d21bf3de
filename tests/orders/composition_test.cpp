// The composition formulas and the composition display: the table of parts
// table drawn over the sketch and the masses of the parts added to MassKg.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/headless.h"
#include "orders/composition.h"
#include "orders_fixture.h"
#include "store/error.h"
#include "store/numtext.h"
#include "tests/common/core_fixture.h"

namespace {

using orders_test::AddRow;
using orders_test::Values;
using store::FloatToStr;

// ---- formulas -------------------------------------------------------------------

TEST(CompositionFormula, EveryFormulaAtASampleSize) {
    orders::FormulaInputs in;
    in.d = 315;
    in.d2 = 200;
    in.LenNn = 90;
    in.SeamB = 8;
    in.EdtL = "1250";
    in.EdtNn = "140";
    in.EdtNv = "160";
    // Worked by hand at these sizes; K = 40 sin 20 degrees + 47 = 60,6808.
    // For example 2: pi * 0,1575^2; 3: (K + 1250 - 90 + 32) * 0,03 / 1000;
    // 8: the spiral strip sqrt((0,2 pi)^2 + 0,116^2) * 1250 / 116 * 0,137;
    // 11: pi * 0,2 * 1,25 * (200 - 315) / 2000, negative as it comes.
    const std::map<int, double> expected = {
        {0, 0},
        {1, 1},
        {2, 0.0779311327631118},
        {3, 0.0375804241719908},
        {4, 94.5},
        {5, 0.0015},
        {6, 1.25268080573303},
        {7, 1.01360168588078},
        {8, 0.943257923968349},
        {9, 0.0366435367114713},
        {10, 1.24950210735098},
        {11, -0.0451603943953533},
        {12, 1.23700210735098},
        {13, 0.156025},
        {14, 0.002},
        {15, 0.0313170201433257},
        {16, 296.880505764235},
        {17, 0.91},
        {18, 3},
        {19, 1.054},
        {20, 60},
        {21, 0.063},
        {22, 0.989601685880785},
        {23, 1.03},
        {24, 309},
        {25, 1.34268080573303},
        {26, 0.0402804241719908},
        {27, 1.3125},
        {28, -0.065625},
        {29, 0.054912},
        {30, 0.77},
    };
    ASSERT_EQ(expected.size(), 31u);
    for (const auto& [no, value] : expected) {
        EXPECT_NEAR(orders::CompositionFormula(no, in), value, 1e-12 * std::max(1.0, std::fabs(value)))
            << "formula " << no;
    }
    EXPECT_NEAR(orders::FormulaK(), 60.68080573302675, 1e-12);
}

TEST(CompositionFormula, NumbersWithoutAFormulaGiveZero) {
    orders::FormulaInputs in;
    in.d = 200;
    for (int no : {-1, 31, 100}) EXPECT_EQ(orders::CompositionFormula(no, in), 0) << no;
}

TEST(CompositionFormula, SlotTextsAreReadOnlyWhereUsed) {
    orders::FormulaInputs in;
    in.d = 200;
    in.d2 = 100;
    in.EdtL = "abc";
    in.EdtNn = "";
    in.EdtNv = "";
    // Formulas on the sizes alone do not read the slots.
    for (int no : {0, 1, 2, 4, 5, 7, 9, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24})
        EXPECT_NO_THROW(orders::CompositionFormula(no, in)) << no;
    // Those on L fail on its text as a number, those on Li as an integer.
    for (int no : {3, 6, 8, 10, 11, 12, 15, 25, 26, 27}) {
        const bool onLi = no == 3 || no == 6 || no == 15 || no == 25 || no == 26;
        try {
            orders::CompositionFormula(no, in);
            ADD_FAILURE() << "formula " << no << " read no L";
        } catch (const store::ConversionError& e) {
            EXPECT_STREQ(e.what(), onLi ? "'abc' is not a valid integer value"
                                        : "'abc' is not a valid floating point value")
                << no;
        }
    }
    // Those on Nn and Nv fail on the empty slot.
    for (int no : {28, 29, 30}) {
        try {
            orders::CompositionFormula(no, in);
            ADD_FAILURE() << "formula " << no << " read no Nn";
        } catch (const store::ConversionError& e) {
            EXPECT_STREQ(e.what(), "'' is not a valid floating point value") << no;
        }
    }
}

TEST(CompositionFormula, LiIsTheSlotReadAsAnInteger) {
    orders::FormulaInputs in;
    in.d = 200;
    in.EdtL = "1001";
    EXPECT_NEAR(orders::CompositionFormula(25, in), 1.09368080573303, 1e-12); // (K + 1001 + 32) / 1000
    // A decimal length is a number for L but not an integer for Li.
    in.EdtL = "1000,5";
    EXPECT_NEAR(orders::CompositionFormula(10, in), 0.638637689983318, 1e-12); // (200 pi + 10) * 1,0005
    for (int no : {3, 6, 15, 25, 26})
        EXPECT_THROW(orders::CompositionFormula(no, in), store::ConversionError) << no;
}

// ---- composition display --------------------------------------------------------

// A headless core with the composition display bound to Button6 and the
// surface cleared, on the built-in tables.
class CompositionDisplay : public ::testing::Test {
protected:
    CompositionDisplay() {
        calc::EnsureGuiApplication();
        core.Start([](calc::Unit1& u) { orders::BindComposition(u); });
        calc::PartRun run = core.unit.MakePartRun();
        calc::ClearSketch(run);
    }

    // Two parts of the plug (product 10): a handle of sheet 0,8 by formula 2
    // (the disc area) and rivets by formula 22 (the girth), each with a
    // weight; from d 1000 the handle is of sheet 2,0 by formula 13.
    void AddPlugParts(const std::string& handleWeight = "6,28") {
        store::Table& products = core.db.ClientDataSet8;
        products.SetFiltered(false);
        AddRow(core.db.ClientDataSet9, {{"KodDet", "50"}, {"KodIzd", "10"}, {"NameDet", "Ручка"}});
        AddRow(core.db.ClientDataSet9, {{"KodDet", "51"}, {"KodIzd", "10"}, {"NameDet", "Заклепка"}});
        AddRule("100", "40", "50", "2", "0", "1000", "2");
        AddRule("101", "50", "50", "2", "1000", "2000", "13");
        AddRule("102", "41", "51", "4", "0", "1000", "22");
        AddRule("103", "41", "51", "4", "1000", "2000", "22");
        AddRow(core.db.ClientDataSet4, {{"KodProf", "40"}, {"Profile", "0,8"}, {"KodMat", "1"},
                                        {"Cena", "100"}, {"Ves", handleWeight}});
        AddRow(core.db.ClientDataSet4, {{"KodProf", "41"}, {"Profile", "М5"}, {"KodMat", "7"},
                                        {"Cena", "5"}, {"Ves", "0,5"}});
        AddRow(core.db.ClientDataSet4, {{"KodProf", "50"}, {"Profile", "2,0"}, {"KodMat", "1"},
                                        {"Cena", "100"}, {"Ves", "15,7"}});
    }
    // The y of the part row naming `part`, or -1.
    int RowOf(const std::string& part) const {
        for (const auto& t : core.canvas.Texts())
            if (t.x == 294 && t.text == part) return t.y;
        return -1;
    }
    void AddRule(const std::string& kod, const std::string& prof, const std::string& det,
                 const std::string& kol, const std::string& minR, const std::string& maxR,
                 const std::string& formula) {
        store::Table& rules = core.db.ClientDataSet7;
        store::Table& parts = core.db.ClientDataSet9;
        // A rule goes under its part: put the parts cursor on it.
        parts.SetFiltered(false);
        core.db.ClientDataSet8.SetFiltered(false);
        Values v = {{"KodSost", kod}, {"KodProf", prof}, {"KodDet", det}, {"Kol", kol},
                    {"MinR", minR}, {"MaxR", maxR}};
        if (!formula.empty()) v.push_back({"Formula", formula});
        AddRow(rules, v);
    }

    void SetItem(int product, double d, double mass, const std::string& itemText) {
        core.unit.ctx.ProductType = product;
        core.unit.ctx.SizeD = d;
        core.unit.ctx.MassKg = mass;
        core.unit.ctx.ItemSpec = itemText;
    }

    std::optional<calc::DrawnText> TextAt(int x, int y) const {
        return test_common::TextAt(core.canvas, x, y);
    }
    std::string TextOrEmpty(int x, int y) const {
        const auto t = TextAt(x, y);
        return t ? t->text : std::string("<none>");
    }
    calc::Color Pixel(int x, int y) const { return test_common::Pixel(core.canvas, x, y); }
    // The texts drawn in the table's part rows (above the sheet row).
    std::vector<calc::DrawnText> PartRowTexts() const {
        std::vector<calc::DrawnText> out;
        for (const auto& t : core.canvas.Texts())
            if (t.x >= 270 && t.y < 180) out.push_back(t);
        return out;
    }

    calc::HeadlessCore core;
};

TEST_F(CompositionDisplay, PartsAreListedWithTheirMassesAdded) {
    AddPlugParts();
    SetItem(10, 200, 1.5, " d200 t 0,55");
    core.form.Button6.Click();

    // A handle 6,28 * pi * 0,1^2 = 0,197 -> 0,20 kg, a rivet 0,5 * pi * 0,2 =
    // 0,314 -> 0,31 kg: 1,5 + 2 * 0,2 + 4 * 0,31.
    EXPECT_NEAR(core.unit.ctx.MassKg, 3.14, 1e-12);
    EXPECT_EQ(core.unit.ctx.ItemSpec, "Заглушка d200 t 0,55");
    EXPECT_EQ(core.unit.ctx.MaterialSpec, "Лист0,55");

    // Header and sheet rows.
    calc::Canvas small;
    small.SetFontSize(7);
    const auto itemText = TextAt(275, 227);
    ASSERT_TRUE(itemText.has_value());
    EXPECT_EQ(itemText->text, "Заглушка d200 t 0,55");
    EXPECT_EQ(itemText->height, small.Font.height);
    const std::vector<std::tuple<int, int, std::string>> fixed = {
        {471, 200, "Вес 1шт"}, {470, 180, "1,5"},    {363, 200, "Материал"}, {355, 180, "Лист0,55"},
        {450, 180, "1"},       {308, 200, "деталь"}, {273, 200, "№"},        {275, 180, "1"},
        {445, 200, "Кол."},    {470, 227, "3,14"},
    };
    for (const auto& [x, y, text] : fixed) {
        EXPECT_EQ(TextOrEmpty(x, y), text) << "(" << x << ", " << y << ")";
        ASSERT_TRUE(TextAt(x, y));
        EXPECT_EQ(TextAt(x, y)->height, 12);
        EXPECT_EQ(TextAt(x, y)->orientation, 0);
    }

    // One row per part, upwards from y 160, in the order of the parts table.
    struct Row { std::string name, material, kol, mass; };
    const Row expectedRows[] = {{"Ручка", "Лист 0,8", "2", "0,2"},
                                {"Заклепка", "Заклепка М5", "4", "0,31"}};
    std::set<int> ys;
    for (const Row& r : expectedRows) {
        SCOPED_TRACE(r.name);
        const int y = RowOf(r.name);
        ys.insert(y);
        EXPECT_EQ(TextOrEmpty(355, y), r.material);
        EXPECT_EQ(TextOrEmpty(450, y), r.kol);
        EXPECT_EQ(TextOrEmpty(276, y), y == 160 ? "2" : "3");
        EXPECT_EQ(TextOrEmpty(470, y), r.mass);
    }
    EXPECT_EQ(ys, (std::set<int>{160, 140}));
    EXPECT_EQ(PartRowTexts().size(), 10u);

    // Row lines above each part row and column lines up to the last row's line.
    EXPECT_EQ(Pixel(400, 158), calc::colors::clMedGray);
    EXPECT_EQ(Pixel(400, 138), calc::colors::clMedGray);
    for (int x : {270, 468, 443, 350, 290}) {
        EXPECT_EQ(Pixel(x, 139), calc::colors::clMedGray) << x;
        EXPECT_EQ(Pixel(x, 134), core.unit.WindowColour()) << x;
    }
    EXPECT_EQ(Pixel(270, 230), calc::colors::clMedGray);
    EXPECT_EQ(Pixel(443, 230), core.unit.WindowColour()); // inner columns start at 218
    // The frame round the whole surface.
    EXPECT_EQ(Pixel(1, 100), calc::colors::clMedGray);
    EXPECT_EQ(Pixel(200, 1), calc::colors::clMedGray);
}

TEST_F(CompositionDisplay, RuleIsChosenByTheSizeBand) {
    AddPlugParts();
    // MinR <= d < MaxR: d 1000 takes the second band of each part.
    SetItem(10, 1000, 0, "");
    core.form.Button6.Click();
    // A handle 15,7 * 1,08^2 = 18,312 -> 18,31 kg, a rivet 0,5 * pi =
    // 1,571 -> 1,57 kg.
    const int y = RowOf("Ручка");
    EXPECT_EQ(TextOrEmpty(355, y), "Лист 2,0");
    EXPECT_EQ(TextOrEmpty(470, y), "18,31");
    EXPECT_EQ(TextOrEmpty(470, RowOf("Заклепка")), "1,57");
    EXPECT_NEAR(core.unit.ctx.MassKg, 42.9, 1e-12); // 2 * 18,31 + 4 * 1,57
}

TEST_F(CompositionDisplay, ProductWithoutPartsShowsTheMassTwice) {
    SetItem(2, 200, 2.739, " d200 t 0,55");
    core.form.Button6.Click();
    EXPECT_EQ(core.unit.ctx.MassKg, 2.739);
    EXPECT_EQ(core.unit.ctx.ItemSpec, "Воздуховод прямошовный d200 t 0,55");
    EXPECT_EQ(TextOrEmpty(470, 180), "2,739");
    EXPECT_EQ(TextOrEmpty(470, 227), "2,739");
    EXPECT_TRUE(PartRowTexts().empty());
    // The column lines end at the sheet row's line.
    EXPECT_EQ(Pixel(270, 179), calc::colors::clMedGray);
    EXPECT_EQ(Pixel(270, 170), core.unit.WindowColour());
}

TEST_F(CompositionDisplay, SheetLineByProduct) {
    core.form.CmbThickness.text = "0,7";
    const std::pair<int, std::string> cases[] = {
        {2, "Лист0,7"}, {3, "Лента рул.0,7"}, {7, ""}, {41, ""}, {37, ""}, {10, "Лист0,7"}, {36, "Лист0,7"},
    };
    for (const auto& [product, line] : cases) {
        SetItem(product, 200, 1, "");
        core.form.Button6.Click();
        EXPECT_EQ(core.unit.ctx.MaterialSpec, line) << product;
        EXPECT_EQ(TextOrEmpty(355, 180), line) << product;
    }
}

TEST_F(CompositionDisplay, RulesWithoutFormulaAddNoMass) {
    // The built-in parts of product 8 with weights on the grades they use: the
    // built-in rules carry no formula, so every part weighs 0.
    AddRow(core.db.ClientDataSet4, {{"KodProf", "14"}, {"Profile", "RG1"}, {"KodMat", "6"}, {"Ves", "2"}});
    AddRow(core.db.ClientDataSet4, {{"KodProf", "16"}, {"Profile", "3x6"}, {"KodMat", "7"}, {"Ves", "2"}});
    SetItem(8, 200, 3, "");
    core.form.Button6.Click();
    EXPECT_EQ(core.unit.ctx.MassKg, 3);
    const auto rows = PartRowTexts();
    ASSERT_EQ(rows.size(), 15u);
    for (int y : {160, 140, 120}) EXPECT_EQ(TextOrEmpty(470, y), "0") << y;
    EXPECT_EQ(TextOrEmpty(470, 227), "3");
}

TEST_F(CompositionDisplay, MissingGradeStopsTheDrawingAtThatPart) {
    // Built-in data: the second part of product 8 at d 200 uses grade 14,
    // which the built-in grades lack.
    SetItem(8, 200, 3, " d200");
    try {
        core.form.Button6.Click();
        ADD_FAILURE() << "no error raised";
    } catch (const store::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    EXPECT_EQ(core.db.ClientDataSet4.Filter(), "KodProf=14");
    // The first part's row is drawn, the second's is not, the total neither.
    EXPECT_EQ(TextOrEmpty(294, 160), "Заслонка");
    EXPECT_FALSE(TextAt(294, 140).has_value());
    EXPECT_EQ(TextOrEmpty(470, 227), "<none>");
    EXPECT_EQ(core.unit.ctx.ItemSpec, "Дефлектор d200");
}

TEST_F(CompositionDisplay, MissingRuleForTheSizeReadsGradeZero) {
    SetItem(8, 50, 3, "");
    EXPECT_THROW(core.form.Button6.Click(), store::ConversionError);
    EXPECT_EQ(core.db.ClientDataSet4.Filter(), "KodProf=0");
    EXPECT_TRUE(PartRowTexts().empty());
    EXPECT_EQ(core.unit.ctx.MassKg, 3);
}

TEST_F(CompositionDisplay, WeightThatIsNotANumber) {
    AddPlugParts("abc");
    SetItem(10, 200, 1, "");
    try {
        core.form.Button6.Click();
        ADD_FAILURE() << "no error raised";
    } catch (const store::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
    EXPECT_EQ(RowOf("Ручка"), -1);
}

TEST_F(CompositionDisplay, FiltersLeftBehind) {
    AddPlugParts();
    SetItem(10, 200, 1, "");
    core.form.Button6.Click();
    const store::Catalogue& db = core.db;
    EXPECT_EQ(db.ClientDataSet7.Filter(), "");
    EXPECT_TRUE(db.ClientDataSet7.Filtered());
    EXPECT_EQ(db.ClientDataSet3.Filter(), "");
    EXPECT_TRUE(db.ClientDataSet3.Filtered());
    // The grades keep the filter of the last part.
    EXPECT_EQ(db.ClientDataSet4.Filter(), RowOf("Ручка") == 140 ? "KodProf=40" : "KodProf=41");
    EXPECT_TRUE(db.ClientDataSet4.Filtered());
    EXPECT_EQ(db.ClientDataSet8.Filter(), "KodIzd=10");
}

TEST_F(CompositionDisplay, PlugRoutineRunsTheDisplayAndOverwritesTheSheetCount) {
    AddPlugParts();
    core.unit.SetDrawProduct(nullptr, ""); // no demo picture on the first size prompt
    core.prompt.Answer("200");
    core.unit.TreeView1Change(10);
    // Sheet of the plug at d 200: rim 40, SeamA 14, SeamB 6, rim strip 49;
    // S = 0,025133 + 0,031416 = 0,056549, allowances 0,0032946, mass
    // 0,55 * 0,059843 * 7,85 = 0,258; two handles and four rivets 2 * 0,2 + 4 * 0,31 = 1,64.
    EXPECT_NEAR(core.unit.ctx.MassKg, 1.898, 1e-12);
    EXPECT_EQ(core.unit.ctx.ItemSpec, "Заглушка d200 t 0,55");
    EXPECT_EQ(TextOrEmpty(470, 180), "0,258");
    EXPECT_EQ(TextOrEmpty(470, 227), "1,898");
    // The plug's count of two sheet pieces is written over the display's "1".
    EXPECT_EQ(TextOrEmpty(450, 180), "2");
}

} // namespace
