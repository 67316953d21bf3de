// The material price of one unit gathered from the catalogue tables: the sheet
// grade of the thickness and the parts of the product's composition.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "orders/composition.h"
#include "orders/cost.h"
#include "orders_fixture.h"
#include "store/catalogue.h"
#include "store/error.h"

namespace {

using orders::ConsumptionItem;
using orders::GatherMaterial;
using orders::MaterialInputs;
using orders_test::AddRow;
using store::Money;

constexpr int kFlexInsert = 7; // a product of the built-in products table

// What to break in the composition of the flexible insert.
enum class Flaw { None, GradeWithoutMaterial, CountNotInteger, NoSpecificWeight, RuleWithoutCount };

// Gives the flexible insert two parts: fabric (2 pieces of pi*d/1000 of a
// material weighing 2 per unit, priced 100) and screws (4 of formula 1 of a
// material weighing 1, priced 1,5), each with one rule for 80 <= d < 1600.
// Their part codes are clear of the built-in rules (details 1 to 14).
void AddComposition(store::Catalogue& db, Flaw flaw = Flaw::None) {
    AddRow(db.ClientDataSet3, {{"KodMat", "16"}, {"MatName", "Ткань"}, {"EdIzm", "кв.м"},
                               {"UdVes", flaw == Flaw::NoSpecificWeight ? "" : "2"}});
    AddRow(db.ClientDataSet3, {{"KodMat", "17"}, {"MatName", "Винт"}, {"EdIzm", "шт."}, {"UdVes", "1"}});
    AddRow(db.ClientDataSet4, {{"KodProf", "5"}, {"Profile", "ткань"},
                               {"KodMat", flaw == Flaw::GradeWithoutMaterial ? "" : "16"}, {"Cena", "100"}});
    AddRow(db.ClientDataSet4, {{"KodProf", "6"}, {"Profile", "М4"}, {"KodMat", "17"}, {"Cena", "1,5"}});
    AddRow(db.ClientDataSet9, {{"KodDet", "60"}, {"KodIzd", "7"}, {"NameDet", "Ткань"}});
    AddRow(db.ClientDataSet9, {{"KodDet", "61"}, {"KodIzd", "7"}, {"NameDet", "Винт"}});
    const std::string kol = flaw == Flaw::CountNotInteger ? "1,5" : flaw == Flaw::RuleWithoutCount ? "" : "2";
    AddRow(db.ClientDataSet7, {{"KodSost", "40"}, {"KodProf", "5"}, {"KodDet", "60"}, {"Kol", kol},
                               {"MinR", "80"}, {"MaxR", "1600"}, {"Formula", "22"}});
    AddRow(db.ClientDataSet7, {{"KodSost", "41"}, {"KodProf", "6"}, {"KodDet", "61"}, {"Kol", "4"},
                               {"MinR", "80"}, {"MaxR", "1600"}, {"Formula", "1"}});
}

MaterialInputs Item(int productType, double d, double normaArea, const std::string& mode = "A") {
    MaterialInputs in;
    in.ProductType = productType;
    in.formula.d = d;
    in.formula.d2 = d;
    in.NormaArea = normaArea;
    in.NormaMode = mode;
    in.thickness = "0,55";
    in.formula.EdtL = "1000";
    in.formula.EdtNn = "140";
    in.formula.EdtNv = "140";
    return in;
}

void ExpectRecord(const ConsumptionItem& r, const char* kodMat, const char* kodProf, const char* norma) {
    EXPECT_EQ(r.KodMat, kodMat);
    EXPECT_EQ(r.KodProf, kodProf);
    EXPECT_EQ(r.Norma, norma);
}

class CostMaterial : public ::testing::Test {
protected:
    CostMaterial() { calc::EnsureGuiApplication(); }
    store::Catalogue db;
};

TEST_F(CostMaterial, StraightDuctOfTwoHundredIsPricedOnItsSheet) {
    const auto mp = GatherMaterial(db, Item(2, 200, 0.761));
    EXPECT_EQ(mp.price, Money::fromDouble(500 * 0.761));
    EXPECT_EQ(mp.price.toFixed4(), "380.5000");
    ASSERT_EQ(mp.records.size(), 1u);
    ExpectRecord(mp.records[0], "1", "1", "0,761");
}

TEST_F(CostMaterial, SheetGradeFollowsTheThickness) {
    struct Case {
        const char* thickness;
        const char* kodProf;
        double cena;
    };
    for (const Case& c : {Case{"0,55", "1", 500}, Case{"0,7", "2", 600}, Case{"1,0", "3", 700},
                          Case{"1,2", "4", 800}, Case{"1,5", "", 0}}) {
        MaterialInputs in = Item(16, 300, 0.25);
        in.thickness = c.thickness;
        const auto mp = GatherMaterial(db, in);
        EXPECT_EQ(mp.price, Money::fromDouble(c.cena * 0.25)) << c.thickness;
        ASSERT_EQ(mp.records.size(), 1u);
        ExpectRecord(mp.records[0], "1", c.kodProf, "0,25");
    }
    // The grades are left unfiltered.
    EXPECT_FALSE(db.ClientDataSet4.Filtered());
    EXPECT_EQ(db.ClientDataSet4.Filter(), "");
}

TEST_F(CostMaterial, SpiralDuctUsesTheRollStripGrade) {
    // Without a strip grade of the thickness the strip costs nothing.
    auto mp = GatherMaterial(db, Item(3, 200, 0.66));
    EXPECT_EQ(mp.price, Money());
    ASSERT_EQ(mp.records.size(), 1u);
    ExpectRecord(mp.records[0], "15", "", "0,66");

    AddRow(db.ClientDataSet4, {{"KodProf", "7"}, {"Profile", "0,55"}, {"KodMat", "15"}, {"Cena", "300"}});
    mp = GatherMaterial(db, Item(3, 200, 0.66));
    EXPECT_EQ(mp.price, Money::fromDouble(198));
    ExpectRecord(mp.records[0], "15", "7", "0,66");
    // Any other product keeps the sheet grade of the same thickness.
    mp = GatherMaterial(db, Item(2, 200, 0.66));
    EXPECT_EQ(mp.price, Money::fromDouble(330));
    ExpectRecord(mp.records[0], "1", "1", "0,66");
}

TEST_F(CostMaterial, ConsumptionTextIsCutToSixCharacters) {
    struct Case {
        double v;
        const char* text;
    };
    for (const Case& c : {Case{0.761, "0,761"}, Case{2.5132741228718345, "2,5132"}, Case{4, "4"},
                          Case{123456.7, "123456"}, Case{0, "0"}, Case{1e-7, "1E-7"}})
        EXPECT_EQ(orders::NormaText(c.v), c.text) << c.v;
}

TEST_F(CostMaterial, CompositionPartsArePricedWhenTheModeIsNotA) {
    AddComposition(db);
    const double fabric = 2.5132741228718345; // 2 * pi * 0,2 * 2
    const auto mp = GatherMaterial(db, Item(kFlexInsert, 200, 0.5, "B"));
    ASSERT_EQ(mp.records.size(), 3u);
    ExpectRecord(mp.records[0], "1", "1", "0,5");
    ExpectRecord(mp.records[1], "16", "5", "2,5132");
    EXPECT_DOUBLE_EQ(mp.records[1].norma, fabric);
    ExpectRecord(mp.records[2], "17", "6", "4");
    // Each product of a price and a consumption is rounded before it is added.
    const Money want = Money::fromDouble(250) + Money::fromDouble(100) * fabric + Money::fromDouble(1.5) * 4;
    EXPECT_EQ(mp.price, want);
    EXPECT_EQ(mp.price.toFixed4(), "507.3274");
    // The products, grades and rules are left unfiltered.
    EXPECT_FALSE(db.ClientDataSet8.Filtered());
    EXPECT_FALSE(db.ClientDataSet4.Filtered());
    EXPECT_FALSE(db.ClientDataSet7.Filtered());
}

TEST_F(CostMaterial, ModeAPricesTheSheetAlone) {
    AddComposition(db);
    const auto mp = GatherMaterial(db, Item(kFlexInsert, 200, 0.5, "A"));
    ASSERT_EQ(mp.records.size(), 1u);
    EXPECT_EQ(mp.price, Money::fromDouble(250));
}

TEST_F(CostMaterial, RuleWithoutFormulaConsumesNothing) {
    // The built-in rules of the deflector carry no formula; its parts are
    // recorded with consumption 0 once their grades and materials exist.
    for (const char* prof : {"14", "16"})
        AddRow(db.ClientDataSet4, {{"KodProf", prof}, {"Profile", "x"}, {"KodMat", "5"}, {"Cena", "10"}});
    const auto mp = GatherMaterial(db, Item(8, 200, 0.3, "B"));
    ASSERT_EQ(mp.records.size(), 4u);
    ExpectRecord(mp.records[1], "1", "3", "0");
    ExpectRecord(mp.records[2], "5", "14", "0");
    ExpectRecord(mp.records[3], "5", "16", "0");
    EXPECT_EQ(mp.price, Money::fromDouble(150));
}

// A part that cannot be priced raises the conversion error and puts the
// filters of the tables back as they were; no row of any table changes.
struct FailCase {
    const char* name;
    Flaw flaw;
    double d;
    const char* edtL;
    int formula;
    const char* message; // the conversion error raised
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

// An empty text read as an integer: a missing rule, grade code or count.
constexpr const char* kNoInteger = "'' is not a valid integer value";

class CostMaterialFailure : public CostMaterial, public ::testing::WithParamInterface<FailCase> {};

TEST_P(CostMaterialFailure, RaisesAndRestoresTheFilters) {
    const FailCase& fc = GetParam();
    AddComposition(db, fc.flaw);
    if (fc.formula != 0) {
        // A formula reading the length slot.
        AddRow(db.ClientDataSet9, {{"KodDet", "62"}, {"KodIzd", "7"}, {"NameDet", "Лента"}});
        AddRow(db.ClientDataSet7, {{"KodSost", "42"}, {"KodProf", "6"}, {"KodDet", "62"}, {"Kol", "1"},
                                   {"MinR", "0"}, {"MaxR", "4000"}, {"Formula", std::to_string(fc.formula)}});
    }
    int numbers[] = {3, 4, 7, 8, 9};
    db.ClientDataSet4.SetFilter("KodProf=2");
    db.ClientDataSet8.SetFilter("KodIzd=16");
    db.ClientDataSet8.SetFiltered(true);
    std::vector<std::pair<std::string, bool>> before;
    std::vector<std::vector<uint8_t>> rows;
    for (int n : numbers) {
        before.emplace_back(db.ByNumber(n).Filter(), db.ByNumber(n).Filtered());
        rows.push_back(db.ByNumber(n).SaveToPacket());
    }
    MaterialInputs in = Item(kFlexInsert, fc.d, 0.5, "B");
    in.formula.EdtL = fc.edtL;
    try {
        GatherMaterial(db, in);
        ADD_FAILURE() << "no error raised";
    } catch (const store::ConversionError& e) {
        EXPECT_STREQ(e.what(), fc.message);
    }
    for (size_t i = 0; i < std::size(numbers); ++i) {
        store::Table& t = db.ByNumber(numbers[i]);
        EXPECT_EQ(t.Filter(), before[i].first) << t.Name();
        EXPECT_EQ(t.Filtered(), before[i].second) << t.Name();
        EXPECT_EQ(t.SaveToPacket(), rows[i]) << t.Name();
    }
    EXPECT_EQ(db.ClientDataSet8.FieldByName("KodIzd").AsInteger(), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Flaws, CostMaterialFailure,
    ::testing::Values(FailCase{"NoRuleForTheSize", Flaw::None, 1600, "1000", 0, kNoInteger},
                      FailCase{"SizeBelowEveryRule", Flaw::None, 50, "1000", 0, kNoInteger},
                      FailCase{"GradeWithoutMaterial", Flaw::GradeWithoutMaterial, 200, "1000", 0, kNoInteger},
                      FailCase{"CountNotInteger", Flaw::CountNotInteger, 200, "1000", 0,
                               "'1,5' is not a valid integer value"},
                      FailCase{"RuleWithoutCount", Flaw::RuleWithoutCount, 200, "1000", 0, kNoInteger},
                      FailCase{"NoSpecificWeight", Flaw::NoSpecificWeight, 200, "1000", 0,
                               "'' is not a valid floating point value"},
                      FailCase{"LengthNotANumber", Flaw::None, 200, "1000мм", 12,
                               "'1000мм' is not a valid floating point value"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
