// The sketch canvas: state that persists between drawing steps, rectangle
// edges, arcs counter-clockwise, flood fill, pen styles, text with its
// background and orientation, and the record of drawn texts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QImage>

#include "core/headless.h"
#include "calc/surface.h"

using calc::BrushStyle;
using calc::Canvas;
using calc::Color;
using calc::FloodMode;
using calc::PenStyle;
namespace colors = calc::colors;

namespace {

// Draws on a Canvas and reads the pixels back, comparing exact colours, counts and bounding boxes.
// The fixture first paints the whole surface in the background colour, so whatever differs from it
// afterwards was drawn by the test. Pen and brush get two further colours, which tells an outline
// from a filling. Pen, brush and font are state of the canvas, so a test sets them before the call
// that uses them and they stay in force for later calls.
constexpr Color kBack{10, 20, 30};
constexpr Color kInk{200, 40, 40};
constexpr Color kFill{30, 180, 60};

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() {
        calc::EnsureGuiApplication();
        // The background fill goes through the brush, so a test starts with a solid brush in the
        // background colour. A shape drawn without touching the brush is therefore filled
        // invisibly.
        c.Brush.color = kBack;
        c.Brush.style = BrushStyle::Solid;
        c.FillRect(0, 0, Canvas::kWidth, Canvas::kHeight);
    }
    // Alpha is dropped here, so comparisons rest on the three colour channels alone.
    Color At(int x, int y) const {
        const QRgb p = c.Image().pixel(x, y);
        return Color{static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
                     static_cast<uint8_t>(qBlue(p))};
    }
    // Counts exact matches; a pixel blended from two colours is not counted. Qt's bottom() and
    // right() are the last row and column inside the rectangle, hence the inclusive loops.
    int CountColour(Color col, QRect area) const {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += At(x, y) == col;
        return n;
    }
    // The box of the pixels that differ from the background.
    QRect Inked(QRect area = QRect(0, 0, Canvas::kWidth, Canvas::kHeight)) const {
        // Starts as a null rectangle, which united() ignores, so the first differing pixel becomes
        // the box. If nothing was drawn the result stays null.
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!(At(x, y) == kBack)) box = box.united(QRect(x, y, 1, 1));
        return box;
    }
    // Sets the pen alone; the brush keeps what the constructor or the test gave it.
    void Ink(int width = 1, PenStyle style = PenStyle::Solid) {
        c.Pen.color = kInk;
        c.Pen.width = width;
        c.Pen.style = style;
    }
    Canvas c;
};

} // namespace

TEST_F(CanvasTest, SurfaceHasTheSketchSize) {
    EXPECT_EQ(c.Image().width(), 510);
    EXPECT_EQ(c.Image().height(), 249);
}

TEST_F(CanvasTest, StatePersistsBetweenDrawingSteps) {
    Ink(3, PenStyle::DashDot);
    c.Brush.color = kFill;
    c.Brush.style = BrushStyle::Cross;
    c.Font.color = colors::clSilver;
    c.Font.height = 14;
    c.Font.orientation = 450;
    // The calls below use pen, brush and font in turn. The pictures do not matter here, just that
    // no call leaves one of the settings changed.
    c.Rectangle(10, 10, 50, 50);
    c.MoveTo(60, 60);
    c.LineTo(80, 80);
    c.TextOut(100, 100, "x");
    c.FloodFill(30, 30, kBack, FloodMode::Surface);
    EXPECT_EQ(c.Pen.color, kInk);
    EXPECT_EQ(c.Pen.width, 3);
    EXPECT_EQ(c.Pen.style, PenStyle::DashDot);
    EXPECT_EQ(c.Brush.color, kFill);
    EXPECT_EQ(c.Brush.style, BrushStyle::Cross);
    EXPECT_EQ(c.Font.color, colors::clSilver);
    EXPECT_EQ(c.Font.height, 14);
    EXPECT_EQ(c.Font.orientation, 450);
}

TEST_F(CanvasTest, FontSizeInPointsBecomesAPixelHeight) {
    // The pairs fit points times 96/72, rounded to the nearest pixel: 7 points give 9.33, so 9,
    // and 8 points give 10.67, so 11.
    const std::pair<int, int> cases[] = {{7, 9}, {8, 11}, {9, 12}, {10, 13}, {12, 16}, {14, 19}};
    for (const auto& [points, pixels] : cases) {
        c.SetFontSize(points);
        EXPECT_EQ(c.Font.height, pixels) << points;
    }
}

