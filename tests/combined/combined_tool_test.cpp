// ozmira-calc run as a program on the combined parts: the slot options reach
// the routines through the panel's prompts, --quote prices one unit as the
// add would, and an input the part cannot take ends the run with its message.
#include <gtest/gtest.h>


#include <ostream>
#include <regex>
#include <string>
#include "tests/common/calc_tool.h"

namespace {

using calctool::RunShell;
using CalcRun = calctool::ShellRun;

// The raw value of a top-level key of the report ("text" values with quotes).
std::string Field(const std::string& out, const std::string& key) {
    const std::regex re("\n  \"" + key + "\": ([^\n]*?),?\n");
    std::smatch m;
    return std::regex_search(out, m, re) ? m[1].str() : std::string();
}

// A value of the quote object.
std::string QuoteValue(const std::string& out, const std::string& key) {
    const std::regex re("\"" + key + "\": \"([-0-9.]+)\"");
    const auto start = out.find("\"quote\"");
    if (start == std::string::npos) return {};
    std::smatch m;
    const std::string tail = out.substr(start);
    return std::regex_search(tail, m, re) ? m[1].str() : std::string();
}

struct ToolCase {
    const char* args;
    const char* routine;
    const char* itemSpec;
    const char* normaArea;
    const char* material; // the grade's price times the consumption
    const char* stoimost; // worked out by hand, or nullptr
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.args; }

class CombinedTool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(CombinedTool, RunsAndQuotes) {
    const ToolCase& c = GetParam();
    const CalcRun r = RunShell(c.args);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Field(r.out, "DrawProduct"), std::string("\"") + c.routine + "\"");
    EXPECT_EQ(Field(r.out, "ItemSpec"), std::string("\"") + c.itemSpec + "\"");
    EXPECT_EQ(Field(r.out, "NormaArea"), c.normaArea);
    EXPECT_EQ(QuoteValue(r.out, "material"), c.material);
    if (c.stoimost) {
        EXPECT_EQ(QuoteValue(r.out, "Stoimost"), c.stoimost);
    } else {
        EXPECT_FALSE(QuoteValue(r.out, "Stoimost").empty()) << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, CombinedTool,
    ::testing::Values(
        // The adapter's worked example: 0,183 m2 of grade 0,55 at 500.
        ToolCase{"29 --d 200 --quote", "DrawCombAdapter", "200*200 - d80(ш70) L100  t 0,55", "0.183",
                 "91.5000", "201.2210"},
        ToolCase{"30 --d 200 --quote", "DrawTapRoundRect", " d200*d0 t 0,55", "0.081", "40.5000", "89.0650"},
        ToolCase{"31 --d 300 --d2 200 --quote", "DrawTapRectRound", "300*200 t 0,55", "0.248", "124.0000",
                 "272.6929"},
        // Grade 0,7 at 600; every slot of the transition typed.
        ToolCase{"32 --d 500 --d2 300 --L 450 --Nn 40 --5 250 --Nv 60 --quote", "DrawCombTransition",
                 "500*300* d250 L450 t 0,7", "0.981", "588.6000", nullptr},
        ToolCase{"33 --d 300 --d2 200 --quote", "DrawTeeRectRound", "300*200*d300 t 0,55", "0.45", "225.0000",
                 nullptr},
        ToolCase{"34 --d 300 --d2 200 --quote", "DrawTeeRoundRect", " d80*300*200 t 0,55", "0.229", "114.5000",
                 "251.8011"}));

TEST(CombinedToolErrors, InputThePartCannotTake) {
    const CalcRun r = RunShell("31 --d 300 --Nn 200 --quote");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("Сторона A должна быть не больше диаметра d"), std::string::npos) << r.out;
}

TEST(CombinedToolErrors, HiddenSlotIsAUsageError) {
    // The round tap has no second size slot.
    const CalcRun r = RunShell("30 --d 200 --d2 100");
    EXPECT_EQ(r.status, 2) << r.out;
}

} // namespace
