// Where the sketch's texts and shapes land: a label never covers another
// text, whatever the sizes bring its anchor close to; a table cell cuts a long
// text at its edge; and shapes that would run into each other at small sizes
// are drawn broken instead. Parts run on the shipped catalogue, so the
// composition table has its rows of parts as in the window.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/headless.h"
#include "core/replay.h"
#include "calc/routines.h"
#include "calc/surface.h"
#include "orders/displays.h"
#include "store/catalogue.h"
#include "tests/common/temp_dir.h"

namespace {

using calc::Canvas;
using calc::DrawnText;

// A calculator on the shipped catalogue, the composition display bound.
struct ShippedCore {
    ShippedCore() {
        calc::EnsureGuiApplication();
        core.LoadTables(dir.path(), OZMIRA_SHIPPED_DIR);
        core.unit.pictureDir = std::filesystem::path(OZMIRA_DEMO_PICTURE).parent_path().string();
        core.Start(orders::BindDisplays);
    }
    void Run(const calc::ReplaySteps& steps) { calc::RunSteps(core, steps); }
    TempDir dir;
    calc::HeadlessCore core;
};

// The area two cells have in common, in square pixels.
double CommonArea(const QPolygon& a, const QPolygon& b) {
    const QPolygonF p = QPolygonF(a).intersected(QPolygonF(b));
    double sum = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF& u = p[i];
        const QPointF& v = p[(i + 1) % p.size()];
        sum += u.x() * v.y() - v.x() * u.y();
    }
    return std::abs(sum) / 2;
}

// Pairs of texts that cover each other where at least one is a sketch label:
// more than a shared border (2 square pixels) in common.
std::vector<std::pair<std::string, std::string>> CoveredLabels(const Canvas& c) {
    std::vector<std::pair<std::string, std::string>> found;
    const std::vector<DrawnText>& t = c.Texts();
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = i + 1; j < t.size(); ++j) {
            if (!t[i].keptClear && !t[j].keptClear) continue;
            if (t[i].text.empty() || t[j].text.empty()) continue;
            if (CommonArea(t[i].cell, t[j].cell) > 2) found.emplace_back(t[i].text, t[j].text);
        }
    return found;
}

TEST(SketchTexts, AKeptClearTextMovesOffAnEarlierOneAndKeepsItsAnchor) {
    calc::EnsureGuiApplication();
    Canvas c;
    c.Font.height = 12;
    c.TextOut(100, 100, "1000");
    c.TextOutClear(104, 102, "400");
    c.TextOut(300, 100, "1000");
    c.TextOut(304, 102, "400"); // plain text stays where it is told, over or not
    const std::vector<DrawnText>& t = c.Texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1].x, 104);
    EXPECT_EQ(t[1].y, 102);
    EXPECT_TRUE(t[1].keptClear);
    EXPECT_LE(CommonArea(t[0].cell, t[1].cell), 2);
    EXPECT_LE((t[1].cell.boundingRect().topLeft() - QPoint(104, 102)).manhattanLength(), 30);
    EXPECT_EQ(t[3].cell.boundingRect().topLeft(), QPoint(304, 102));
    EXPECT_GT(CommonArea(t[2].cell, t[3].cell), 20);
}

TEST(SketchTexts, AClearPlaceStaysOnTheSurface) {
    calc::EnsureGuiApplication();
    Canvas c;
    c.Font.height = 12;
    c.TextOut(0, 0, "первая");
    c.Font.orientation = 900;
    c.TextOutClear(2, 30, "вторая"); // reads upwards from near the corner
    const QRect drawn = c.Texts().back().cell.boundingRect();
    EXPECT_TRUE(QRect(0, 0, Canvas::kWidth, Canvas::kHeight).contains(drawn));
    EXPECT_LE(CommonArea(c.Texts().front().cell, c.Texts().back().cell), 2);
}

TEST(SketchTexts, TheClipKeepsTheImageOutsideItAsItWas) {
    calc::EnsureGuiApplication();
    Canvas c;
    c.Brush.color = calc::colors::clWhite;
    c.SetClip(QRect(0, 0, 50, 50));
    c.FillRect(0, 0, 100, 100);
    c.SetClip(std::nullopt);
    EXPECT_EQ(c.Image().pixelColor(10, 10), QColor(Qt::white));
    EXPECT_NE(c.Image().pixelColor(70, 70), QColor(Qt::white));
}