TEST_F(CanvasTest, SettingTheBrushColourMakesAClearBrushSolidButKeepsAHatch) {
    c.Brush.style = BrushStyle::Clear;
    // The colour is set through the method here, because the change of style from clear to solid
    // belongs to it.
    c.SetBrushColor(kFill);
    EXPECT_EQ(c.Brush.style, BrushStyle::Solid);
    EXPECT_EQ(c.Brush.color, kFill);
    c.Brush.style = BrushStyle::DiagCross;
    c.SetBrushColor(kInk);
    EXPECT_EQ(c.Brush.style, BrushStyle::DiagCross);
}

TEST_F(CanvasTest, FillRectLeavesTheRightAndBottomEdgesOut) {
    c.Brush.color = kFill;
    c.FillRect(10, 20, 30, 40);
    // A QRect built from two points includes both of them, so columns 10 to 29 and rows 20 to 39
    // are expected: 20 by 20 pixels.
    EXPECT_EQ(Inked(), QRect(QPoint(10, 20), QPoint(29, 39)));
    EXPECT_EQ(CountColour(kFill, QRect(0, 0, 100, 100)), 20 * 20);
    // Beyond the surface is cut off.
    c.FillRect(500, 240, 600, 300);
    // The last column and row of the 510 by 249 surface; the part of the rectangle past them is
    // dropped without harm to the rest.
    EXPECT_EQ(At(509, 248), kFill);
    // A clear brush fills nothing.
    c.Brush.color = kInk;
    c.Brush.style = BrushStyle::Clear;
    c.FillRect(100, 100, 120, 120);
    // The pen colour has not been used in this test, so a single pixel of it would come from the
    // clear brush.
    EXPECT_EQ(CountColour(kInk, QRect(100, 100, 20, 20)), 0);
}

TEST_F(CanvasTest, FrameRectIsAOnePixelBorderInTheBrushColour) {
    c.Brush.color = kFill;
    c.FrameRect(10, 10, 20, 20);
    EXPECT_EQ(Inked(), QRect(QPoint(10, 10), QPoint(19, 19)));
    // The border of a 10 by 10 square has 4 * 10 - 4 = 36 pixels, the corners being shared by two
    // sides.
    EXPECT_EQ(CountColour(kFill, QRect(0, 0, 50, 50)), 36);
    EXPECT_EQ(At(15, 15), kBack);
}

TEST_F(CanvasTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Ink();
    c.Brush.color = kFill;
    c.Rectangle(10, 10, 30, 20);
    // The outline itself lies inside the exclusive right and bottom edges: 30 and 20 put its last
    // pixel at (29, 19).
    EXPECT_EQ(Inked(), QRect(QPoint(10, 10), QPoint(29, 19)));
    EXPECT_EQ(At(10, 10), kInk);
    EXPECT_EQ(At(29, 19), kInk);
    EXPECT_EQ(At(20, 15), kFill);
    c.Brush.style = BrushStyle::Clear;
    c.Rectangle(50, 50, 70, 70);
    EXPECT_EQ(At(60, 60), kBack);
    EXPECT_EQ(At(50, 60), kInk);
}

TEST_F(CanvasTest, EllipseAndRoundRectStayInTheirBoxes) {
    Ink();
    c.Brush.color = kFill;
    // The odd extents, 41 by 21 pixels, give the ellipse a centre pixel at (30, 20).
    c.Ellipse(10, 10, 51, 31);
    EXPECT_EQ(Inked(), QRect(QPoint(10, 10), QPoint(50, 30)));
    EXPECT_EQ(At(30, 20), kFill);
    EXPECT_EQ(At(10, 10), kBack); // the corner is outside the ellipse
    // A corner ellipse of 20 by 20 takes 10 pixels from either end of a side, so the top edge is
    // straight around x = 130 while the corner pixel stays background.
    c.RoundRect(100, 100, 161, 141, 20, 20);
    EXPECT_EQ(Inked(QRect(90, 90, 90, 60)), QRect(QPoint(100, 100), QPoint(160, 140)));
    EXPECT_EQ(At(100, 100), kBack); // rounded corner
    EXPECT_EQ(At(130, 100), kInk);
}

