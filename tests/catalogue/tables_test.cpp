// Every catalogue table: its entry, structure, order, filter switches, master
// link and built-in rows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/numtext.h"
#include "expected.h"

namespace {

using store::Catalogue;
using store::Table;

// A bare table holding the built-in packet of table n (no order, no link).
void LoadBuiltIn(Table& t, int number) {
    const std::vector<uint8_t> packet = store::BuiltInPacket(number);
    ASSERT_GE(packet.size(), 4u);
    t.LoadFromPacket(packet.data() + 4, packet.size() - 4, "built-in");
}

void ExpectFields(const Table& t, const expected::Table& e) {
    ASSERT_EQ(t.Fields().size(), e.fields.size()) << e.component;
    for (size_t i = 0; i < e.fields.size(); ++i) {
        SCOPED_TRACE(std::string(e.component) + " field " + e.fields[i].name);
        EXPECT_EQ(t.Fields()[i].name, e.fields[i].name);
        EXPECT_EQ(t.Fields()[i].type, e.fields[i].type);
        if (e.fields[i].type == store::FieldType::String) {
            EXPECT_EQ(t.Fields()[i].width, e.fields[i].width);
        }
    }
}

// The visible rows of a table as texts (nullptr-free: a null is "<null>").
std::vector<std::vector<std::string>> VisibleRows(Table& t) {
    std::vector<std::vector<std::string>> rows;
    for (t.First(); !t.Eof(); t.Next()) {
        std::vector<std::string> row;
        for (int i = 0; i < static_cast<int>(t.Fields().size()); ++i) {
            store::Field f = t.FieldAt(i);
            row.push_back(f.IsNull() ? "<null>" : f.AsString());
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<std::string>> Texts(const std::vector<expected::RowTexts>& rows) {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : rows) {
        std::vector<std::string> row;
        for (const char* v : r) row.push_back(v ? v : "<null>");
        out.push_back(row);
    }
    return out;
}

int FieldPos(const expected::Table& e, const std::string& name) {
    for (size_t i = 0; i < e.fields.size(); ++i)
        if (name == e.fields[i].name) return static_cast<int>(i);
    return -1;
}

const expected::Table& ExpectedOf(int number) {
    for (const auto& e : expected::Tables())
        if (e.number == number) return e;
    throw std::runtime_error("no expected table");
}

// Moves the cursor of `t` to the first visible row whose `field` reads `value`.
bool Locate(Table& t, const char* field, double value) {
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(field).AsFloat() == value) return true;
    return false;
}

TEST(TableSpecs, ListTheFourteenTablesWithTheirFilesInCatalogueOrder) {
    const auto& specs = store::TableSpecs();
    ASSERT_EQ(specs.size(), expected::Tables().size());
    for (size_t i = 0; i < specs.size(); ++i) {
        const auto& e = expected::Tables()[i];
        EXPECT_EQ(specs[i].number, e.number);
        EXPECT_STREQ(specs[i].component, e.component);
        EXPECT_STREQ(specs[i].file, e.file);
        EXPECT_EQ(&store::SpecOf(e.number), &specs[i]);
    }
    EXPECT_THROW(store::SpecOf(6), store::Error);
    EXPECT_THROW(store::SpecOf(13), store::Error);
}

TEST(StartupLoadOrder, IsTheThirteenFilesWithoutTheEngineeringStaff) {
    const std::vector<int> want = {1, 3, 4, 2, 5, 7, 8, 9, 10, 11, 14, 15, 16};
    EXPECT_EQ(store::StartupLoadOrder(), want);
    const std::vector<std::string> files = {
        "zakaz.cds", "material.cds", "profil.cds", "ZakazOpen.cds", "norma.cds", "SostavIzd.cds",
        "Izdeliya.cds", "Detali.cds", "SostavWorke.cds", "Zarplata.cds", "tproc.cds",
        "operacion.cds", "timeOp.cds"};
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(store::SpecOf(store::StartupLoadOrder()[i]).file, files[i]);
}

class CatalogueTable : public ::testing::TestWithParam<expected::Table> {};

TEST_P(CatalogueTable, BuiltInPacketCarriesFieldsKeyAndLocale) {
    const auto& e = GetParam();
    Table t("probe");
    LoadBuiltIn(t, e.number);
    ExpectFields(t, e);
    EXPECT_EQ(t.HasPrimaryKey(), e.storedKey);
    EXPECT_EQ(t.Lcid(), e.lcid);
}

TEST_P(CatalogueTable, BuiltInRowsAreExactlyTheListedOnes) {
    const auto& e = GetParam();
    Table t("probe");
    LoadBuiltIn(t, e.number);
    EXPECT_EQ(VisibleRows(t), Texts(e.rows));
}

TEST_P(CatalogueTable, CatalogueSetsUpOrderFilterAndLink) {
    const auto& e = GetParam();
    Catalogue c;
    Table& t = c.ByNumber(e.number);
    EXPECT_EQ(t.Name(), e.component);
    EXPECT_TRUE(t.Active());
    ExpectFields(t, e);
    EXPECT_EQ(t.HasPrimaryKey(), e.storedKey);
    EXPECT_EQ(t.Lcid(), e.lcid);
    EXPECT_EQ(t.IndexFieldNames(), e.indexFieldNames);
    EXPECT_EQ(t.Filtered(), e.filtered);
    EXPECT_EQ(t.Filter(), "");
    EXPECT_EQ(t.FilterCaseInsensitive(), e.caseInsensitive);
    EXPECT_EQ(t.Master(), e.master ? &c.ByNumber(e.master) : nullptr);
    if (e.master == 0) {
        // Not linked: every built-in row is visible (an empty filter shows all).
        EXPECT_EQ(VisibleRows(t), Texts(e.rows));
    }
}

INSTANTIATE_TEST_SUITE_P(AllTables, CatalogueTable, ::testing::ValuesIn(expected::Tables()),
                         [](const auto& info) { return std::string(info.param.component); });

std::vector<expected::Table> DetailTables() {
    std::vector<expected::Table> details;
    for (const auto& e : expected::Tables())
        if (e.master != 0) details.push_back(e);
    return details;
}

class DetailTable : public ::testing::TestWithParam<expected::Table> {};

TEST_P(DetailTable, FollowsItsMasterByTheLinkField) {
    const auto& e = GetParam();
    Catalogue c;
    // The parts are those of product 8 only, so the rules' master shows rows
    // only while the products table stands on product 8.
    const expected::Table& m = ExpectedOf(e.master);
    if (m.master != 0) {
        ASSERT_TRUE(Locate(c.ByNumber(m.master), m.masterField, 8));
    }

    Table& master = c.ByNumber(e.master);
    Table& detail = c.ByNumber(e.number);
    const int link = FieldPos(e, e.masterField);
    ASSERT_GE(link, 0);
    int masterRows = 0;
    size_t shown = 0;
    for (master.First(); !master.Eof(); master.Next()) {
        ++masterRows;
        const std::string key = master.FieldByName(e.masterField).AsString();
        std::vector<std::vector<std::string>> want;
        for (const auto& r : Texts(e.rows))
            if (r[link] == key) want.push_back(r);
        // Rows with one link value keep their stored order among themselves.
        EXPECT_EQ(VisibleRows(detail), want) << e.component << " under " << key;
        shown += want.size();
    }
    EXPECT_GT(masterRows, 0);
    if (m.master == 0) {
        EXPECT_EQ(shown, e.rows.size()) << "every built-in row belongs to a master row";
    } else {
        EXPECT_GT(shown, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Details, DetailTable, ::testing::ValuesIn(DetailTables()),
                         [](const auto& info) { return std::string(info.param.component); });

TEST(Catalogue, ByNumberRejectsNumbersWithoutATable) {
    Catalogue c;
    for (int n : {0, 6, 13, 17, -1})
        EXPECT_THROW(c.ByNumber(n), store::Error) << n;
}

TEST(Catalogue, OrderLinesStartUnfilteredSoNoOrderIsOpen) {
    Catalogue c;
    EXPECT_FALSE(c.ClientDataSet1.Filtered());
    EXPECT_TRUE(c.ClientDataSet1.IsEmpty());
    // The orders table shows its rows through an empty filter that is already on.
    EXPECT_TRUE(c.ClientDataSet2.Filtered());
}

TEST(Catalogue, DetailChainShowsNothingUntilTheProductWithPartsIsCurrent) {
    Catalogue c;
    // The products table starts on its first stored row, product 2, which has no parts.
    EXPECT_EQ(c.ClientDataSet8.FieldByName("KodIzd").AsInteger(), 2);
    EXPECT_TRUE(c.ClientDataSet9.IsEmpty());
    EXPECT_TRUE(c.ClientDataSet7.IsEmpty());

    ASSERT_TRUE(Locate(c.ClientDataSet8, "KodIzd", 8));
    EXPECT_EQ(c.ClientDataSet9.RecordCount(), 3);
    EXPECT_EQ(c.ClientDataSet9.FieldByName("KodDet").AsInteger(), 1);
    // Detail 1 has one rule, detail 3 three.
    EXPECT_EQ(c.ClientDataSet7.RecordCount(), 1);
    ASSERT_TRUE(Locate(c.ClientDataSet9, "KodDet", 3));
    EXPECT_EQ(c.ClientDataSet7.RecordCount(), 3);

    // Time norms follow the operations table, which starts on operation 1.
    EXPECT_EQ(c.ClientDataSet16.RecordCount(), 3);
    ASSERT_TRUE(Locate(c.ClientDataSet15, "KeyOp", 3));
    EXPECT_TRUE(c.ClientDataSet16.IsEmpty());
}

// A composition rule applies to a product whose main size d lies in
// MinR <= d < MaxR; the handlers select the rules with a filter built from
// the size and the part code.
TEST(Catalogue, CompositionRuleAppliesFromMinRUpToButNotIncludingMaxR) {
    struct Case { double d; int kodDet; std::vector<int> rules; };
    const Case cases[] = {
        {500, 2, {3}},      // the rule 500..1600 applies at 500
        {499, 2, {2}},
        {1600, 2, {}},      // ... and not at 1600
        {1599.5, 2, {3}},
        {80, 1, {1}},
        {79, 1, {}},
        {400, 3, {5}},
        {399, 3, {4}},
        {800, 3, {6}},
        {0.5, 3, {}},
    };
    Catalogue c;
    ASSERT_TRUE(Locate(c.ClientDataSet8, "KodIzd", 8));
    for (const Case& k : cases) {
        SCOPED_TRACE("d=" + store::FloatToStr(k.d) + " KodDet=" + std::to_string(k.kodDet));
        ASSERT_TRUE(Locate(c.ClientDataSet9, "KodDet", k.kodDet));
        Table& rules = c.ClientDataSet7;
        rules.SetFilter("");
        rules.SetFilter("MinR <=" + store::FloatToStr(k.d) + "and MaxR >" + store::FloatToStr(k.d) +
                        "and KodDet=" + store::FloatToStr(k.kodDet));
        rules.SetFiltered(true);
        std::vector<int> got;
        for (; !rules.Eof(); rules.Next()) got.push_back(static_cast<int>(rules.FieldByName("KodSost").AsInteger()));
        EXPECT_EQ(got, k.rules);
        rules.SetFiltered(false);
    }
}

TEST(Catalogue, ProductRowsCarryTheCodesOfTheirTreeNodes) {
    // Up to 20 the built-in product names agree with the tree; from 21 on they
    // are one position below it.
    const std::map<int, std::string> sameName = {
        {5, "Врезка"}, {8, "Дефлектор"}, {9, "Дроссель-клапан"}, {10, "Заглушка"},
        {16, "Отвод"}, {15, "Ниппель"}};
    Catalogue c;
    for (const auto& [code, name] : sameName) {
        ASSERT_TRUE(Locate(c.ClientDataSet8, "KodIzd", code));
        EXPECT_EQ(c.ClientDataSet8.FieldByName("NameIzd").AsString(), name);
        EXPECT_EQ(store::ProductTree()[code].caption, name);
    }
    ASSERT_TRUE(Locate(c.ClientDataSet8, "KodIzd", 21));
    EXPECT_EQ(c.ClientDataSet8.FieldByName("NameIzd").AsString(), "Тройник");
    EXPECT_STREQ(store::ProductTree()[21].caption, "Решотка");
    EXPECT_STREQ(store::ProductTree()[22].caption, "Тройник");
}

} // namespace
