// ozmira-calc run as a program on the elbow, the offset and the taps: the
// routine it installs, the results and slots it prints, the unit price of
// --quote, and the exit status of an input the formulas cannot take.
#include <gtest/gtest.h>

#include <array>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include "tests/common/calc_tool.h"

namespace {

using calctool::RunTool;
using calctool::ToolRun;

// QJsonValue::toString gives an empty string for a missing key or a value that is not a string, so
// such a key fails the comparison instead of crashing the test. The quote's amounts must therefore
// be JSON strings.
std::string S(const QJsonValue& v) { return v.toString().toStdString(); }

// One command line with its expected output. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores and must be unique.
struct ToolCase {
    const char* name;
    const char* args;
    const char* routine;
    const char* itemSpec;
    double areaS, normaArea;
    // material, work, payroll, overheads, profit, price, vat, Stoimost with
    // the panel's percentages 10 / 27,5 / 35 / 18
    std::array<const char*, 8> quote;
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.args; }

class RectBendTool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(RectBendTool, RunsTheNodeAndQuotesIt) {
    const ToolCase& c = GetParam();
    // The arguments are split at single spaces, so no argument in a row can contain one.
    const ToolRun r = RunTool(QString::fromUtf8(c.args).split(' ') << QStringLiteral("--quote"));
    // Stops here on a failed run, showing its error output, since the JSON checks below would only
    // add noise.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(S(r.json["DrawProduct"]), c.routine);
    EXPECT_EQ(S(r.json["ItemSpec"]), c.itemSpec);
    EXPECT_DOUBLE_EQ(r.json["AreaS"].toDouble(), c.areaS);
    EXPECT_DOUBLE_EQ(r.json["NormaArea"].toDouble(), c.normaArea);
    EXPECT_FALSE(r.json["labels"].toArray().isEmpty());
    const QJsonObject q = r.json["quote"].toObject();
    // The order must match ToolCase::quote, as the two are paired by index. For Elbow45: material
    // 1,487 * 600 = 892,2, work 0,24 of it, payroll 27,5 % of the work, overheads 35 % of these
    // three, profit 10 % of the sum so far, then VAT 18 % of the price 1730,3416.
    const char* keys[] = {"material", "work", "payroll", "overheads", "profit", "price", "vat", "Stoimost"};
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(S(q[keys[i]]), c.quote[i]) << keys[i];
}

// Material = the grade's price (0,55: 500, 0,7: 600, 1,2: 800) times the
// consumption; work 0,2 of it times QtyFactor (1,2 for the elbow, doubled
// from A = 630).
INSTANTIATE_TEST_SUITE_P(
    Nodes, RectBendTool,
    ::testing::Values(
        ToolCase{"Elbow45", "44 --d 500 --d2 300 --angle 45", "DrawRectElbow", "500*300*45гр.ш1 100ш2 100 t 0,7",
                 1.211, 1.487,
                 {"892.2000", "214.1280", "58.8852", "407.8246", "157.3038", "1730.3416", "311.4615", "2041.8031"}},
        ToolCase{"ElbowLarge", "44 --d 1400", "DrawRectElbow", "1400*1400*90гр.ш1 100ш2 100 t 1,2", 11.756, 14.338,
                 {"11470.4000", "5505.7920", "1514.0928", "6471.5997", "2496.1884", "27458.0729", "4942.4531",
                  "32400.5260"}},
        ToolCase{"Offset", "47 --d 300 --d2 200", "DrawRectOffset", "300*200 L800 H400 t 0,55", 0.942, 1.239,
                 {"619.5000", "123.9000", "34.0725", "272.1154", "104.9588", "1154.5467", "207.8184", "1362.3651"}},
        ToolCase{"Tap", "39 --d 500 --d2 300", "DrawRectTap", "500*300 t 0,7", 0.16, 0.205,
                 {"123.0000", "24.6000", "6.7650", "54.0278", "20.8393", "229.2321", "41.2618", "270.4939"}},
        ToolCase{"TapApron", "40 --d 200", "DrawRectTapApron", "200*200/ 300*300 t 0,55", 0.13, 0.163,
                 {"81.5000", "16.3000", "4.4825", "35.7989", "13.8081", "151.8895", "27.3401", "179.2296"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectBendToolSlots, LengthsTypedThroughTheOptions) {
    const ToolRun r = RunTool({"47", "--d", "300", "--d2", "200", "--L", "1200", "--Nn", "500", "--Nv", "150"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(S(r.json["ItemSpec"]), "300*200 L1200 H500 t 0,55");
    // i does not appear in the item text, so its slot is read to show that --Nv arrived.
    EXPECT_EQ(S(r.json["EdtNv"].toObject()["text"]), "150");
    EXPECT_EQ(S(r.json["EdtNn"].toObject()["caption"]), "H");
    EXPECT_EQ(S(r.json["EdtNv"].toObject()["caption"]), "i");
}

TEST(RectBendToolSlots, TheElbowsLengthSlotCannotBeTyped) {
    const ToolRun r = RunTool({"44", "--d", "500", "--L", "300"});
    // A slot that cannot be typed ends with 2, an input the formulas refuse with 1.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.indexOf("EdtL is disabled"), -1) << r.err.toStdString();
}

TEST(RectBendToolSlots, AnInputTheFormulasCannotTakeFailsWithItsMessage) {
    // L keeps its default 2 * 300 + 200 = 800, so i = 400 leaves a run of 0.
    const ToolRun r = RunTool({"47", "--d", "300", "--Nv", "400", "--quote"});
    EXPECT_EQ(r.exitCode, 1);
    // The message is Cyrillic UTF-8, so the bytes are decoded before the search.
    EXPECT_NE(QString::fromUtf8(r.err).indexOf(QStringLiteral("Длина L должна быть больше")), -1)
        << r.err.toStdString();
    // Even with --quote nothing goes to the standard output, so a caller cannot take a partial
    // result for a good one.
    EXPECT_TRUE(r.out.isEmpty());
}

} // namespace
