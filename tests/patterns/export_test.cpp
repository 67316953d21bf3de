// ozmira-calc --pattern as a user runs it: the files it writes read back in
// an independent reader (ezdxf for DXF, poppler for PDF, an XML reader for
// SVG), for the parts at sizes across their bands.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <vector>
#include <string>
#include <sstream>
#include <set>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "dxf_files.h"

namespace {

constexpr double kPi = std::numbers::pi;

using dxf_files::PartCase;
// Takes the file alone, so the reader runs without further options.
const auto ReadBack = [](const std::string& file) { return dxf_files::ReadDxf(file); };

// Every round part cut from sheet, at sizes on both sides of its bands.
std::vector<PartCase> SheetParts() {
    std::vector<PartCase> runs;
    // The label serves the case listing and failure messages; the tool gets the node and args.
    const auto add = [&](int node, QStringList args, std::string what) { runs.push_back({node, args, what}); };
    // 279 and 280 stand on either side of a band edge, as do 249 and 250 for the plug and 499 and
    // 500 for the clamp below.
    for (const char* d : {"100", "279", "280", "800", "1250"}) add(2, {"--d", d}, "straight duct");
    for (const char* d : {"100", "315", "1000"}) {
        add(13, {"--d", d}, "coupling");
        add(15, {"--d", d}, "nipple");
        add(16, {"--d", d}, "elbow");
        add(22, {"--d", d}, "tee");
        add(12, {"--d", d}, "cross");
        add(5, {"--d", d}, "tap");
        add(6, {"--d", d}, "tap with apron");
        add(9, {"--d", d}, "damper");
        add(26, {"--d", d}, "gate");
        add(27, {"--d", d}, "silencer");
        add(21, {"--d", d}, "grille");
        add(23, {"--d", d}, "passage unit");
        add(24, {"--d", d}, "offset");
        add(11, {"--d", d}, "umbrella");
    }
    for (const char* d : {"249", "250", "1600"}) add(10, {"--d", d}, "plug");
    for (const char* d : {"499", "500"}) add(25, {"--d", d}, "clamp");
    add(16, {"--d", "200", "--d2", "450"}, "elbow with a long radius");
    add(16, {"--d", "315", "--angle", "45"}, "elbow of 45 degrees");
    // --answer carries the transition's second diameter, here 400 down to 200.
    add(18, {"--d", "400", "--answer", "200"}, "transition");
    add(18, {"--d", "200", "--answer", "100", "--L", "50"}, "short transition");
    add(22, {"--d", "400", "--d2", "200"}, "tee with a smaller branch");
    add(5, {"--d", "200", "--d2", "400"}, "tap into a larger duct");
    return runs;
}

// Holds no state: every case makes its own temporary folder inside ExpectDxfReadsBackWhole, so
// cases can run alone or in any order.
class PatternFiles : public ::testing::TestWithParam<PartCase> {};

TEST_P(PatternFiles, DxfReadsBackWhole) { dxf_files::ExpectDxfReadsBackWhole(GetParam()); }

// Test names may not contain spaces, which the labels have, so the index names the case. Inserting
// a part in the middle of SheetParts renumbers those after it. The Round prefix keeps these cases
// apart from the plain tests of the same suite name.
INSTANTIATE_TEST_SUITE_P(Round, PatternFiles, ::testing::ValuesIn(SheetParts()),
                         [](const auto& info) { return std::to_string(info.index); });

// The net DXF's pieces times their counts against the surface of the part
// worked out from the sizes the run reports.
TEST(PatternFiles, NetDxfAreaIsTheSurface) {
    // The surface is a function of the run's JSON because some lengths are chosen by the tool and
    // known after the run.
    struct Case {
        QStringList args;
        std::function<double(const QJsonObject&)> surface;
    };
    const auto number = [](const QJsonObject& j, const char* slot) {
        return j[slot].toObject()["text"].toString().replace(',', '.').toDouble();
    };
    // Surfaces in square millimetres: a cylinder is π·d·length, so the 315 duct of 1000 mm has
    // about 989602. The nipple is computed at diameter 197, not its nominal 200. The plug is a
    // disc of radius 200 plus a rim EdtL high.
    const std::vector<Case> cases = {
        {{"2", "--d", "315"}, [](const QJsonObject&) { return kPi * 315 * 1000; }},
        {{"15", "--d", "200"}, [](const QJsonObject& j) { return kPi * 197 * j["LenStd"].toDouble(); }},
        {{"10", "--d", "400"}, [&](const QJsonObject& j) { return kPi * 200 * 200 + kPi * 400 * number(j, "EdtL"); }},
        {{"18", "--d", "630", "--answer", "400"},
         [&](const QJsonObject& j) {
             // A cone's side is π·(R + r)·slant. The radii are 315 and 200, so the slant is the
             // hypotenuse of L and their difference, 115. The straight collars Nn and Nv add a
             // cylinder each, at diameters 630 and 400.
             const double L = number(j, "EdtL"), Nn = number(j, "EdtNn"), Nv = number(j, "EdtNv");
             return kPi * (315 + 200) * std::hypot(L, 115) + kPi * 630 * Nn + kPi * 400 * Nv;
         }},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string file = dir / "net.dxf";
        const calctool::ToolRun run = calctool::RunTool(QStringList(c.args) << "--pattern" << QString::fromStdString(file) << "--net");
        // The file name is shared by all cases, so a failed run must stop here, or the previous
        // case's drawing could be measured instead.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const double total = dxf_files::NetArea(ReadBack(file));
        const double expected = c.surface(run.json);
        // The tolerance is relative, 0.2% of the surface: about 1979 mm² for the 315 duct.
        EXPECT_NEAR(total, expected, expected * 0.002) << c.args.join(' ').toStdString();
    }
}

// The same part writes the same bytes every time, and the dimension style's
// text style is the file's own STYLE entry, not a stray handle.
TEST(PatternFiles, DxfIsTheSameOnEveryRunAndItsHandlesResolve) {
    TempDir dir;
    std::vector<std::string> texts;
    // The two runs differ in the file name alone, so a drawing that carried its own name would
    // fail the comparison too.
    for (const char* name : {"a.dxf", "b.dxf"}) {
        const std::string file = dir / name;
        const calctool::ToolRun run =
            calctool::RunTool({"16", "--d", "200", "--pattern", QString::fromStdString(file)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Binary mode keeps line endings as written, so they are compared as well.
        std::ifstream in(file, std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(texts[0], texts[1]);

    // Group codes and values, a pair per two lines.
    std::vector<std::pair<std::string, std::string>> pairs;
    std::istringstream lines(texts[0]);
    std::string code, value;
    // DXF pads group codes with spaces and lines may end in a carriage return; trimmed, "  0\r"
    // equals "0". A blank line comes out empty, since npos + 1 wraps to 0.
    const auto trim = [](std::string t) {
        t.erase(0, t.find_first_not_of(" \r"));
        t.erase(t.find_last_not_of(" \r") + 1);
        return t;
    };
    while (std::getline(lines, code) && std::getline(lines, value)) pairs.emplace_back(trim(code), trim(value));
    // Handles are gathered first and compared after the loop, so the order of the two tables in
    // the file does not matter.
    std::set<std::string> styles;
    std::vector<std::string> dimTextStyles;
    std::string entry;
    // Code 0 opens an entry and its value names the kind, which holds until the next code 0. A
    // table's header opens with TABLE, so its own handle under code 5 is not taken for a style's.
    for (const auto& [c, v] : pairs) {
        if (c == "0") entry = v;
        else if (entry == "STYLE" && c == "5") styles.insert(v);
        else if (entry == "DIMSTYLE" && c == "340") dimTextStyles.push_back(v);
    }
    // With either list empty the test must stop: without dimension styles the loop below would
    // pass having compared nothing.
    ASSERT_FALSE(styles.empty());
    ASSERT_FALSE(dimTextStyles.empty());
    for (const std::string& h : dimTextStyles) EXPECT_TRUE(styles.count(h)) << "DIMSTYLE points at " << h;
}

TEST(PatternFiles, RefusedSizeWritesNothing) {
    TempDir dir;
    const std::string file = dir / "t.dxf";
    // A transition whose dmin equals dmax has no cone.
    const calctool::ToolRun run = calctool::RunTool({"18", "--d", "200", "--answer", "200", "--pattern",
                                                     QString::fromStdString(file)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Stricter than the check above: a leftover under another name, such as a partly written
    // temporary file, fails too.
    EXPECT_TRUE(dir.Names().empty());
}

TEST(PatternFiles, PartWithoutSheetPiecesExitsThree) {
    TempDir dir;
    for (const char* node : {"3", "7"}) {
        const std::string file = dir / "s.dxf";
        const calctool::ToolRun run = calctool::RunTool({node, "--d", "200", "--pattern", QString::fromStdString(file)});
        // Code 3 tells a part that has no sheet pieces from a refused size or a bad path, which
        // exit with 1.
        EXPECT_EQ(run.exitCode, 3) << node;
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8("Не из листа"))) << run.err.toStdString();
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST(PatternFiles, UnknownExtensionAndUnwritableFolderAreNamed) {
    TempDir dir;
    const calctool::ToolRun bad = calctool::RunTool({"2", "--d", "200", "--pattern", QString::fromStdString(dir / "p.png")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("p.png")) << bad.err.toStdString();
    const std::string missing = dir / "no-such-folder/p.dxf";
    const calctool::ToolRun none = calctool::RunTool({"2", "--d", "200", "--pattern", QString::fromStdString(missing)});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("no-such-folder/p.dxf")) << none.err.toStdString();
    // Checked once for both runs: neither p.png nor the absent folder may have been created.
    EXPECT_TRUE(dir.Names().empty());
}

// Gray PGM as pdftoppm writes it.
struct Gray {
    // One byte per pixel, row after row from the top: pixel (x, y) is px[y * w + x], with 0 for
    // black.
    int w = 0, h = 0;
    std::vector<unsigned char> px;
};
// The magic and the maximum value are read to step past them, not checked. A file that does not
// open leaves both sizes 0, which the caller's page size checks report.
Gray ReadPgm(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxv = 0;
    Gray g;
    in >> magic >> g.w >> g.h >> maxv;
    // One whitespace byte separates the header from the pixels and the extraction above leaves it
    // unread; without this step every pixel would shift by one.
    in.get();
    g.px.resize(static_cast<size_t>(g.w) * g.h);
    in.read(reinterpret_cast<char*>(g.px.data()), static_cast<std::streamsize>(g.px.size()));
    return g;
}

// A pattern larger than a page is tiled over A4 pages, each with a
// calibration bar that measures 100 mm on the page.
TEST(PatternFiles, PdfIsTiledOnA4WithATrueCalibrationBar) {
    TempDir dir;
    const std::string pdf = dir / "elbow.pdf";
    const calctool::ToolRun run = calctool::RunTool({"16", "--d", "400", "--pattern", QString::fromStdString(pdf)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(pdf)});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(meta.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"))) << meta.toStdString();
    // No match converts to 0, which the next check reports.
    const int pages = QRegularExpression("Pages:\\s+(\\d+)").match(meta).captured(1).toInt();
    EXPECT_GT(pages, 1) << "a 1257 mm girth does not fit one page";
    // At 254 dpi one millimetre is ten pixels.
    for (int page : {1, pages}) {
        QProcess render;
        render.start("pdftoppm", {"-gray", "-r", "254", "-f", QString::number(page), "-l", QString::number(page),
                                  QString::fromStdString(pdf), QString::fromStdString(dir / "pg")});
        ASSERT_TRUE(render.waitForFinished(120000));
        std::string pgm;
        // pdftoppm adds the page number, padded by its own rule, to the prefix, so the image is
        // looked up by how its name starts.
        for (const auto& name : dir.Names())
            if (name.rfind("pg", 0) == 0) pgm = dir / name;
        ASSERT_FALSE(pgm.empty());
        const Gray g = ReadPgm(pgm);
        // Removed before the next pass, whose search by prefix could otherwise pick up this page
        // again.
        std::filesystem::remove(pgm);
        EXPECT_NEAR(g.w, 2100, 2);
        EXPECT_NEAR(g.h, 2970, 2);
        // The bar lies in the band under the drawing: the longest dark run there.
        int longest = 0;
        // Rows count downwards, so the last 200 are the bottom 20 mm of the page.
        for (int y = g.h - 200; y < g.h; ++y) {
            // Starts anew on each row so that dark pixels at a right edge do not join those at the
            // next left edge.
            int run = 0;
            for (int x = 0; x < g.w; ++x) {
                run = g.px[static_cast<size_t>(y) * g.w + x] < 128 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        // 100 mm at ten pixels each is 1000; the slack of 3 pixels is 0.3 mm.
        EXPECT_NEAR(longest, 1000, 3) << "page " << page;
    }
}

TEST(PatternFiles, SvgIsAtTrueSizeWithOneGroupPerLayer) {
    TempDir dir;
    const std::string svg = dir / "duct.svg";
    const calctool::ToolRun run = calctool::RunTool({"2", "--d", "200", "--pattern", QString::fromStdString(svg)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile f(QString::fromStdString(svg));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&f);
    QStringList groups;
    QString width, height;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("svg")) {
            width = x.attributes().value("width").toString();
            height = x.attributes().value("height").toString();
        }
        // Collected in document order, so the comparison below fixes the order of the layers and
        // admits no further group.
        if (x.name() == QLatin1String("g")) groups << x.attributes().value("id").toString();
    }
    // atEnd is also true after a parse error, so a truncated file would end the loop quietly.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(groups, QStringList({"CUT", "BEND", "MARK"}));
    // The blank is (π·200 + 6) × 1000 mm; the drawing adds a 10 mm margin all
    // round and the title line above.
    ASSERT_TRUE(width.endsWith("mm"));
    // Without its unit the width should be 628.32 + 6 + 20 = 654.32.
    EXPECT_NEAR(width.chopped(2).toDouble(), kPi * 200 + 6 + 20, 0.01);
    // 1020 is the blank plus both margins; the title line must add something, how much is left
    // open.
    EXPECT_GT(height.chopped(2).toDouble(), 1020);
}

} // namespace