TEST_F(CanvasTest, ArcRunsCounterClockwiseFromStartToEnd) {
    // Circle of radius 50 about (100, 100); the rays point right and up.
    Ink();
    // The box gives centre (100, 100) and radius 50. The last four numbers are two points that fix
    // the directions of the rays; they need not lie on the curve, and here they are 100 away from
    // the centre.
    c.Arc(50, 50, 151, 151, 200, 100, 100, 0);
    const double r = 50, k = std::numbers::sqrt2 / 2;
    // The curve crosses the diagonal at about (135.4, 64.6). A 5 by 5 window from (133, 62) finds
    // it without depending on which pixel the rounding picks.
    const QRect upperRight(static_cast<int>(100 + r * k) - 2, static_cast<int>(100 - r * k) - 2, 5, 5);
    const QRect lowerRight(static_cast<int>(100 + r * k) - 2, static_cast<int>(100 + r * k) - 2, 5, 5);
    const QRect left(48, 98, 5, 5);
    EXPECT_GT(CountColour(kInk, upperRight), 0);
    EXPECT_EQ(CountColour(kInk, lowerRight), 0);
    EXPECT_EQ(CountColour(kInk, left), 0);

    // Swapping the rays draws the other three quarters.
    c.Brush.color = kBack;
    // The first arc has to be erased, or its ink would be counted in the upper right window again.
    c.FillRect(0, 0, 300, 249);
    // From up, counter-clockwise, the arc passes left and down before it reaches right, so it
    // misses just the upper right quarter.
    c.Arc(50, 50, 151, 151, 100, 0, 200, 100);
    EXPECT_EQ(CountColour(kInk, upperRight), 0);
    EXPECT_GT(CountColour(kInk, lowerRight), 0);
    EXPECT_GT(CountColour(kInk, left), 0);

    // The same start and end ray draw the whole ellipse.
    c.FillRect(0, 0, 300, 249);
    c.Arc(50, 50, 151, 151, 200, 100, 200, 100);
    EXPECT_GT(CountColour(kInk, upperRight), 0);
    EXPECT_GT(CountColour(kInk, lowerRight), 0);
    EXPECT_GT(CountColour(kInk, left), 0);
}

TEST_F(CanvasTest, LineToMovesThePenAndPolylineDoesNot) {
    Ink();
    c.MoveTo(10, 10);
    c.LineTo(40, 10);
    EXPECT_EQ(c.PenPos(), QPoint(40, 10));
    c.LineTo(40, 30);
    EXPECT_EQ(c.PenPos(), QPoint(40, 30));
    EXPECT_EQ(At(25, 10), kInk);
    EXPECT_EQ(At(40, 20), kInk);
    // The polyline begins at its own first point, not at the pen position, and leaves that
    // position for the next LineTo.
    c.Polyline({QPoint(100, 100), QPoint(150, 100), QPoint(150, 120)});
    EXPECT_EQ(c.PenPos(), QPoint(40, 30));
    EXPECT_EQ(At(125, 100), kInk);
    EXPECT_EQ(At(150, 110), kInk);
}

TEST_F(CanvasTest, PenStylesBreakTheLine) {
    struct Case { PenStyle style; bool broken; };
    const Case cases[] = {{PenStyle::Solid, false}, {PenStyle::DashDot, true}, {PenStyle::Dot, true}};
    int y = 20;
    for (const Case& k : cases) {
        Ink(1, k.style);
        c.MoveTo(10, y);
        c.LineTo(210, y);
        const int inked = CountColour(kInk, QRect(10, y, 200, 1));
        if (k.broken) {
            // The two bounds demand both dashes and gaps, without fixing the exact pattern of a
            // style.
            EXPECT_GT(inked, 20);
            EXPECT_LT(inked, 180);
        } else {
            // One pixel of the 200 may be missing, which leaves open whether the end point is
            // drawn.
            EXPECT_GE(inked, 199);
        }
        // A row of its own for each style keeps the one-pixel-high count from picking up another
        // line.
        y += 10;
    }
}

TEST_F(CanvasTest, PolygonFillsWithTheBrush) {
    Ink();
    c.Brush.color = kFill;
    c.Polygon({QPoint(10, 10), QPoint(60, 10), QPoint(35, 60)});
    EXPECT_EQ(At(35, 25), kFill);
    EXPECT_EQ(At(35, 10), kInk);
    // At y = 50 the left side of the triangle has reached x = 30, so this point is within the
    // bounding box but outside the shape.
    EXPECT_EQ(At(12, 50), kBack);
}

