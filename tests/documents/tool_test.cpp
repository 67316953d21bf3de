// ozmira-docs on a data folder written to disk, and one filled invoice opened
// by the real spreadsheet application (soffice, headless).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "store/datafolder.h"
#include "tests/documents/docs_fixture.h"

namespace docs_test {
namespace {

// Status stays at -1 unless the command ran and exited by itself, so a failed popen or a death by
// signal can't be mistaken for a real exit status, which lies between 0 and 255.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs a shell command line, capturing standard output and standard error.
Outcome Shell(const std::string& command, const std::string& errFile) {
    Outcome r;
    // popen gives one pipe, which carries standard output, so standard error is sent to a file and
    // read back later. errFile goes into the command line without quotes and must therefore hold
    // no spaces or shell characters.
    FILE* p = popen((command + " 2>" + errFile).c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    // Reading goes on to the end of the pipe, so the command can't block on a full pipe while
    // pclose waits for it. Only the n bytes just read are appended, as the rest of buf may hold
    // text from the round before.
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // pclose waits for the command to end, which is why the error file is opened only after it.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

// Inside single quotes the shell leaves spaces and $ alone; s itself must hold no single quote.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

bool HaveSoffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// The tool runs as a separate process, so the fixture fills the tables in memory, saves them to
// the temporary folder and then talks to the tool only through arguments, output, exit status and
// files.
class Tool : public DocsFixture {
protected:
    Tool() {
        AddRow(db.ClientDataSet2, {{"NZakaza", "5"}, {"Firma", "ООО Климат"}, {"Dta", "14.12.2026"}});
        AddRow(db.ClientDataSet2, {{"NZakaza", "6"}, {"Firma", "ИП Смирнов"}, {"Dta", "15.12.2026"}});
        // Order 5 has two good lines. Order 6 has one line with the quantity 1,5, which the
        // invoice refuses because it isn't a whole number, so the fault test uses it.
        AddLine(1, 5, 2, "Воздуховод d=200 L=1250", "836,7714", "3", "70");
        AddLine(2, 5, 16, "Отвод d=200 90гр.", "250", "4", "140");
        AddLine(3, 6, 16, "Отвод d=315 45гр.", "100", "1,5", "140");
        AddWorker(1, "Иванов", "Иван", "Иванович");
        Book(1, 1, 2, "3", "15.12.2026");
        // Rows added above are seen by the tool only once they are on disk.
        for (int n : {1, 2, 8, 10, 11}) db.Save(n);
    }
    // args reach the shell as they are, so a test has to quote a path it puts there. Each call
    // overwrites stderr.txt, and its text lives on in the returned Outcome.
    Outcome Docs(const std::string& args) {
        return Shell(std::string(OZMIRA_DOCS_TOOL) + " " + args + " --data " + Quote(dir.path()),
                     dir / "stderr.txt");
    }
};

TEST_F(Tool, InvoiceOfAnOrderPrintsThePathOfANewWorkbook) {
    const Outcome r = Docs("invoice 5");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    // The path is the text before the first line break; without a line break the whole output
    // would be taken.
    const std::string path = r.out.substr(0, r.out.find('\n'));
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(Documents()));
    // Rows from 3 on hold the lines. The amount is worked out to four decimals, 836.7714 * 3 =
    // 2510.3142, while the quantity is stored as text.
    ExpectCells(RowsFrom(ReadSheet(path), 3),
                {{"A3", Num("1")}, {"B3", Str("Воздуховод d=200 L=1250")}, {"C3", Str("кв.м")},
                 {"D3", Str("3")}, {"E3", Num("836.7714")}, {"F3", Num("2510.3142")},
                 {"A4", Num("2")}, {"B4", Str("Отвод d=200 90гр.")}, {"C4", Str("шт.")},
                 {"D4", Str("4")}, {"E4", Num("250.0000")}, {"F4", Num("1000.0000")}});
}

TEST_F(Tool, OutFileAndPayrollDocuments) {
    Outcome r = Docs("payroll 15.12.2026 --out " + Quote(dir / "z.xlsx"));
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole output is compared, so anything printed besides the path and one line break fails
    // the test.
    EXPECT_EQ(r.out, dir / "z.xlsx" + "\n");
    EXPECT_EQ(ReadSheet(dir / "z.xlsx").at("C3").value, "300.0000");
    r = Docs("work-order 15.12.2026 --out " + Quote(dir / "n.xlsx"));
    ASSERT_EQ(r.status, 0) << r.err;
    // C3 names the product of the line the booking points to.
    EXPECT_EQ(ReadSheet(dir / "n.xlsx").at("C3").value, "Отвод d=200 90гр.");
}

TEST_F(Tool, FaultsGoToStandardErrorWithStatusOneAndNoFile) {
    // This file stands where the release case wants to write, and the folder below offers a
    // template that can't be opened.
    std::ofstream(dir / "taken.xlsx") << "x";
    fs::create_directories(dir / "mine");
    std::ofstream(dir / "mine/Naryad.xlsx") << "not a workbook";
    // Each pair is the arguments and a piece of the message: a quantity that isn't whole, an order
    // that doesn't exist, a day February doesn't have, an output name already in use, and a broken
    // template named by its path.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"invoice 6", "'1,5' is not a valid integer value"},
        {"proposal 9", "Заказ № 9 не найден."},
        {"payroll 31.02.2026", "is not a valid date"},
        {"release 5 --out " + Quote(dir / "taken.xlsx"), "уже есть"},
        {"work-order 15.12.2026 --templates " + Quote(dir / "mine"), dir / "mine/Naryad.xlsx"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        const Outcome r = Docs(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        // Checked after each case, so a document left half made is noticed in the round that made
        // it.
        EXPECT_TRUE(FilesIn(Documents()).empty());
    }
    EXPECT_EQ(Docs("quote 5").status, 1);
}

// What a killed save left in the data folder goes when ozmira-docs takes the
// folder's lock; while another program holds the lock the files stay, and
// the document is made all the same.
TEST_F(Tool, LeftoversOfAKilledSaveGoUnderTheLock) {
    // Each name is a dot, a table's file name, .tmp- and six characters.
    const std::vector<std::string> leftovers = {".Zakaz.cds.tmp-k1LLed", ".Zarplata.cds.tmp-000000"};
    auto leave = [&] {
        for (const auto& n : leftovers) std::ofstream(dir / n) << "a partial table";
    };
    // Counts the leftovers still there: 2 means none was touched and 0 that all went, so a partial
    // cleanup fails either check.
    auto present = [&] {
        int n = 0;
        for (const auto& name : leftovers) n += fs::exists(dir / name) ? 1 : 0;
        return n;
    };
    leave();
    {
        // The test process holds the lock until the inner block ends. The second run below then
        // finds the folder free.
        store::DataFolderLock window(dir.path());
        const Outcome r = Docs("invoice 5 --out " + Quote(dir / "locked.xlsx"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(dir / "locked.xlsx"));
        EXPECT_EQ(present(), 2);
    }
    const Outcome r = Docs("work-order 15.12.2026");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(present(), 0);
    // The lock is let go: the window can take the folder.
    EXPECT_FALSE(fs::exists(dir / store::kLockFileName));
    EXPECT_NO_THROW(store::DataFolderLock window(dir.path()));
}

// The real spreadsheet application reads the filled invoice: its CSV export
// shows the cells as a user sees them, the template's total recomputed.
TEST_F(Tool, SpreadsheetApplicationReadsTheFilledInvoice) {
    if (!HaveSoffice()) {
        // On a CI machine a missing soffice is a failure, because a skip there would let this
        // check drop out unnoticed.
        if (std::getenv("CI")) FAIL() << "soffice is missing; scripts/install-deps.sh installs it";
        GTEST_SKIP() << "soffice is not installed";
    }
    const Outcome r = Docs("invoice 5 --out " + Quote(dir / "invoice.xlsx"));
    ASSERT_EQ(r.status, 0) << r.err;
    // A profile of its own keeps the run apart from the user's settings and from a soffice already
    // open. The path starts with a slash, so the address gets its three slashes.
    const std::string profile = "file://" + (dir / "lo-profile");
    // 44 and 34 are the character codes of the comma between fields and the double quote around
    // text. The output takes the workbook's base name, hence invoice.csv below.
    const Outcome c = Shell("soffice --headless --norestore -env:UserInstallation=" + profile +
                            " --convert-to csv:\"Text - txt - csv (StarCalc)\":44,34,76,1 --outdir " +
                            Quote(dir / "csv") + " " + Quote(dir / "invoice.xlsx"),
                        dir / "soffice.txt");
    ASSERT_EQ(c.status, 0) << c.err;
    std::ifstream in(dir / "csv/invoice.csv");
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    // Stops the test here if rows are missing, since the checks below index up to rows[3].
    ASSERT_GE(rows.size(), 4u);
    // Row 1: the heading and the total over the amount column, 2510,3142 + 1000,
    // shown as formatted: two decimals, a decimal comma and a no-break space
    // between thousands whatever the machine's locale.
    EXPECT_EQ(rows[0], "\"Счет на оплату № 5 от 14.12.2026, покупатель \"\"ООО Климат\"\"\",,,,\"Итого:\",\"3\u00A0510,31\"");
    EXPECT_EQ(rows[1], "\"№\",\"Наименование\",\"Ед. изм.\",\"Кол-во\",\"Цена, руб.\",\"Сумма, руб.\"");
    // The quantity is in quotes because it is text. The line number is a plain number and has
    // none, while the prices need them for their decimal comma.
    EXPECT_EQ(rows[2], "1,\"Воздуховод d=200 L=1250\",\"кв.м\",\"3\",\"836,77\",\"2\u00A0510,31\"");
    EXPECT_EQ(rows[3], "2,\"Отвод d=200 90гр.\",\"шт.\",\"4\",\"250,00\",\"1\u00A0000,00\"");
    EXPECT_EQ(rows.size(), 4u);
}

TEST_F(Tool, PdfBesideTheWorkbook) {
    if (!HaveSoffice()) {
        if (std::getenv("CI")) FAIL() << "soffice is missing; scripts/install-deps.sh installs it";
        GTEST_SKIP() << "soffice is not installed";
    }
    const Outcome r = Docs("proposal 5 --pdf --out " + Quote(dir / "kp.xlsx"));
    ASSERT_EQ(r.status, 0) << r.err;
    // The workbook's path comes first and the PDF's second, one to a line; the PDF takes the name
    // given with --out with its extension changed.
    EXPECT_EQ(r.out, dir / "kp.xlsx" + "\n" + dir / "kp.pdf" + "\n");
    std::ifstream pdf(dir / "kp.pdf", std::ios::binary);
    // Filled with zero bytes beforehand, so a missing or short PDF fails the comparison.
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

} // namespace
} // namespace docs_test
