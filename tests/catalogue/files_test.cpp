// Table files of the catalogue in a real folder: names found without regard to
// case, loading and saving through the catalogue, and a write-read round trip
// of every table.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "expected.h"
#include "tests/common/temp_dir.h"

namespace {

using store::Catalogue;
using store::Table;

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(ResolveDataFile, FindsAnExistingFileWhateverItsCase) {
    TempDir dir;
    for (const char* name : {"zakazOpen.cds", "Norma.cds", "zakaz.cds", "TIMEOP.CDS", "Проба.cds"})
        dir.Write(name, {1});
    struct Case { const char* asked; const char* found; };
    const Case cases[] = {
        {"ZakazOpen.cds", "zakazOpen.cds"},
        {"zakazopen.CDS", "zakazOpen.cds"},
        {"norma.cds", "Norma.cds"},
        {"Norma.cds", "Norma.cds"},
        {"Zakaz.cds", "zakaz.cds"},
        {"timeOp.cds", "TIMEOP.CDS"},
        {"пРОБА.CDS", "Проба.cds"},
        // nothing of that name in any case: the name as given
        {"material.cds", "material.cds"},
        {"zakaz.cd", "zakaz.cd"},
        {"zakaz.cdsx", "zakaz.cdsx"},
    };
    for (const Case& k : cases) {
        const std::string path = store::ResolveDataFile(dir.path(), k.asked);
        EXPECT_EQ(FileName(path), k.found) << k.asked;
        EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(dir.path())) << k.asked;
    }
}

TEST(ResolveDataFile, OneFileForEverySpellingAndFoldersSkipped) {
    TempDir dir;
    dir.Write("zakaz.cds", {2});
    dir.Write("Zakaz.cds", {1});
    std::filesystem::create_directory(dir / "MATERIAL.cds");
    // Two files whose names differ only in case (one copied in from
    // elsewhere): every spelling names the same one, the first in name order,
    // so that what is saved as "Zakaz.cds" is what is loaded as "zakaz.cds".
    for (const char* asked : {"Zakaz.cds", "zakaz.cds", "ZAKAZ.cds"})
        EXPECT_EQ(FileName(store::ResolveDataFile(dir.path(), asked)), "Zakaz.cds") << asked;
    // A folder is not a table file.
    EXPECT_EQ(FileName(store::ResolveDataFile(dir.path(), "material.cds")), "material.cds");
}

TEST(ResolveDataFile, MissingFolderGivesTheNameAsGiven) {
    TempDir dir;
    const std::string missing = dir / "nowhere";
    EXPECT_EQ(store::ResolveDataFile(missing, "zakaz.cds"), (std::filesystem::path(missing) / "zakaz.cds").string());
}

// The orders table is saved as "zakazOpen.cds" and loaded as "ZakazOpen.cds";
// the consumption records are saved as "Norma.cds" and loaded as "norma.cds";
// the order lines are saved both as "zakaz.cds" and "Zakaz.cds". Each pair is
// one file on a case-sensitive file system too.
TEST(CatalogueFiles, SavedUnderOneCaseIsLoadedUnderAnother) {
    struct Case { int table; const char* firstSave; const char* secondSave; const char* keyField; };
    const Case cases[] = {
        {2, "zakazOpen.cds", "ZakazOpen.cds", "NZakaza"},
        {5, "Norma.cds", "norma.cds", "KodZapisi"},
        {1, "zakaz.cds", "Zakaz.cds", "NZap"},
        {1, "Zakaz.cds", "zakaz.cds", "NZap"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.firstSave);
        TempDir dir;
        {
            Catalogue c;
            c.SetDataDir(dir.path());
            Table& t = c.ByNumber(k.table);
            t.Insert();
            t.FieldByName(k.keyField).SetAsFloat(41);
            c.Save(k.table, k.firstSave);
            EXPECT_EQ(dir.Names(), std::set<std::string>{k.firstSave});

            t.Insert();
            t.FieldByName(k.keyField).SetAsFloat(42);
            c.Save(k.table, k.secondSave);
            // The second save went into the existing file.
            EXPECT_EQ(dir.Names(), std::set<std::string>{k.firstSave});
        }
        Catalogue d;
        d.SetDataDir(dir.path());
        d.Load(k.table); // under the catalogue's own file name
        Table& t = d.ByNumber(k.table);
        std::set<double> keys;
        for (t.First(); !t.Eof(); t.Next())
            if (!t.FieldByName(k.keyField).IsNull()) keys.insert(t.FieldByName(k.keyField).AsFloat());
        EXPECT_EQ(keys, (std::set<double>{41, 42}));
    }
}

