// ozmira-calc --quote run as a program: the unit price the add handler would
// compute for the calculated item, with the panel's percentages, and nothing
// written to the data folder.
#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "tests/common/calc_tool.h"

namespace {

namespace fs = std::filesystem;

using calctool::RunShell;
using CalcRun = calctool::ShellRun;

// The "quote" object of the output as key -> text.
std::map<std::string, std::string> Quote(const std::string& out) {
    // A missing "quote" object gives an empty map, which the callers' checks on size or Stoimost
    // then report as a failure.
    std::map<std::string, std::string> q;
    const auto start = out.find("\"quote\"");
    if (start == std::string::npos) return q;
    // The object is taken to be flat: the text ends at the first closing brace, so a nested object
    // would cut it short.
    const auto end = out.find('}', start);
    const std::string body = out.substr(start, end - start);
    // Values match as quoted digits with a point. A bare number or a decimal comma is skipped, and
    // the missing key shows up in the caller's size check.
    static const std::regex pair("\"([A-Za-z]+)\": \"([-0-9.]+)\"");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), pair); it != std::sregex_iterator(); ++it)
        q[(*it)[1]] = (*it)[2];
    return q;
}

struct QuoteCase {
    const char* name;
    const char* args;
    // material, work, payroll, overheads, profit, price, vat, Stoimost
    std::array<const char*, 8> want;
};

// GoogleTest finds this by argument lookup and names a failing case by its command line instead of
// dumping the struct's bytes.
void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.args; }

class QuoteCli : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteCli, PricesOneUnitAsTheAddWould) {
    const QuoteCase& c = GetParam();
    const CalcRun r = RunShell(c.args);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto q = Quote(r.out);
    // Same order as QuoteCase::want, since the two are compared by index.
    const char* keys[] = {"material", "work", "payroll", "overheads", "profit", "price", "vat", "Stoimost"};
    ASSERT_EQ(q.size(), std::size(keys)) << r.out;
    for (size_t i = 0; i < std::size(keys); ++i) {
        // Stops before at(), which would throw on a missing key.
        ASSERT_TRUE(q.count(keys[i])) << keys[i];
        EXPECT_EQ(q.at(keys[i]), c.want[i]) << keys[i];
    }
}

// The straight duct d 200 (sheet 0,761 m2 of grade 0,55 at 500): with the
// panel's defaults 10 / 27,5 / 35 / 18, with the worked example's
// percentages, and with labour counted (no operations: WorkSum 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteCli,
    ::testing::Values(
        QuoteCase{"PanelDefaults", "2 --d 200 --quote",
                  {"380.5000", "76.1000", "20.9275", "167.1346", "64.4662", "709.1283", "127.6431",
                   "836.7714"}},
        QuoteCase{"TypedPercentages", "2 --d 200 --quote --profit 20 --fot 25 --opz 25 --nds 20",
                  {"380.5000", "76.1000", "19.0250", "118.9062", "118.9062", "713.4374", "142.6875",
                   "856.1249"}},
        QuoteCase{"DecimalCommaPercentage", "2 --d 200 --quote --fot 27,5",
                  {"380.5000", "76.1000", "20.9275", "167.1346", "64.4662", "709.1283", "127.6431",
                   "836.7714"}},
        QuoteCase{"LabourChecked", "2 --d 200 --quote --work",
                  {"380.5000", "0.0000", "0.0000", "133.1750", "51.3675", "565.0425", "101.7076",
                   "666.7501"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Percentages are typed with a decimal comma although the output uses a point, so 27.5 is refused
// with status 1, while a usage error gives 2.
TEST(QuoteCliErrors, APercentageThatIsNotANumberFails) {
    const CalcRun r = RunShell("2 --d 200 --quote --fot 27.5");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("'27.5' is not a valid floating point value"), std::string::npos) << r.out;
}

TEST(QuoteCliErrors, PercentagesWithoutQuoteAreAUsageError) {
    const CalcRun r = RunShell("2 --d 200 --fot 10");
    EXPECT_EQ(r.status, 2) << r.out;
}

TEST(QuoteCliData, WritesNothingToTheDataFolder) {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, the counter repeated runs
    // within one process.
    const fs::path dir = fs::temp_directory_path() /
                         ("ozmira_quote_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A process id can be reused, so leftovers of an earlier run are cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // Fills the folder with the start-up tables, and the catalogue is gone before the first
        // snapshot is taken.
        store::Catalogue db;
        db.SetDataDir(dir.string());
        for (int number : store::StartupLoadOrder()) db.Save(number);
    }
    std::map<std::string, std::vector<char>> before;
    // File name to bytes, so an added, removed or altered file makes the maps differ; a rewrite
    // with identical bytes does not.
    const auto snapshot = [&dir] {
        std::map<std::string, std::vector<char>> files;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return files;
    };
    before = snapshot();
    const CalcRun r = RunShell("2 --d 200 --quote --data \"" + dir.string() + "\"");
    // EXPECT rather than ASSERT from here on, so that a failure still reaches the removal of the
    // folder.
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Quote(r.out)["Stoimost"], "836.7714") << r.out;
    EXPECT_EQ(snapshot(), before);
    fs::remove_all(dir);
}

} // namespace
