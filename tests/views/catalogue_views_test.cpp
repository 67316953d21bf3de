// The materials and products editing views: the grades following the clicked
// material, products, parts and rules linked master to detail, every save
// command, the cascading delete of a product, and the refusals.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/tablework.h"
#include "orders/catalogue_views.h"
#include "views_fixture.h"

namespace views_test {
namespace {

namespace fs = std::filesystem;

class CatalogueViews : public ViewsFixture {
protected:
    // A product with parts, each part with `rules` composition rules; keys
    // made from the product code so that they meet no built-in row.
    void AddProductWithParts(int code, int parts, int rules) {
        store::Table& products = db().ClientDataSet8;
        store::Table& partsT = db().ClientDataSet9;
        store::Table& rulesT = db().ClientDataSet7;
        AddRow(products, {{"KodIzd", std::to_string(code)}, {"NameIzd", "Изделие"}, {"EdIzm", "шт."}});
        for (int p = 1; p <= parts; ++p) {
            // The new part takes the product's code from the products grid.
            AddRow(partsT, {{"KodDet", std::to_string(code * 10 + p)}, {"NameDet", "Деталь"}});
            for (int r = 1; r <= rules; ++r)
                AddRow(rulesT, {{"KodSost", std::to_string(code * 100 + p * 10 + r)},
                                {"KodProf", "1"}, {"Kol", "1"}, {"MinR", "80"}, {"MaxR", "1600"}});
        }
    }
    // Rows of a table over the whole table (link and filter set aside).
    static std::vector<double> AllKeys(store::Table& t, const std::string& field) {
        store::Table copy;
        const std::vector<uint8_t> packet = t.SaveToPacket();
        copy.LoadFromPacket(packet.data(), packet.size(), "copy");
        return Column(copy, field);
    }
    std::vector<double> KeysOnFile(const std::string& file, const std::string& field) {
        OnFile on(dir.path(), file);
        return Column(on.t, field);
    }
    static std::vector<double> Without(std::vector<double> keys, const std::set<double>& gone) {
        std::erase_if(keys, [&](double k) { return gone.count(k) != 0; });
        return keys;
    }
};

TEST_F(CatalogueViews, DeletingAProductWithTwoPartsOfThreeRulesRemovesNineRowsAndSavesThreeTables) {
    f().N15Click();
    AddProductWithParts(60, 2, 3);
    AddProductWithParts(61, 1, 2); // stays
    const std::vector<double> products = AllKeys(db().ClientDataSet8, "KodIzd");
    const std::vector<double> parts = AllKeys(db().ClientDataSet9, "KodDet");
    const std::vector<double> rules = AllKeys(db().ClientDataSet7, "KodSost");

    ASSERT_TRUE(Seek(db().ClientDataSet8, "KodIzd", 60));
    ASSERT_EQ(db().ClientDataSet9.RecordCount(), 2);
    ASSERT_EQ(db().ClientDataSet7.RecordCount(), 3);
    f().form.BtnDelProduct.Click();
    EXPECT_TRUE(prompt().errors.empty());

    const std::vector<double> productsLeft = Without(products, {60});
    const std::vector<double> partsLeft = Without(parts, {601, 602});
    const std::vector<double> rulesLeft = Without(rules, {6011, 6012, 6013, 6021, 6022, 6023});
    EXPECT_EQ(products.size() - productsLeft.size() + parts.size() - partsLeft.size() +
                  rules.size() - rulesLeft.size(),
              9u);
    EXPECT_EQ(AllKeys(db().ClientDataSet8, "KodIzd"), productsLeft);
    EXPECT_EQ(AllKeys(db().ClientDataSet9, "KodDet"), partsLeft);
    EXPECT_EQ(AllKeys(db().ClientDataSet7, "KodSost"), rulesLeft);
    EXPECT_EQ(KeysOnFile("Izdeliya.cds", "KodIzd"), productsLeft);
    EXPECT_EQ(KeysOnFile("Detali.cds", "KodDet"), partsLeft);
    EXPECT_EQ(KeysOnFile("SostavIzd.cds", "KodSost"), rulesLeft);
}

TEST_F(CatalogueViews, DeletingAProductWithoutPartsRemovesOnlyItsRow) {
    f().N15Click();
    AddProductWithParts(62, 0, 0);
    f().form.BtnAddProduct.Click();
    const auto before = Files();
    const std::vector<double> products = AllKeys(db().ClientDataSet8, "KodIzd");
    ASSERT_TRUE(Seek(db().ClientDataSet8, "KodIzd", 62));
    ASSERT_TRUE(db().ClientDataSet9.IsEmpty());
    f().form.BtnDelProduct.Click();
    EXPECT_EQ(KeysOnFile("Izdeliya.cds", "KodIzd"), Without(products, {62}));
    const auto after = Files();
    EXPECT_EQ(after.at("Detali.cds"), before.at("Detali.cds"));
    EXPECT_EQ(after.at("SostavIzd.cds"), before.at("SostavIzd.cds"));
}

// The product that owns the built-in detail rows: KodDet 1, 2 and 3 with one,
// two and three rules, so the loops also run over groups of unequal size.
TEST_F(CatalogueViews, DeletingTheBuiltInDeflectorTakesItsPartsAndTheirRules) {
    f().N15Click();
    ASSERT_TRUE(Seek(db().ClientDataSet8, "KodIzd", 8));
    f().form.BtnDelProduct.Click();
    EXPECT_TRUE(AllKeys(db().ClientDataSet9, "KodDet").empty());
    // Rules of KodDet 1, 2 and 3 go; the rules of details that no product has stay.
    for (double k : AllKeys(db().ClientDataSet7, "KodSost")) EXPECT_GT(k, 6) << k;
    EXPECT_EQ(AllKeys(db().ClientDataSet7, "KodSost").size(), 34u - 6u);
}

TEST_F(CatalogueViews, DeletingFromAnEmptyProductsTableSaysSoAndSavesNothing) {
    // The order view shows the selected product, which has no row at start.
    ASSERT_TRUE(db().ClientDataSet8.IsEmpty());
    const auto before = Files();
    f().form.BtnDelProduct.Click();
    EXPECT_EQ(prompt().errors, std::vector<std::string>{calc::kNothingToDelete});
    EXPECT_EQ(Files(), before);
}

TEST_F(CatalogueViews, ANewRuleTakesTheCurrentPartsKodDet) {
    f().N15Click();
    ASSERT_TRUE(Seek(db().ClientDataSet8, "KodIzd", 8));
    ASSERT_TRUE(Seek(db().ClientDataSet9, "KodDet", 2));
    store::Table& rules = db().ClientDataSet7;
    const int before = rules.RecordCount();
    AddRow(rules, {{"KodSost", "100"}, {"KodProf", "3"}, {"Kol", "1"}});
    EXPECT_EQ(rules.RecordCount(), before + 1);
    EXPECT_EQ(rules.FieldByName("KodSost").AsFloat(), 100);
    EXPECT_EQ(rules.FieldByName("KodDet").AsFloat(), 2);
    // A new part likewise takes the product's code.
    AddRow(db().ClientDataSet9, {{"KodDet", "70"}, {"NameDet", "Ось"}});
    EXPECT_EQ(db().ClientDataSet9.FieldByName("KodIzd").AsFloat(), 8);
    // The rules grid follows the new part: no rule yet.
    EXPECT_TRUE(rules.IsEmpty());
}

TEST_F(CatalogueViews, PartsFollowTheProductAndRulesThePart) {
    f().N15Click();
    ASSERT_TRUE(Seek(db().ClientDataSet8, "KodIzd", 8));
    EXPECT_EQ(Column(db().ClientDataSet9, "KodDet"), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Column(db().ClientDataSet7, "KodSost"), (std::vector<double>{1}));
    db().ClientDataSet9.Next();
    EXPECT_EQ(Column(db().ClientDataSet7, "KodSost"), (std::vector<double>{2, 3}));
    db().ClientDataSet9.Next();
    EXPECT_EQ(Column(db().ClientDataSet7, "KodSost"), (std::vector<double>{4, 5, 6}));
    ASSERT_TRUE(Seek(db().ClientDataSet8, "KodIzd", 2));
    EXPECT_TRUE(db().ClientDataSet9.IsEmpty());
    EXPECT_TRUE(db().ClientDataSet7.IsEmpty());
}

TEST_F(CatalogueViews, OpeningListsEveryProductAndClosingShowsTheSelectedOneAgain) {
    store::Table& products = db().ClientDataSet8;
    EXPECT_EQ(products.RecordCount(), 0); // ProductType 1 at start: no row
    f().N15Click();
    EXPECT_FALSE(products.Filtered());
    EXPECT_EQ(products.RecordCount(), 23);
    f().unit.ctx.ProductType = 16;
    f().N17Click();
    EXPECT_TRUE(products.Filtered());
    EXPECT_EQ(Column(products, "KodIzd"), std::vector<double>{16});
    // A product without a row leaves the products table showing nothing.
    f().unit.ctx.ProductType = 40;
    f().N15Click();
    f().N17Click();
    EXPECT_TRUE(products.IsEmpty());
}

TEST_F(CatalogueViews, SwitchingMaterialsChangesTheGradesListed) {
    store::Table& materials = db().ClientDataSet3;
    store::Table& grades = db().ClientDataSet4;
    // Grades of material 3 beside the built-in sheet gauges of material 1.
    grades.SetFiltered(false);
    AddRow(grades, {{"KodProf", "16"}, {"Profile", "25x25"}, {"KodMat", "3"}, {"Cena", "40"}});
    AddRow(grades, {{"KodProf", "17"}, {"Profile", "32x32"}, {"KodMat", "3"}, {"Cena", "55"}});

    f().N11Click();
    EXPECT_TRUE(grades.Filtered());
    EXPECT_EQ(Column(grades, "KodProf"), (std::vector<double>{1, 2, 3, 4})); // first material: sheet
    ASSERT_TRUE(Seek(materials, "KodMat", 3));
    f().DBGrid3CellClick();
    EXPECT_EQ(Column(grades, "KodProf"), (std::vector<double>{16, 17}));
    ASSERT_TRUE(Seek(materials, "KodMat", 4));
    f().DBGrid3CellClick();
    EXPECT_TRUE(grades.IsEmpty());
    ASSERT_TRUE(Seek(materials, "KodMat", 1));
    f().DBGrid3CellClick();
    EXPECT_EQ(Column(grades, "KodProf"), (std::vector<double>{1, 2, 3, 4}));

    f().N12Click();
    EXPECT_FALSE(grades.Filtered());
    EXPECT_EQ(grades.Filter(), "");
    EXPECT_EQ(grades.RecordCount(), 6);
}

// Each save command writes its tables and no other file.
struct SaveCase {
    const char* name;
    void (*run)(app::Form1&);
    std::vector<std::string> files;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveCommands : public CatalogueViews, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCommands, WriteTheirTablesOnly) {
    const SaveCase& c = GetParam();
    // An edit in every table of the two views.
    struct Edit {
        int table;
        const char* file;
        const char* field;
    };
    const Edit edits[] = {{3, "material.cds", "MatName"}, {4, "profil.cds", "Profile"},
                          {8, "Izdeliya.cds", "NameIzd"}, {9, "Detali.cds", "NameDet"},
                          {7, "SostavIzd.cds", "Kol"}};
    f().N15Click();
    ASSERT_TRUE(Seek(db().ClientDataSet8, "KodIzd", 8));
    for (const Edit& e : edits) {
        store::Table& t = db().ByNumber(e.table);
        t.Edit();
        t.FieldByName(e.field).SetAsString("7");
    }
    const auto before = Files();
    c.run(f());
    const auto after = Files();
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.file);
        const bool saved = std::find(c.files.begin(), c.files.end(), e.file) != c.files.end();
        EXPECT_EQ(after.at(e.file) != before.at(e.file), saved);
        if (saved) {
            OnFile on(dir.path(), e.file);
            bool found = false;
            for (on.t.First(); !on.t.Eof(); on.t.Next())
                found = found || on.t.FieldByName(e.field).AsString() == "7";
            EXPECT_TRUE(found);
        }
    }
    for (const auto& [name, bytes] : after) {
        if (std::find(c.files.begin(), c.files.end(), name) == c.files.end()) {
            EXPECT_EQ(bytes, before.at(name)) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, SaveCommands,
    ::testing::Values(
        SaveCase{"N13", [](app::Form1& f) { f.N13Click(); }, {"profil.cds", "material.cds"}},
        SaveCase{"material", [](app::Form1& f) { f.form.material.Click(); }, {"material.cds"}},
        SaveCase{"profil", [](app::Form1& f) { f.form.profil.Click(); }, {"profil.cds"}},
        SaveCase{"N16", [](app::Form1& f) { f.N16Click(); },
                 {"Izdeliya.cds", "Detali.cds", "SostavIzd.cds"}},
        SaveCase{"BtnAddProduct", [](app::Form1& f) { f.form.BtnAddProduct.Click(); }, {"Izdeliya.cds"}},
        SaveCase{"Detal", [](app::Form1& f) { f.form.Detal.Click(); }, {"Detali.cds"}},
        SaveCase{"sostav", [](app::Form1& f) { f.form.sostav.Click(); }, {"SostavIzd.cds"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueViews, AFailedSaveNamesTheFileKeepsTheEditAndTheNextSaveWritesIt) {
    store::Table& materials = db().ClientDataSet3;
    ASSERT_TRUE(Seek(materials, "KodMat", 2));
    materials.Edit();
    materials.FieldByName("MatName").SetAsString("Шина медная");
    // A folder in the file's place: the file cannot be replaced.
    const fs::path file = fs::path(dir.path()) / "material.cds";
    fs::remove(file);
    fs::create_directory(file);
    try {
        f().form.material.Click();
        FAIL() << "the save did not fail";
    } catch (const store::Error& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("Файл \"material.cds\" не записан: ", 0), 0u) << text;
        EXPECT_NE(text.find("Изменения остались в памяти"), std::string::npos) << text;
    }
    ASSERT_TRUE(Seek(materials, "KodMat", 2));
    EXPECT_EQ(materials.FieldByName("MatName").AsString(), "Шина медная");

    fs::remove(file);
    f().form.material.Click();
    OnFile on(dir.path(), "material.cds");
    ASSERT_TRUE(Seek(on.t, "KodMat", 2));
    EXPECT_EQ(on.t.FieldByName("MatName").AsString(), "Шина медная");
}

TEST_F(CatalogueViews, AFailedDeleteSaveKeepsTheRemainingSavesForTheNextTry) {
    f().N15Click();
    AddProductWithParts(63, 1, 1);
    f().N16Click();
    ASSERT_TRUE(Seek(db().ClientDataSet8, "KodIzd", 63));
    const fs::path parts = fs::path(dir.path()) / "Detali.cds";
    fs::remove(parts);
    fs::create_directory(parts);
    EXPECT_THROW(f().form.BtnDelProduct.Click(), store::Error);
    // The part and its rule are gone in memory (the rules were saved before
    // the parts failed); the product stays until the delete is run again.
    const std::vector<double> partsLeft = AllKeys(db().ClientDataSet9, "KodDet");
    EXPECT_EQ(std::count(partsLeft.begin(), partsLeft.end(), 631.0), 0);
    const std::vector<double> rulesOnFile = KeysOnFile("SostavIzd.cds", "KodSost");
    EXPECT_EQ(std::count(rulesOnFile.begin(), rulesOnFile.end(), 6311.0), 0);
    const std::vector<double> productsLeft = AllKeys(db().ClientDataSet8, "KodIzd");
    EXPECT_EQ(std::count(productsLeft.begin(), productsLeft.end(), 63.0), 1);
    // The next save of the parts writes the delete.
    fs::remove(parts);
    f().form.Detal.Click();
    const std::vector<double> onFile = KeysOnFile("Detali.cds", "KodDet");
    EXPECT_EQ(std::count(onFile.begin(), onFile.end(), 631.0), 0);
}

} // namespace
} // namespace views_test
