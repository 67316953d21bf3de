// ozmira-tables run as a process on temporary folders.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/datafolder.h"
#include "store/table.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file, so a test that
// must tell them apart also needs fs::exists or a non-empty expected text.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode keeps line ends and zero bytes as given, and an existing file is replaced. The
// stream closes on return, so the tool started next sees the whole content.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Inside single quotes the shell takes each character literally except the quote itself, so that
// one closes the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'. An empty
// string becomes '' and still reaches the tool as an argument.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

// status holds the exit code, or 128 plus the signal number when the process was killed; -1 means
// that no run has filled it in.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool with the given arguments, capturing its output streams.
ToolRun Tool(const std::vector<std::string>& args) {
    // The captured streams go to a folder of their own, so they do not show up in the folder
    // listings that the tests compare.
    TempDir io;
    std::string cmd = Quote(OZMIRA_TABLES_TOOL);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(io / "out") + " 2>" + Quote(io / "err");
    const int raw = std::system(cmd.c_str());
    ToolRun r;
    // std::system returns a wait status, not the exit code, so it has to be unpacked. An exit with
    // 2 gives 2, and an end by signal 11 gives 139, which cannot pass for the tool's own 0, 1 or
    // 2.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    r.out = ReadText(io / "out");
    r.err = ReadText(io / "err");
    return r;
}

// Each line, the last one included, gets a line feed, so a dump compared with this must end in one
// too.
std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(TablesToolInit, WritesEveryTableUnderItsFileName) {
    TempDir dir;
    const std::string target = dir / "data"; // created by the tool
    const ToolRun r = Tool({"init", target});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::set<std::string> want, got;
    for (const auto& entry : store::TableSpecs()) want.insert(entry.file);
    for (const auto& e : fs::directory_iterator(target)) got.insert(e.path().filename().string());
    EXPECT_EQ(got, want);
    // The sets above both follow TableSpecs, so a changed name there would go unnoticed; this line
    // pins one name and its capitals literally.
    EXPECT_TRUE(got.count("ITR.cds"));
    // Each file is the table's built-in packet.
    for (const auto& entry : store::TableSpecs()) {
        // The file is the packet without its first four bytes, so the comparison starts at offset
        // 4.
        const std::vector<uint8_t> packet = store::BuiltInPacket(entry.number);
        EXPECT_EQ(ReadText(target + "/" + entry.file), std::string(packet.begin() + 4, packet.end())) << entry.file;
    }
}

// The existing file must be overwritten under its own spelling. A second file differing only in
// capitals would leave two candidates for one table. The check needs a file system that tells
// capitals apart.
TEST(TablesToolInit, ReusesFilesThatDifferOnlyInCase) {
    TempDir dir;
    WriteBytes(dir / "ZAKAZOPEN.CDS", "old");
    const ToolRun r = Tool({"init", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "ZAKAZOPEN.CDS"));
    EXPECT_FALSE(fs::exists(dir / "ZakazOpen.cds"));
    // The three bytes of "old" have given way to a whole table file of 161 bytes.
    EXPECT_EQ(ReadText(dir / "ZAKAZOPEN.CDS").size(), 161u);
}