// A folder that holds "zakaz.cds" and also a "Zakaz.cds" copied in from
// elsewhere: the save under one spelling and the next start's load under the
// other meet in the same file, so the saved line is found again.
TEST(CatalogueFiles, TwoSpellingsInOneFolderStillMeetInOneFile) {
    TempDir dir;
    {
        Catalogue c;
        c.SetDataDir(dir.path());
        c.Save(1, "zakaz.cds");
        std::filesystem::copy_file(dir / "zakaz.cds", dir / "Zakaz.cds");
        Table& t = c.ByNumber(1);
        t.Insert();
        t.FieldByName("NZap").SetAsFloat(7);
        t.Insert();
        t.FieldByName("NZap").SetAsFloat(8);
        c.Save(1, "Zakaz.cds");
    }
    Catalogue d;
    d.SetDataDir(dir.path());
    d.Load(1);
    Table& t = d.ByNumber(1);
    std::set<double> keys;
    for (t.First(); !t.Eof(); t.Next()) keys.insert(t.FieldByName("NZap").AsFloat());
    EXPECT_EQ(keys, (std::set<double>{7, 8}));
}

TEST(CatalogueFiles, SaveWithoutANameUsesTheTablesFileName) {
    TempDir dir;
    Catalogue c;
    c.SetDataDir(dir.path());
    EXPECT_EQ(c.DataDir(), dir.path());
    std::set<std::string> names;
    for (const auto& entry : store::TableSpecs()) {
        c.Save(entry.number);
        names.insert(entry.file);
    }
    EXPECT_EQ(dir.Names(), names);
}

TEST(CatalogueFiles, LoadOfAMissingFileFailsAndClosesTheTable) {
    TempDir dir;
    Catalogue c;
    c.SetDataDir(dir.path());
    EXPECT_THROW(c.Load(3), store::Error);
    EXPECT_FALSE(c.ClientDataSet3.Active());
    // The other tables keep their built-in rows.
    EXPECT_EQ(c.ClientDataSet4.RecordCount(), 4);
}

TEST(CatalogueFiles, LoadedFileReplacesTheBuiltInRowsAndKeepsLinksAndOrder) {
    TempDir dir;
    {
        Catalogue c;
        c.SetDataDir(dir.path());
        // Two more parts for product 8, inserted out of key order; the link
        // value comes from the product that is current.
        for (c.ClientDataSet8.First(); !c.ClientDataSet8.Eof(); c.ClientDataSet8.Next())
            if (c.ClientDataSet8.FieldByName("KodIzd").AsInteger() == 8) break;
        for (double kod : {9.0, 5.0}) {
            c.ClientDataSet9.Insert();
            c.ClientDataSet9.FieldByName("KodDet").SetAsFloat(kod);
            c.ClientDataSet9.FieldByName("NameDet").SetAsString("Деталь");
        }
        c.Save(9);
    }
    Catalogue c;
    c.SetDataDir(dir.path());
    c.Load(9);
    EXPECT_EQ(c.ClientDataSet9.IndexFieldNames(), "KodIzd");
    EXPECT_EQ(c.ClientDataSet9.Master(), &c.ClientDataSet8);
    EXPECT_TRUE(c.ClientDataSet9.IsEmpty()); // products stand on product 2
    for (c.ClientDataSet8.First(); !c.ClientDataSet8.Eof(); c.ClientDataSet8.Next())
        if (c.ClientDataSet8.FieldByName("KodIzd").AsInteger() == 8) break;
    std::set<int> parts;
    for (Table& t = c.ClientDataSet9; !t.Eof(); t.Next()) {
        EXPECT_EQ(t.FieldByName("KodIzd").AsInteger(), 8);
        parts.insert(static_cast<int>(t.FieldByName("KodDet").AsInteger()));
    }
    EXPECT_EQ(parts, (std::set<int>{1, 2, 3, 5, 9}));
}

