// ozmira-calc --pattern for the rectangular and combined parts, as a user
// runs it: the DXF it writes read back by an independent reader (ezdxf), at
// sizes on both sides of the thickness bands.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <regex>
#include <string>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "dxf_files.h"

namespace {

// Runs the calculator as a separate process and checks the DXF files and messages it produces for
// rectangular and combined parts. RectParts supplies argument sets to a parameterized test, which
// hands each one to the shared read-back check. Two further tests start the tool themselves: one
// compares the net sheet area in the file with a surface computed from the JSON of the same run,
// the other expects a refusal and no file. Output goes under a TempDir local to the test.
constexpr double kPi = std::numbers::pi;

using dxf_files::ReadDxf;
using dxf_files::Slot;
using RectRun = dxf_files::PartCase;

std::vector<RectRun> RectParts() {
    std::vector<RectRun> runs;
    const auto add = [&](int node, QStringList args, std::string what) { runs.push_back({node, args, what}); };
    // 350 is the top of the thinnest band; from 1200 the allowances are 40/25.
    for (const char* a : {"350", "1200"}) {
        // The second side stays at 300 throughout the loop, so the first side alone moves a part
        // from one band to another.
        add(36, {"--d", a, "--d2", "300"}, "duct");
        add(38, {"--d", a, "--d2", "300"}, "adapter");
        add(39, {"--d", a, "--d2", "300"}, "tap");
        add(40, {"--d", a, "--d2", "300"}, "tap with apron");
        add(41, {"--d", a, "--d2", "300"}, "flexible insert");
        add(42, {"--d", a, "--d2", "300"}, "damper");
        add(43, {"--d", a, "--d2", "300"}, "plug");
        add(44, {"--d", a, "--d2", "300"}, "elbow");
        add(45, {"--d", a, "--d2", "300"}, "umbrella");
        add(46, {"--d", a, "--d2", "300"}, "transition");
        add(47, {"--d", a, "--d2", "300"}, "offset");
        add(48, {"--d", a, "--d2", "300"}, "silencer");
        add(29, {"--d", a, "--d2", "300"}, "combined adapter");
        add(31, {"--d", a, "--d2", "300"}, "rectangular tap into a round duct");
        add(32, {"--d", a, "--d2", "300"}, "round-to-rectangular transition");
        add(33, {"--d", a, "--d2", "300"}, "tee with a rectangular branch");
        add(34, {"--d", a, "--d2", "300"}, "tee with a round branch");
    }
    // One millimetre below the 1200 duct from the loop, so the two cases sit on either side of
    // that band edge.
    add(36, {"--d", "1199", "--d2", "300"}, "duct at the band's edge");
    // The loop's elbows pass no angle and take whatever the tool assumes; this case sets one
    // explicitly.
    add(44, {"--d", "500", "--d2", "300", "--angle", "45"}, "elbow of 45 degrees");
    for (const char* d : {"100", "315", "1250"}) add(30, {"--d", d}, "round tap into a rectangular duct");
    return runs;
}

class RectPatternFiles : public ::testing::TestWithParam<RectRun> {};

TEST_P(RectPatternFiles, DxfReadsBackWhole) { dxf_files::ExpectDxfReadsBackWhole(GetParam()); }

// Cases are named by index because gtest allows only letters, digits and underscores in a name,
// and the descriptions contain spaces. Inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Rect, RectPatternFiles, ::testing::ValuesIn(RectParts()),
                         [](const auto& info) { return std::to_string(info.index); });

// The net DXF's pieces times their counts against the surface worked out
// from the sizes the run shows.
TEST(RectPatternFilesNet, AreaIsTheSurface) {
    struct Case {
        QStringList args;
        // Takes the run's JSON because the arguments give only the section; lengths such as EdtL
        // are read from what the tool reports.
        std::function<double(const QJsonObject&)> surface;
    };
    const std::vector<Case> cases = {
        {{"39", "--d", "500", "--d2", "300"}, [](const QJsonObject& j) { return 2 * 800 * Slot(j, "EdtL"); }},
        {{"36", "--d", "1200", "--d2", "600"}, [](const QJsonObject& j) { return 2 * 1800 * Slot(j, "EdtL"); }},
        {{"43", "--d", "500", "--d2", "300"},
         [](const QJsonObject& j) { return 2 * 800 * Slot(j, "EdtL") + 500 * 300; }},
        {{"34", "--d", "200", "--d2", "200"},
         [](const QJsonObject& j) {
             const double d = Slot(j, "EdtNn"), H = Slot(j, "EdtL"), L = Slot(j, "Edt5");
             // Four 200 mm walls of length L, less the round opening of diameter d, plus the round
             // collar's side, π·d·H.
             return 2 * 400 * L - kPi * d * d / 4 + kPi * d * H;
         }},
        {{"29", "--d", "200", "--d2", "200"},
         [](const QJsonObject& j) {
             const double L = Slot(j, "EdtL"), Ld = Slot(j, "EdtNn"), d = Slot(j, "EdtNv");
             // Walls as above, plus a 200 × 200 end panel with the round opening cut out, plus the
             // round collar of length Ld.
             return 2 * 400 * L + 200 * 200 - kPi * d * d / 4 + kPi * d * Ld;
         }},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string file = dir / "net.dxf";
        const calctool::ToolRun run =
            calctool::RunTool(QStringList(c.args) << "--pattern" << QString::fromStdString(file) << "--net");
        // Every case writes the same file name, so stopping here keeps a failed run from being
        // measured against the previous case's drawing.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const double total = dxf_files::NetArea(ReadDxf(file));
        const double expected = c.surface(run.json);
        // The tolerance is relative: an expected 160000 mm² allows 320 mm² either way.
        EXPECT_NEAR(total, expected, expected * 0.002) << c.args.join(' ').toStdString();
    }
}

// The flange is rolled profile: no sheet pieces, the bars named with their lengths.
TEST(RectPatternFilesNet, FlangeHasNoSheetPieces) {
    TempDir dir;
    const std::string file = dir / "f.dxf";
    const calctool::ToolRun run =
        calctool::RunTool({"37", "--d", "500", "--d2", "300", "--pattern", QString::fromStdString(file)});
    EXPECT_EQ(run.exitCode, 3);
    const QString err = QString::fromUtf8(run.err);
    EXPECT_TRUE(err.contains(QString::fromUtf8("Шина фланцевая"))) << run.err.toStdString();
    // The bar is 30 mm shorter than the 500 mm side: 500 − 30 = 470.
    EXPECT_TRUE(err.contains(QString::fromUtf8("470 мм"))) << run.err.toStdString();
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