// init then dump on a fresh folder: the exact CSV of the built-in tables.
TEST(TablesToolDump, PrintsTheBuiltInTablesAsCsv) {
    struct Case { const char* file; std::vector<std::string> lines; };
    // A table without rows prints its header line alone. norma.cds is not such a table: it holds
    // one row of seven empty cells, printed as six semicolons.
    const Case cases[] = {
        {"zakaz.cds", {"NZap;Nzakaza;KodIzd;IzdName;EdIzm;CenaMat1Ed;CenaWork1ed;Stoimost;KolEd"}},
        {"ZakazOpen.cds", {"NZakaza;Firma;Dta"}},
        {"material.cds",
         {"KodMat;MatName;EdIzm;UdVes", "1;Лист;кв.м;7,85", "2;Шина;пог.м;7,85", "3;Уголок;шт.;7,85",
          "4;Герметик;г;", "5;Полоса;пог.м;7,85", "6;RG;комплект;", "7;Заклепка;шт.;", "8;RO;пог.м;",
          "9;Клей БФ;г;", "10;Профиль угловой;пог.м;7,85", "11;Болт;шт.;", "12;Лист перфор.;кв.м;7,85",
          "13;Вентибаттс;куб.м;", "14;Флизелин;кв.м;", "15;Лента рулон.;кв.м;7,85"}},
        {"profil.cds",
         {"KodProf;Profile;KodMat;Cena;Ves", "1;0,55;1;500;", "2;0,7;1;600;", "3;1,0;1;700;",
          "4;1,2;1;800;"}},
        {"norma.cds", {"KodZapisi;NZakaza;KodIzd;KodMat;KodProf;S;Norma", ";;;;;;"}},
        {"Detali.cds", {"KodDet;KodIzd;NameDet", "1;8;Заслонка", "2;8;Поворотный мех.", "3;8;Заклепка"}},
        {"operacion.cds",
         {"KeyOp;Name;Opesanie;Izm", "1;Заготовительная;Резка листа на г/ножницах;s",
          "2;Гибка;Гибка на гибочном станке;L", "3;Слесарная;;"}},
        {"timeOp.cds",
         {"KeyTime;KeyOp;MinR;MaxR;1;2", "1;1;0;0,5;0,0034;0,0038", "2;1;0,5;1;0,0054;0,0063",
          "3;1;1;2;0,0056;0,0086", "4;2;0;0,5;0,0056;0,0083", "5;2;0,5;1;0,008;0,011",
          "6;2;1;2;0,013;0,015"}},
        {"SostavWorke.cds", {"Nomer;Family;FirstName;MidlName"}},
        {"Zarplata.cds", {"KodZp;Nomer;NZap;Kol;Dta"}},
        {"ITR.cds", {"TabNITR;LastName;FirstName;MidlName;Oklad"}},
        {"tproc.cds", {"Key;KeyIzd;KeyDet;KeyOp;Kol"}},
    };
    TempDir dir;
    ASSERT_EQ(Tool({"init", dir.path()}).status, 0);
    for (const Case& k : cases) {
        const ToolRun r = Tool({"dump", dir / k.file});
        EXPECT_EQ(r.status, 0) << k.file << ": " << r.err;
        EXPECT_EQ(r.err, "") << k.file;
        EXPECT_EQ(r.out, Lines(k.lines)) << k.file;
    }
}

// Only the row count and both end rows are pinned here. The count cannot be read off the keys:
// Izdeliya.cds runs from 2 to 26 but has 23 rows. One more line is expected for the header, which
// makes lines[1] the first row.
TEST(TablesToolDump, LongTablesHaveOneLinePerRowInStoredOrder) {
    struct Case { const char* file; size_t rows; const char* first; const char* last; };
    const Case cases[] = {
        {"SostavIzd.cds", 34, "1;3;1;1;80;1600;", "34;36;9;1;1250;1600;"},
        {"Izdeliya.cds", 23, "2;Воздуховод прямошовный;кв.м", "26;Шумоглушитель;шт."},
    };
    TempDir dir;
    ASSERT_EQ(Tool({"init", dir.path()}).status, 0);
    for (const Case& k : cases) {
        const ToolRun r = Tool({"dump", dir / k.file});
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> lines;
        std::istringstream in(r.out);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        ASSERT_EQ(lines.size(), k.rows + 1) << k.file;
        EXPECT_EQ(lines[1], k.first);
        EXPECT_EQ(lines.back(), k.last);
    }
}