TEST_F(CanvasTest, FloodFillSurfaceFillsTheConnectedAreaOfTheColour) {
    Ink();
    // The clear brush leaves the inside in the background colour, which is the colour the flood
    // fill is told to replace.
    c.Brush.style = BrushStyle::Clear;
    c.Rectangle(20, 20, 61, 61);
    c.Brush.color = kFill;
    c.Brush.style = BrushStyle::Solid;
    c.FloodFill(40, 40, kBack, FloodMode::Surface);
    // The outline runs from 20 to 60, leaving 21 to 59 inside: 39 pixels each way. An exact count
    // shows that the fill reaches the corners and does not leak out.
    EXPECT_EQ(CountColour(kFill, QRect(0, 0, 200, 200)), 39 * 39);
    EXPECT_EQ(At(10, 10), kBack);
    EXPECT_EQ(At(20, 40), kInk);
    // A start point of another colour fills nothing.
    c.Brush.color = kInk;
    // In surface mode the colour argument names what is replaced, so a start pixel that does not
    // have it ends the fill at once.
    c.FloodFill(100, 100, kFill, FloodMode::Surface);
    EXPECT_EQ(At(100, 100), kBack);
}

TEST_F(CanvasTest, FloodFillBorderFillsUpToTheBorderColour) {
    // A ring of ink with a differently coloured blob inside: the border fill
    // covers the blob too, the surface fill does not.
    Ink();
    c.Brush.style = BrushStyle::Clear;
    c.Ellipse(20, 20, 101, 101);
    c.Brush.color = kFill;
    c.Brush.style = BrushStyle::Solid;
    c.FillRect(55, 55, 65, 65);
    // A fourth colour, since the blob already has the fill colour and could not show whether it
    // was painted over.
    const Color paint{250, 250, 0};
    c.Brush.color = paint;
    // In border mode the colour argument names where to stop, so other colours on the way are
    // painted over.
    c.FloodFill(40, 60, kInk, FloodMode::Border);
    EXPECT_EQ(At(60, 60), paint);
    EXPECT_EQ(At(40, 60), paint);
    EXPECT_EQ(At(5, 5), kBack);
    EXPECT_EQ(At(20, 60), kInk);
    // Starting on the border colour fills nothing.
    c.Brush.color = kFill;
    c.FloodFill(20, 60, kInk, FloodMode::Border);
    EXPECT_EQ(At(40, 60), paint);
}

TEST_F(CanvasTest, FloodFillWithAHatchLeavesGaps) {
    Ink();
    c.Brush.style = BrushStyle::Clear;
    c.Rectangle(20, 20, 81, 81);
    c.Brush.color = kFill;
    c.Brush.style = BrushStyle::BDiagonal;
    c.FloodFill(50, 50, kBack, FloodMode::Surface);
    const QRect inside(21, 21, 59, 59);
    const int filled = CountColour(kFill, inside);
    // The inside is 59 by 59 pixels. More than 59 asks for more than one diagonal's worth of
    // lines, and less than half of the area shows that gaps remain.
    EXPECT_GT(filled, 59);
    EXPECT_LT(filled, 59 * 59 / 2);
    EXPECT_EQ(CountColour(kFill, QRect(0, 0, 19, 249)), 0);
}

TEST_F(CanvasTest, TextIsRecordedWithItsPositionOrientationAndHeight) {
    c.Font.height = 12;
    c.TextOut(10, 20, "#634 X 1000");
    // Orientation is in tenths of a degree, so 900 is a quarter turn. The record keeps the values
    // in force at the call; later font changes do not alter earlier entries.
    c.Font.orientation = 900;
    c.Font.height = 14;
    c.TextOut(150, 45, "d200");
    c.Font.orientation = 450;
    c.TextOut(200, 100, "Развертка");
    ASSERT_EQ(c.Texts().size(), 3u);
    // Refers into the record, so it is read before ClearTexts empties it.
    const calc::DrawnText& a = c.Texts()[0];
    EXPECT_EQ(a.text, "#634 X 1000");
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 20);
    EXPECT_EQ(a.orientation, 0);
    EXPECT_EQ(a.height, 12);
    EXPECT_EQ(c.Texts()[1].orientation, 900);
    EXPECT_EQ(c.Texts()[1].height, 14);
    EXPECT_EQ(c.Texts()[2].text, "Развертка");
    EXPECT_EQ(c.Texts()[2].orientation, 450);
    c.ClearTexts();
    EXPECT_TRUE(c.Texts().empty());
}

