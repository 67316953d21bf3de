// Rectangular flange (node 37): a frame of four bars round an A x B opening,
// drawn at 175 pixels along A + B; no sheet of its own.
#include <gtest/gtest.h>

#include "calc/frame.h"
#include "tests/rect/rect_fixture.h"
#include "store/error.h"
#include "store/numtext.h"

namespace {

using rect_test::kDuct;
using rect_test::kFlange;
using rect_test::kSilencer;
using rect_test::Session;

struct FlangeCase {
    const char* a;
    const char* b;
    const char* itemSpec;
};

void PrintTo(const FlangeCase& c, std::ostream* os) { *os << c.a << " X " << c.b; }

class RectFlangeSizes : public ::testing::TestWithParam<FlangeCase> {};

TEST_P(RectFlangeSizes, NoSheetAndTheSizesInTheItemText) {
    const FlangeCase& c = GetParam();
    Session s;
    s.ctx.MassKg = 5;
    s.ctx.AreaExtra = 0.25;
    s.ctx.BlankWidth = 777;
    s.Select(kFlange, c.a, c.b);
    s.KeepSketch(std::string("rect_flange_") + c.a + "x" + c.b);

    EXPECT_DOUBLE_EQ(s.ctx.AreaS, 0);
    EXPECT_DOUBLE_EQ(s.ctx.NormaArea, 0);
    EXPECT_DOUBLE_EQ(s.ctx.MassKg, 0);
    EXPECT_EQ(s.form.LblArea.caption, "S= 0");
    EXPECT_EQ(s.form.LblNorma.caption, "");
    EXPECT_EQ(s.ctx.NormaMode, "B");
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.0);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    // Fields the flange has no value for keep theirs.
    EXPECT_DOUBLE_EQ(s.ctx.AreaExtra, 0.25);
    EXPECT_DOUBLE_EQ(s.ctx.BlankWidth, 777);
    // The flange is made apart from a part: the box is not checked.
    EXPECT_FALSE(s.form.ChkFlanges.checked);
    EXPECT_TRUE(s.core.canvas.Texts().empty()); // no labels
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, c.itemSpec);
    EXPECT_DOUBLE_EQ(s.clicks.back().massKg, 0);
    ExpectCanvasRestored(s);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RectFlangeSizes,
                         ::testing::Values(FlangeCase{"500", "300", "500 X 300"},
                                           FlangeCase{"1000", "1000", "1000 X 1000"},
                                           FlangeCase{"250,5", "100", "250,5 X 100"},
                                           FlangeCase{"1", "1", "1 X 1"}));

TEST(RectFlange, PanelSlots) {
    Session s;
    s.form.EdtD2.enabled = false;
    s.Select(kFlange, "500", "300");
    EXPECT_TRUE(s.form.EdtD.enabled);
    EXPECT_TRUE(s.form.EdtD2.enabled);
    EXPECT_TRUE(s.form.EdtD2.visible);
    EXPECT_TRUE(s.form.LblD2.visible);
    EXPECT_EQ(s.form.LblD.caption, "A");
    EXPECT_EQ(s.form.LblD2.caption, "B");
}

// The add handler runs the flange right after the part it belongs to and
// counts the flanges from that part's piece length and flanges per piece.
TEST(RectFlange, KeepsThePieceOfThePartBefore) {
    struct Case {
        int node;
        const char* a;
        const char* b;
        double sheetLen;
    };
    for (const Case& c : {Case{kDuct, "1000", "600", 1250}, Case{kDuct, "500", "300", 2500},
                          Case{kSilencer, "500", "300", 1000}}) {
        SCOPED_TRACE(c.node);
        Session s;
        s.Select(c.node, c.a, c.b);
        ASSERT_DOUBLE_EQ(s.ctx.SheetLen, c.sheetLen);
        ASSERT_EQ(s.ctx.PieceMode, 2);
        s.ctx.ProductType = kFlange;
        s.core.unit.SetDrawProduct(&calc::DrawRectFlange, "DrawRectFlange");
        s.Redraw();
        EXPECT_DOUBLE_EQ(s.ctx.SheetLen, c.sheetLen);
        EXPECT_EQ(s.ctx.PieceMode, 2);
        EXPECT_EQ(s.ctx.ItemSpec, std::string(c.a) + " X " + c.b);
    }
}