// A table written by the program with quotes, separators and line breaks in
// its texts, a date, money and a stored key that is not the file's row order.
TEST(TablesToolDump, QuotesOnlyWhereNeededAndKeepsTheStoredOrder) {
    TempDir dir;
    const std::string path = dir / "odd.cds";
    {
        store::Table t("odd");
        t.CreateDataSet({{"Kod", store::FieldType::Float, 0},
                         {"Name", store::FieldType::String, 30},
                         {"Day", store::FieldType::Date, 0},
                         {"Price", store::FieldType::Money, 0}});
        t.SetPrimaryKey(true);
        t.SetIndexFieldNames("Name"); // written in name order, not key order
        struct Row { double kod; const char* name; int y, m, d; double price; };
        const Row rows[] = {
            {1, "b;c", 2024, 3, 15, 836.7714},
            {2, "\"Вент\" ООО", 1999, 12, 31, 0.5},
            {3, "a\nb", 2001, 1, 2, 100},
            {4, "Алмаз", 0, 0, 0, 0},
        };
        for (const Row& r : rows) {
            t.Insert();
            t.FieldByName("Kod").SetAsFloat(r.kod);
            t.FieldByName("Name").SetAsString(r.name);
            // The last row has year 0, so its Day and Price are never set and must be dumped as
            // empty cells, not as a zero date or 0.
            if (r.y) {
                t.FieldByName("Day").SetAsDateTime(store::DayNumber(r.y, r.m, r.d));
                t.FieldByName("Price").SetAsFloat(r.price);
            }
        }
        t.MergeChangeLog();
        t.SaveToFile(path);
    }
    const ToolRun r = Tool({"dump", path});
    EXPECT_EQ(r.status, 0) << r.err;
    // Name order puts the keys in the order 2, 3, 1, 4. Cells with a quote, a separator or a line
    // break are quoted, and the one with the line break spreads its row over two lines of output.
    // Алмаз needs no quotes and gets none.
    EXPECT_EQ(r.out, Lines({"Kod;Name;Day;Price",
                            "2;\"\"\"Вент\"\" ООО\";31.12.1999;0,5",
                            "3;\"a\nb\";02.01.2001;100",
                            "1;\"b;c\";15.03.2024;836,7714",
                            "4;Алмаз;;"}));
}

TEST(TablesToolDump, AFileItCannotReadIsExitStatusOneWithAMessage) {
    TempDir dir;
    const std::vector<uint8_t> good = store::BuiltInPacket(3);
    const std::string packet(good.begin() + 4, good.end());
    struct Case { const char* name; std::string bytes; bool create; };
    // The damaged files are cut from one good packet at different depths: a changed start, half
    // the data, 20 bytes, and all but the last byte. create separates a missing file from an empty
    // one, since both have no bytes here.
    const Case cases[] = {
        {"missing.cds", "", false},
        {"empty.cds", "", true},
        {"signature.cds", "\x96\x19\xE0\xBC" + packet.substr(4), true},
        {"half.cds", packet.substr(0, packet.size() / 2), true},
        {"header.cds", packet.substr(0, 20), true},
        {"lastbyte.cds", packet.substr(0, packet.size() - 1), true},
        {"text.cds", "KodMat;MatName\n1;Лист\n", true},
    };
    for (const Case& k : cases) {
        const std::string path = dir / k.name;
        if (k.create) WriteBytes(path, k.bytes);
        const ToolRun r = Tool({"dump", path});
        EXPECT_EQ(r.status, 1) << k.name << ": " << r.err;
        EXPECT_NE(r.err.find(path), std::string::npos) << k.name << ": " << r.err;
        // Nothing may reach standard output before the file proves readable; otherwise a script
        // could take part of a table for a whole one.
        EXPECT_EQ(r.out, "") << k.name;
    }
    // A folder is not a table file either.
    const ToolRun r = Tool({"dump", dir.path()});
    EXPECT_EQ(r.status, 1) << r.err;
}