TEST_F(CanvasTest, TextBackgroundIsTheBrushColourWhenTheBrushIsSolid) {
    c.Font.color = colors::clSilver;
    c.Font.height = 14;
    c.Brush.color = kFill;
    c.TextOut(10, 10, "L");
    // With a solid brush the whole cell is painted, so the box of changed pixels starts exactly at
    // the anchor and not at the first glyph pixel.
    const QRect cell = Inked();
    EXPECT_EQ(cell.topLeft(), QPoint(10, 10));
    EXPECT_GT(CountColour(kFill, cell), 0);
    EXPECT_GT(CountColour(colors::clSilver, cell), 0);

    c.Brush.style = BrushStyle::Clear;
    c.TextOut(100, 100, "L");
    // The area leaves out the first label, whose painted cell would otherwise be counted.
    const QRect bare = Inked(QRect(90, 90, 60, 60));
    EXPECT_EQ(CountColour(kFill, bare), 0);
    EXPECT_GT(CountColour(colors::clSilver, bare), 0);
}

TEST_F(CanvasTest, TextMovesThePenToItsEnd) {
    c.Font.height = 12;
    c.TextOut(10, 20, "1000");
    // The pen moves by the measured width and keeps its height, so measuring and drawing must
    // agree.
    EXPECT_EQ(c.PenPos(), QPoint(10 + c.TextWidth("1000"), 20));
    EXPECT_GT(c.TextWidth("1000"), 10);
}

TEST_F(CanvasTest, VerticalLabelReadsUpwardsAndTheNextHorizontalOneIsHorizontal) {
    c.Font.color = colors::clSilver;
    c.Font.height = 12;
    // Without a painted cell the boxes below measure the glyphs themselves.
    c.Brush.style = BrushStyle::Clear;
    c.Font.orientation = 900;
    c.TextOut(150, 120, "d1000");
    c.Font.orientation = 0;
    c.TextOut(300, 120, "d1000");
    // The two areas meet at x = 250, so neither label is counted in the other's box.
    const QRect vertical = Inked(QRect(100, 0, 150, 249));
    const QRect horizontal = Inked(QRect(250, 0, 260, 249));
    // Upwards from the anchor, the glyphs to the right of it.
    EXPECT_LE(vertical.bottom(), 120);
    EXPECT_GE(vertical.left(), 150);
    EXPECT_GT(vertical.height(), vertical.width());
    // Rightwards and below the anchor.
    EXPECT_GE(horizontal.top(), 120);
    EXPECT_GE(horizontal.left(), 300);
    EXPECT_GT(horizontal.width(), horizontal.height());
    EXPECT_EQ(c.Texts()[1].orientation, 0);
}

TEST_F(CanvasTest, BitmapIsDrawnWithItsTopLeftCornerAtThePoint) {
    QImage bmp(20, 10, QImage::Format_RGB32);
    bmp.fill(QColor(kFill.r, kFill.g, kFill.b));
    // One corner pixel in another colour would reveal a mirrored or flipped picture, which the box
    // alone would not.
    bmp.setPixel(0, 0, qRgb(kInk.r, kInk.g, kInk.b));
    c.Draw(100, 50, bmp);
    EXPECT_EQ(Inked(), QRect(100, 50, 20, 10));
    EXPECT_EQ(At(100, 50), kInk);
    EXPECT_EQ(At(119, 59), kFill);
}

TEST_F(CanvasTest, SavesThePictureAsPng) {
    const std::string path = ::testing::TempDir() + "/surface_test.png";
    Ink();
    c.Rectangle(1, 1, 20, 20);
    ASSERT_TRUE(c.SavePng(path));
    const QImage back(QString::fromStdString(path));
    // An image that fails to load is null and has size 0 by 0, so this also catches an unreadable
    // file.
    EXPECT_EQ(back.size(), c.Image().size());
    EXPECT_EQ(back.pixel(1, 1), c.Image().pixel(1, 1));
}