// Every table of the catalogue is written to a file and read back unchanged:
// fields, key, locale, every value and every null flag, in stored order. The
// file written is byte for byte the built-in packet.
class RoundTrip : public ::testing::TestWithParam<expected::Table> {};

TEST_P(RoundTrip, WriteThenReadGivesTheSameTable) {
    const auto& e = GetParam();
    TempDir dir;
    const std::vector<uint8_t> packet = store::BuiltInPacket(e.number);
    Table a(e.component);
    a.LoadFromPacket(packet.data() + 4, packet.size() - 4, "built-in");
    a.SaveToFile(dir / e.file);
    EXPECT_EQ(dir.Read(e.file), std::vector<uint8_t>(packet.begin() + 4, packet.end()));

    Table b(e.component);
    b.LoadFromFile(dir / e.file);
    ASSERT_EQ(b.Fields().size(), a.Fields().size());
    for (size_t i = 0; i < a.Fields().size(); ++i) {
        EXPECT_EQ(b.Fields()[i].name, a.Fields()[i].name);
        EXPECT_EQ(b.Fields()[i].type, a.Fields()[i].type);
        EXPECT_EQ(b.Fields()[i].width, a.Fields()[i].width);
    }
    EXPECT_EQ(b.HasPrimaryKey(), e.storedKey);
    EXPECT_EQ(b.Lcid(), e.lcid);
    ASSERT_EQ(b.RecordCount(), static_cast<int>(e.rows.size()));
    for (int r = 0; r < b.RecordCount(); ++r) {
        for (int f = 0; f < static_cast<int>(e.fields.size()); ++f) {
            const store::Cell& x = a.CellAt(r, f);
            const store::Cell& y = b.CellAt(r, f);
            SCOPED_TRACE("row " + std::to_string(r) + " field " + e.fields[f].name);
            EXPECT_EQ(y.nullFlag, x.nullFlag);
            EXPECT_EQ(b.TextAt(r, f), a.TextAt(r, f));
            EXPECT_EQ(b.TextAt(r, f), e.rows[r][f] ? e.rows[r][f] : "");
            if (!y.isNull() && e.fields[f].type != store::FieldType::String) {
                EXPECT_EQ(y.num, x.num);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTables, RoundTrip, ::testing::ValuesIn(expected::Tables()),
                         [](const auto& info) { return std::string(info.param.component); });

TEST(BuiltInNullFlags, SurviveLoadingIntoTheCatalogue) {
    Catalogue c;
    // Material 4 (row 3 in KodMat order): UdVes null with flag 1.
    EXPECT_EQ(c.ClientDataSet3.CellAt(3, 3).nullFlag, 1);
    EXPECT_EQ(c.ClientDataSet3.CellAt(3, 2).nullFlag, 0);
    // Operation 3: Opesanie and Izm null with flag 2.
    EXPECT_EQ(c.ClientDataSet15.CellAt(2, 2).nullFlag, 2);
    EXPECT_EQ(c.ClientDataSet15.CellAt(2, 3).nullFlag, 2);
    EXPECT_EQ(c.ClientDataSet15.CellAt(2, 1).nullFlag, 0);
}

} // namespace