// Outline pixels of the pen, found within a pixel of where the line is meant
// to be (the pen is two pixels wide).
bool GreyNear(const Session& s, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (s.Pixel(x + dx, y + dy) == calc::colors::clMedGray) return true;
    return false;
}

TEST(RectFlange, FrameOpeningAndBarsAtTheScale) {
    // A + B = 175: one pixel per millimetre, the opening's corner at (50, 20).
    Session s;
    s.Select(kFlange, "100", "75");
    s.KeepSketch("rect_flange_100x75");
    const calc::Color window = s.core.unit.WindowColour();
    struct Point {
        int x, y;
        bool grey;
    };
    for (const Point& p : {
             Point{40, 60, true},   // outer outline, left
             Point{159, 60, true},  // outer outline, right
             Point{100, 10, true},  // outer outline, top
             Point{100, 104, true}, // outer outline, bottom
             Point{50, 60, true},   // opening, left (also the left bar's inner edge)
             Point{100, 20, true},  // opening, top
             Point{100, 95, true},  // opening, bottom
             Point{65, 15, true},   // top bar, left end
             Point{134, 15, true},  // top bar, right end
             Point{65, 100, true},  // bottom bar, left end
             Point{45, 35, true},   // left bar, top end
             Point{45, 79, true},   // left bar, bottom end
             Point{155, 35, true},  // right bar, top end
             Point{100, 60, false}, // inside the opening
             Point{57, 15, false},  // corner between the outline and the top bar
             Point{45, 27, false},  // corner above the left bar
             Point{250, 60, false}, // beyond the flange
         }) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        if (p.grey)
            EXPECT_TRUE(GreyNear(s, p.x, p.y));
        else
            EXPECT_EQ(s.Pixel(p.x, p.y), window);
    }
}

TEST(RectFlange, ScaleFitsTheSurfaceWhateverTheSize) {
    for (const char* a : {"50", "500", "4000"}) {
        SCOPED_TRACE(a);
        Session s;
        s.Select(kFlange, a, "250");
        const double k = 175 / (store::StrToFloat(a) + 250);
        // Right edge of the outline at 50 + Round((A + 10) k), bottom at 10 + Round(270 k).
        const int right = 50 + static_cast<int>(store::RoundToInt((store::StrToFloat(a) + 10) * k));
        const int bottom = 10 + static_cast<int>(store::RoundToInt(270 * k));
        EXPECT_TRUE(GreyNear(s, right, (10 + bottom) / 2));
        EXPECT_TRUE(GreyNear(s, (50 + right) / 2, bottom));
        EXPECT_EQ(s.Pixel(right + 5, (10 + bottom) / 2), s.core.unit.WindowColour());
    }
}

// A side of 0 would divide the scale by zero: the flange refuses it before
// it writes a result.
TEST(RectFlange, ZeroSidesAreRefusedBeforeTheRun) {
    Session s;
    EXPECT_THROW(s.Select(kFlange, "0"), calc::InputError);
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_EQ(s.ctx.NormaMode, "A"); // the start state, put back
    s.EditSlot(s.form.EdtD, "500");
    const size_t runs = s.clicks.size();
    EXPECT_GT(runs, 0u);
    EXPECT_THROW(s.EditSlot(s.form.EdtD2, "0"), calc::InputError);
    EXPECT_TRUE(s.ctx.RunFailed);
    EXPECT_EQ(s.clicks.size(), runs);
}

} // namespace
