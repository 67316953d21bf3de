// A data folder and the shipped catalogue: a new folder is filled with the
// catalogue files it lacks and nothing it holds is replaced; the tables are
// loaded from the folder, from the catalogue or from their built-in rows;
// `ozmira-tables init --catalogue` and ozmira-calc on an empty folder.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/shipped.h"
#include "store/startup.h"
#include "tests/shipped/run.h"

namespace {

const std::string kShipped = OZMIRA_SHIPPED_DIR;

std::string FileOf(int number) { return store::SpecOf(number).file; }

// Linear search that sorts table numbers into two groups: those whose expected content is a
// catalogue file and those expected to hold their built-in rows.
bool Ships(int number) {
    for (int n : store::ShippedTableNumbers())
        if (n == number) return true;
    return false;
}

TEST(PrepareDataFolder, CopiesEveryCatalogueFileIntoAnEmptyFolder) {
    TempDir dir;
    // The returned list names the files copied by this call, so its length can be checked against
    // the catalogue here and must be zero on the repeat below.
    const std::vector<std::string> copied = store::PrepareDataFolder(dir.path(), kShipped);
    EXPECT_EQ(copied.size(), store::ShippedTableNumbers().size());
    for (int number : store::ShippedTableNumbers()) {
        SCOPED_TRACE(FileOf(number));
        EXPECT_EQ(ReadWhole(dir / FileOf(number)), ReadWhole(kShipped + "/" + FileOf(number)));
    }
    // Only the table files: no temporary file is left behind.
    EXPECT_EQ(dir.Names().size(), store::ShippedTableNumbers().size());
    // A second time there is nothing to copy.
    EXPECT_TRUE(store::PrepareDataFolder(dir.path(), kShipped).empty());
}

// On a case-sensitive file system PROFIL.CDS and profil.cds could exist side by side, so the copy
// has to look for a held file without regard to capitals.
TEST(PrepareDataFolder, NeverReplacesAFileTheFolderHoldsWhateverItsCapitals) {
    TempDir dir;
    { std::ofstream(dir / "PROFIL.CDS") << "the workshop's own prices"; }
    { std::ofstream(dir / "material.cds") << "the workshop's own materials"; }
    const std::vector<std::string> copied = store::PrepareDataFolder(dir.path(), kShipped);
    // Two of the catalogue's files are already held under other capitals, hence two fewer copies.
    EXPECT_EQ(copied.size(), store::ShippedTableNumbers().size() - 2);
    EXPECT_EQ(ReadWhole(dir / "PROFIL.CDS"), "the workshop's own prices");
    EXPECT_EQ(ReadWhole(dir / "material.cds"), "the workshop's own materials");
    // A lower-case twin would leave two files for one table, even with the workshop's own file
    // untouched.
    EXPECT_EQ(dir.Names().count("profil.cds"), 0u);
}

TEST(PrepareDataFolder, AFolderThatCannotBeWrittenIsAnError) {
    EXPECT_THROW(store::PrepareDataFolder("/nonexistent/ozmira-folder", kShipped), store::Error);
}

TEST(LoadStartupTables, MissingFilesComeFromTheCatalogueOrKeepTheirBuiltInRows) {
    TempDir dir;
    // The folder holds only its orders; everything else is missing.
    {
        // A separate catalogue object writes the orders file and goes out of scope, so what db
        // sees later can only have come from disk.
        store::Catalogue own;
        own.SetDataDir(dir.path());
        own.ClientDataSet2.Insert();
        own.ClientDataSet2.FieldByName("NZakaza").SetAsFloat(7);
        own.ClientDataSet2.FieldByName("Firma").SetAsString("Вентмонтаж");
        own.ClientDataSet2.Post();
        own.Save(2);
    }
    store::Catalogue db;
    db.SetDataDir(dir.path());
    store::LoadStartupTables(db, store::StartupLoad::ReadOnly(kShipped));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"ZakazOpen.cds"}); // nothing written

    for (int number : store::StartupLoadOrder()) {
        SCOPED_TRACE(FileOf(number));
        store::Table& t = db.ByNumber(number);
        ASSERT_TRUE(t.Active());
        // The row count below must cover the whole table, so the filter is lifted for the
        // comparison and put back afterwards.
        const bool filtered = t.Filtered();
        t.SetFiltered(false);
        std::vector<uint8_t> expected;
        // Table 2 is the one the folder holds: its single row shows that the folder's file won
        // over the other sources.
        if (number == 2) {
            EXPECT_EQ(t.RecordCount(), 1);
        } else if (Ships(number)) {
            store::Table shipped("shipped");
            shipped.LoadFromFile(kShipped + "/" + FileOf(number));
            // Both sides are loaded and then saved again, so the comparison is between table
            // contents in one common written form.
            EXPECT_EQ(t.SaveToPacket(), shipped.SaveToPacket());
        } else {
            const std::vector<uint8_t> packet = store::BuiltInPacket(number);
            store::Table builtIn("built-in");
            // The table bytes start at offset 4 of the built-in packet. The length has to shrink
            // by the same 4, or the load would run past the end.
            builtIn.LoadFromPacket(packet.data() + 4, packet.size() - 4, "built-in");
            EXPECT_EQ(t.SaveToPacket(), builtIn.SaveToPacket());
        }
        t.SetFiltered(filtered);
    }
}