struct LayoutCase {
    std::string name;
    int node;
    const char* d;
    std::vector<std::string> answers;
    std::vector<std::pair<std::string, std::string>> clicks;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LabelsStayClear : public ::testing::TestWithParam<LayoutCase> {};

// A long thin adapter brings its B and LA labels together; the others are
// the sizes that crowd each sketch most: the smallest and a large one.
TEST_P(LabelsStayClear, NoLabelCoversAnotherText) {
    const LayoutCase& lc = GetParam();
    ShippedCore s;
    calc::ReplaySteps steps;
    steps.node = lc.node;
    if (lc.d) steps.d = lc.d;
    steps.answers = lc.answers;
    steps.clicks = lc.clicks;
    ASSERT_NO_THROW(s.Run(steps));
    ASSERT_FALSE(s.core.unit.ctx.RunFailed) << s.core.prompt.errors.size();
    for (const auto& [a, b] : CoveredLabels(s.core.canvas))
        ADD_FAILURE() << "\"" << a << "\" and \"" << b << "\" cover each other";
}

std::vector<LayoutCase> LayoutCases() {
    std::vector<LayoutCase> cases = {
        {"adapter_1000x400", 38, "1000", {}, {{"EdtD2", "400"}}},
        {"adapter_2000x100", 38, "2000", {}, {{"EdtD2", "100"}}},
        {"transition_100_80", 18, "100", {"80"}, {}},
    };
    for (const store::TreeNode& n : store::ProductTree()) {
        if (n.group || calc::IsDemoNode(n.index)) continue;
        const std::string name = "node" + std::to_string(n.index);
        cases.push_back({name + "_100", n.index, "100", {"80"}, {}});
        cases.push_back({name + "_800", n.index, "800", {"400"}, {}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sketches, LabelsStayClear, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& info) { return info.param.name; });

// Whether any pixel of the rows [y1, y2] between x1 and x2 differs from the
// window colour of the sketch.
bool InkInRows(const Canvas& c, int x1, int x2, int y1, int y2) {
    const QColor background(105, 105, 105);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (c.Image().pixelColor(x, y) != background) return true;
    return false;
}

const DrawnText& LabelStarting(const Canvas& c, const std::string& prefix) {
    for (const DrawnText& t : c.Texts())
        if (t.text.rfind(prefix, 0) == 0) return t;
    throw std::runtime_error("no label " + prefix);
}

// At d 100 the tee's branch blank is taller than the room below the main
// development's girth dimension: it is drawn broken, leaving a clear band
// under that dimension, where it used to run up through it.
TEST(BrokenShapes, TheTeesBranchBlankStopsBelowTheMainDimension) {
    ShippedCore s;
    calc::ReplaySteps steps;
    steps.node = 22;
    steps.d = "100";
    s.Run(steps);
    // The main development's label sits 2 above its bottom edge; the girth
    // dimension reaches 25 below that edge, and the break comes 5 lower. The
    // left part of the band is looked at: the break's zigzag is in the middle.
    const DrawnText& main = LabelStarting(s.core.canvas, "324 x ");
    const int bottom = main.y - 2;
    EXPECT_FALSE(InkInRows(s.core.canvas, 5, 80, bottom + 27, bottom + 29));
    EXPECT_TRUE(InkInRows(s.core.canvas, 5, 80, bottom + 30, bottom + 30)) << "the break line";
}

// The transition's sector, at d 100 / 80, reaches above the large straight
// blank's dimension: it is drawn broken below it.
TEST(BrokenShapes, TheTransitionsSectorStopsBelowTheLargeBlanksDimension) {
    ShippedCore s;
    calc::ReplaySteps steps;
    steps.node = 18;
    steps.d = "100";
    steps.answers = {"80"};
    s.Run(steps);
    // The large blank's label sits on its bottom edge, its dimension 15 below.
    const DrawnText& large = LabelStarting(s.core.canvas, "#324 X ");
    EXPECT_FALSE(InkInRows(s.core.canvas, 5, 100, large.y + 17, large.y + 19));
    EXPECT_TRUE(InkInRows(s.core.canvas, 5, 100, large.y + 20, large.y + 20)) << "the break line";
}

// The rectangular flexible insert's pictorial stands clear of the composition
// table, which grows upwards by a row per part of the shipped product.
TEST(BrokenShapes, TheFlexibleInsertsPictorialStaysLeftOfTheTable) {
    ShippedCore s;
    calc::ReplaySteps steps;
    steps.node = 41;
    s.Run(steps);
    int tableTop = 249;
    for (const DrawnText& t : s.core.canvas.Texts())
        if (t.x >= 270 && !t.keptClear) tableTop = std::min(tableTop, t.y);
    ASSERT_LT(tableTop, 135) << "the shipped product has parts to list";
    // Nothing of the sketch in the table's column above its first row, inside
    // the surface's frame...
    EXPECT_FALSE(InkInRows(s.core.canvas, 271, 506, 3, tableTop - 4));
    // ...and the pictorial is drawn, in the middle of the surface.
    EXPECT_TRUE(InkInRows(s.core.canvas, 150, 265, 20, 135));
}

// A long item text is cut at the edge of its cell; the total mass beside it
// stays readable.
TEST(TableCells, ALongItemTextStopsAtTheMassColumn) {
    ShippedCore s;
    calc::ReplaySteps steps;
    steps.node = 38;
    s.Run(steps);
    const Canvas& c = s.core.canvas;
    // Uncut, the item text of this adapter runs some 60 pixels past the
    // frame; cut, nothing of it is right of the total mass.
    std::optional<DrawnText> mass;
    for (const DrawnText& t : c.Texts())
        if (t.x == 470 && t.y == 227) mass = t;
    ASSERT_TRUE(mass);
    EXPECT_FALSE(InkInRows(c, mass->cell.boundingRect().right() + 2, 506, 221, 246));
}

} // namespace