// Status 2 means that the command line itself is wrong, while 1 means that the command was
// understood but failed on its files. An empty path counts as the first kind.
TEST(TablesTool, WrongCommandLinesAreExitStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"list"},
        {"dump"},
        {"init"},
        {"dump", "a.cds", "b.cds"},
        {"init", "x", "y"},
        {"dump", ""},
    };
    for (const auto& args : cases) {
        const ToolRun r = Tool(args);
        std::string shown;
        // The brackets make an empty argument visible in a failure message: dump with an empty
        // path shows as [dump][].
        for (const auto& a : args) shown += "[" + a + "]";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_NE(r.err.find("usage: ozmira-tables"), std::string::npos) << shown;
        EXPECT_EQ(r.out, "") << shown;
    }
}

TEST(TablesTool, InitIntoAPlaceThatIsNotAFolderIsExitStatusOne) {
    TempDir dir;
    WriteBytes(dir / "file", "x");
    // The target exists as a plain file, so no folder can be made there; the message must name the
    // path.
    const ToolRun r = Tool({"init", dir / "file"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(dir / "file"), std::string::npos) << r.err;
}

} // namespace

namespace {

TEST(TablesToolInit, RefusedWhileAProgramWorksOnTheFolder) {
    TempDir dir;
    WriteBytes(dir / "Zakaz.cds", "the orders of a running program");
    {
        // The test process holds the lock while the tool runs as a second process, which is the
        // situation of a program working on the folder. The lock ends with this block, before the
        // last init.
        store::DataFolderLock running(dir.path());
        const ToolRun r = Tool({"init", dir.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(dir.path()), std::string::npos) << r.err;
        EXPECT_EQ(ReadText(dir / "Zakaz.cds"), "the orders of a running program");
        // The refused init has added no table; the lock file in the list belongs to the holder.
        EXPECT_EQ(dir.Names(), (std::set<std::string>{"Zakaz.cds", store::kLockFileName}));
    }
    // Once the program has gone, the folder is free again.
    EXPECT_EQ(Tool({"init", dir.path()}).status, 0);
}

} // namespace

// ---- import: the reverse of dump ------------------------------------------------

namespace {

// A dump loads back to the same table; a file written by import comes back
// byte for byte. (The built-in files mark some empty cells with the other of
// the two null flags, which a CSV cannot tell apart; their values still
// round-trip.)
TEST(TablesToolImport, DumpThenImportGivesTheSameTableForEveryTable) {
    // The data goes from the built-in file to CSV, to once, to CSV again and to twice. The file
    // name stays the same in each folder because import takes the table's layout from the target's
    // name. Bytes are compared between once and twice, both written by import, and the built-in
    // file is compared through its dump alone.
    TempDir from, once, twice, csv;
    ASSERT_EQ(Tool({"init", from.path()}).status, 0);
    for (const auto& entry : store::TableSpecs()) {
        const ToolRun dump = Tool({"dump", from / entry.file});
        ASSERT_EQ(dump.status, 0) << dump.err;
        WriteBytes(csv / entry.file, dump.out);
        const ToolRun imp = Tool({"import", csv / entry.file, once / entry.file});
        ASSERT_EQ(imp.status, 0) << entry.file << ": " << imp.err;
        const ToolRun again = Tool({"dump", once / entry.file});
        EXPECT_EQ(again.out, dump.out) << entry.file;
        WriteBytes(csv / entry.file, again.out);
        ASSERT_EQ(Tool({"import", csv / entry.file, twice / entry.file}).status, 0);
        EXPECT_EQ(ReadText(twice / entry.file), ReadText(once / entry.file)) << entry.file;
    }
}

TEST(TablesToolImport, EditedRowsAreLoadedBackInTheirOrder) {
    TempDir dir;
    // Key 7 stands before key 2 to show that import keeps the order of the lines and does not sort
    // by key. The second row also carries a quoted cell and an empty last one.
    WriteBytes(dir / "prices.csv",
               "KodProf;Profile;KodMat;Cena;Ves\n"
               "7;1,5;1;1250,5;11,78\n"
               "2;\"a;b \"\"c\"\"\";1;600;\n");
    const ToolRun imp = Tool({"import", dir / "prices.csv", dir / "profil.cds"});
    ASSERT_EQ(imp.status, 0) << imp.err;
    const ToolRun dump = Tool({"dump", dir / "profil.cds"});
    EXPECT_EQ(dump.out, Lines({"KodProf;Profile;KodMat;Cena;Ves", "7;1,5;1;1250,5;11,78",
                               "2;\"a;b \"\"c\"\"\";1;600;"}));
}

TEST(TablesToolImport, ARowThatDoesNotFitIsRefusedNamingLineAndFieldAndTheFileStays) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> inMessage;
    };
    const std::string head = "KodMat;MatName;EdIzm;UdVes\n";
    const Case cases[] = {
        {"a number field with letters", head + "1;Лист;кв.м;7,85\nx2;Шина;пог.м;7,85\n", {"line 3", "KodMat", "x2"}},
        {"a number with a decimal point", head + "1;Лист;кв.м;7,85\n2.5;Шина;пог.м;7,85\n", {"line 3", "KodMat"}},
        {"a text too long for its field", head + "1;Лист;кв.м;7,855\n", {"line 2", "UdVes", "5 characters", "holds 4"}},
        {"a missing column", "KodMat;MatName;UdVes\n1;Лист;7,85\n", {"line 1", "EdIzm"}},
        {"a column too many", head.substr(0, head.size() - 1) + ";Extra\n", {"line 1", "Extra"}},
        {"a broken line", head + "1;Лист;кв.м\n", {"line 2", "3 fields"}},
        {"an unclosed quote", head + "1;\"Лист;кв.м;7,85\n", {"line 2", "quoted"}},
        {"a character no table file holds", head + "1;Лист 😀;кв.м;7,85\n", {"line 2", "MatName"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteBytes(dir / "material.cds", "the old table");
        WriteBytes(dir / "in.csv", c.csv);
        const ToolRun r = Tool({"import", dir / "in.csv", dir / "material.cds"});
        EXPECT_EQ(r.status, 1) << c.what;
        for (const std::string& part : c.inMessage)
            EXPECT_NE(r.err.find(part), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(ReadText(dir / "material.cds"), "the old table") << c.what;
        // The folder must hold just the two files put there: a refused import leaves neither a
        // temporary file nor a lock file. The first case also has a good row before the bad one,
        // and that row must not be written either.
        EXPECT_EQ(dir.Names(), (std::set<std::string>{"material.cds", "in.csv"})) << c.what;
    }
}

// An unknown target name is a failure of the command, status 1, and must not create the file; a
// missing second path is a wrong command line, status 2; a CSV that does not exist is status 1
// again.
TEST(TablesToolImport, UnknownTableNamesAndWrongCommandLinesAreRefused) {
    TempDir dir;
    WriteBytes(dir / "in.csv", "KodMat\n");
    EXPECT_EQ(Tool({"import", dir / "in.csv", dir / "prices.cds"}).status, 1);
    EXPECT_FALSE(fs::exists(dir / "prices.cds"));
    EXPECT_EQ(Tool({"import", dir / "in.csv"}).status, 2);
    EXPECT_EQ(Tool({"import", dir / "missing.csv", dir / "material.cds"}).status, 1);
}

TEST(TablesToolImport, WritesOverTheFileOfTheSameNameInOtherCapitals) {
    TempDir dir;
    ASSERT_EQ(Tool({"init", dir.path()}).status, 0);
    WriteBytes(dir / "in.csv", "KodMat;MatName;EdIzm;UdVes\n1;Лист;кв.м;7,85\n");
    // Three spellings are in play: the tool wrote material.cds, the folder now has MATERIAL.CDS,
    // and import is given Material.cds. The row must land in the file that exists, replacing its
    // fifteen built-in rows.
    fs::rename(dir / "material.cds", dir / "MATERIAL.CDS");
    ASSERT_EQ(Tool({"import", dir / "in.csv", dir / "Material.cds"}).status, 0);
    EXPECT_FALSE(fs::exists(dir / "Material.cds"));
    EXPECT_EQ(Tool({"dump", dir / "MATERIAL.CDS"}).out, Lines({"KodMat;MatName;EdIzm;UdVes", "1;Лист;кв.м;7,85"}));
}

// ---- the leftovers of a killed save ----------------------------------------------

// A killed import or save leaves its temporary file; the next command that
// writes into the folder removes such files once it holds the folder's lock,
// and never while another program holds it (its save may be under way).
TEST(TablesToolLeftovers, RemovedUnderTheLockByEveryWritingCommand) {
    // A leftover is a dot, the table's file name, ".tmp-" and six characters. The kept names are
    // near misses, such as the same name without the leading dot, so a looser pattern would delete
    // them and fail the test.
    const std::vector<std::string> leftovers = {".material.cds.tmp-a1B2c3", ".Zakaz.cds.tmp-ZZZZZZ"};
    const std::vector<std::string> kept = {".hidden", "notes.txt", "material.cds.tmp-a1B2c3", "in.csv"};
    struct Case {
        const char* what;
        std::vector<std::string> args; // "DIR" stands for the folder
    };
    const std::vector<Case> cases = {
        {"init", {"init", "DIR"}},
        {"import", {"import", "DIR/in.csv", "DIR/material.cds"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const auto& n : leftovers) WriteBytes(dir / n, "a partial table");
        // The kept files share one valid CSV text because in.csv is among them and the import case
        // has to read it.
        for (const auto& n : kept) WriteBytes(dir / n, "KodMat;MatName;EdIzm;UdVes\n1;Лист;кв.м;7,85\n");
        std::vector<std::string> args;
        for (std::string a : c.args) {
            // The folder differs for each case, so its path is filled in here: DIR/in.csv loses
            // its first three characters and gets the real path in front.
            if (a.rfind("DIR", 0) == 0) a = dir.path() + a.substr(3);
            args.push_back(a);
        }
        {
            // While another program holds the folder, the command is refused
            // and its files stay.
            store::DataFolderLock running(dir.path());
            const ToolRun refused = Tool(args);
            EXPECT_EQ(refused.status, 1) << c.what;
            for (const auto& n : leftovers) EXPECT_TRUE(fs::exists(dir / n)) << c.what << ": " << n;
        }
        // The same command is run again now that the lock is released, so the lock is the one
        // thing that differs between refusal and success.
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        const std::set<std::string> names = dir.Names();
        for (const auto& n : leftovers) EXPECT_EQ(names.count(n), 0u) << c.what << ": " << n;
        for (const auto& n : kept) EXPECT_EQ(names.count(n), 1u) << c.what << ": " << n;
        // The command must also take away its own lock file when it ends.
        EXPECT_EQ(names.count(store::kLockFileName), 0u) << c.what;
    }
}

// A table of several thousand rows comes back from its CSV row for row.
TEST(TablesToolImport, ALongTableComesBackRowForRow) {
    TempDir dir;
    std::string csv = "KodMat;MatName;EdIzm;UdVes\n";
    // UdVes runs from 0,5 to 9,5, three characters, which fits the field of four. No cell needs
    // quotes, so the dump can be compared with the input as it stands, from 1;Лист 1;кв.м;1,5 to
    // 4000;Лист 4000;кв.м;0,5.
    for (int i = 1; i <= 4000; ++i)
        csv += std::to_string(i) + ";Лист " + std::to_string(i) + ";кв.м;" + std::to_string(i % 10) + ",5\n";
    WriteBytes(dir / "in.csv", csv);
    const ToolRun imp = Tool({"import", dir / "in.csv", dir / "material.cds"});
    ASSERT_EQ(imp.status, 0) << imp.err;
    EXPECT_EQ(Tool({"dump", dir / "material.cds"}).out, csv);
}

} // namespace