TEST(LoadStartupTables, AFolderThatDoesNotExistIsCannotOpenFile) {
    store::Catalogue db;
    db.SetDataDir("/nonexistent/ozmira-folder");
    try {
        store::LoadStartupTables(db, store::StartupLoad::ReadOnly(kShipped));
        // FAIL leaves the test at once. Without it a load that raised no error would pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const store::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file \"/nonexistent/ozmira-folder\". No such file or directory");
    }
}

TEST(TablesToolInitCatalogue, WritesTheCatalogueAndTheOtherTablesAndLeavesExistingFiles) {
    TempDir dir;
    { std::ofstream(dir / "Izdeliya.cds") << "kept"; }
    { std::ofstream(dir / "ZAKAZ.cds") << "kept too"; }
    const ProgramRun r = RunProgram(OZMIRA_TABLES_TOOL, {"init", "--catalogue", dir.path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadWhole(dir / "Izdeliya.cds"), "kept");
    EXPECT_EQ(ReadWhole(dir / "ZAKAZ.cds"), "kept too");
    // The two files put there beforehand count towards the total, so ZAKAZ.cds must have been
    // recognised as a table's file despite its capitals.
    EXPECT_EQ(dir.Names().size(), store::TableSpecs().size());
    for (int number : store::ShippedTableNumbers()) {
        // Table 8's file is the one holding "kept", so it differs from the catalogue on purpose.
        // Table 1 is left out of the later loop for the same reason.
        if (number == 8) continue;
        SCOPED_TRACE(FileOf(number));
        EXPECT_EQ(ReadWhole(dir / FileOf(number)), ReadWhole(kShipped + "/" + FileOf(number)));
    }
    // The tables the catalogue does not ship hold their built-in rows.
    TempDir plain;
    // Without --catalogue the tool writes built-in rows only, which makes this folder the
    // reference for the tables not shipped.
    ASSERT_EQ(RunProgram(OZMIRA_TABLES_TOOL, {"init", plain.path()}).status, 0);
    for (const store::TableSpec& s : store::TableSpecs()) {
        if (Ships(s.number) || s.number == 1) continue;
        SCOPED_TRACE(s.file);
        EXPECT_EQ(ReadWhole(dir / s.file), ReadWhole(plain / s.file));
    }
}

TEST(TablesToolInitCatalogue, WithoutAFolderIsAWrongCommandLine) {
    const ProgramRun r = RunProgram(OZMIRA_TABLES_TOOL, {"init", "--catalogue"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: ozmira-tables"), std::string::npos);
}

TEST(CalcToolOnAnEmptyFolder, PricesFromTheCatalogueAndWritesNothing) {
    TempDir dir;
    // The spiral duct's rolled strip and the flange's parts are in the catalogue only.
    for (const char* node : {"3", "37"}) {
        SCOPED_TRACE(node);
        const ProgramRun r = RunProgram(OZMIRA_CALC_TOOL, {node, "--data", dir.path(), "--d", "500", "--quote"});
        ASSERT_EQ(r.status, 0) << r.err;
        // An absent price comes back as "", on which std::stod throws, so a missing key fails the
        // test too.
        EXPECT_GT(std::stod(JsonText(r.out, "Stoimost")), 0);
    }
    EXPECT_TRUE(dir.Names().empty());
    // With the built-in rows alone they would price at nothing.
    TempDir plain;
    ASSERT_EQ(RunProgram(OZMIRA_TABLES_TOOL, {"init", plain.path()}).status, 0);
    const ProgramRun r = RunProgram(OZMIRA_CALC_TOOL, {"37", "--data", plain.path(), "--d", "500", "--quote"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Compared as text: the run succeeds and prints a zero price with four decimals, so missing
    // parts are not an error.
    EXPECT_EQ(JsonText(r.out, "Stoimost"), "0.0000");
}

} // namespace
