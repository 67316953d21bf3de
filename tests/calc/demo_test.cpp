// The demo picture and the start of a sketch.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "store/error.h"
#include "unit1_fixture.h"

using namespace unit1_test;

namespace {

// The routines run on what a calculator gives them.
void DrawDemo(calc::Unit1& u) {
    calc::PartRun run = u.MakePartRun();
    calc::DrawDemoPicture(run);
}
void ClearSketch(calc::Unit1& u) {
    calc::PartRun run = u.MakePartRun();
    calc::ClearSketch(run);
}

QRgb Rgb(calc::Color c) { return qRgb(c.r, c.g, c.b); }

// True when every pixel of the cleared part of the surface outside `except`
// has the colour. The clearing fill ends before x = 509 (the right edge of a
// filled rectangle is outside it), so the last column is not part of it.
constexpr int kClearedWidth = 509;
bool AllOutside(const QImage& img, QRect except, QRgb colour) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < kClearedWidth; ++x)
            if (!except.contains(x, y) && (img.pixel(x, y) | 0xFF000000u) != colour) return false;
    return true;
}

// Scribbles over the whole surface and leaves odd canvas state behind, as a
// routine with its composition table does.
void Scribble(calc::Canvas& c) {
    c.Brush.color = {1, 2, 3};
    c.FillRect(0, 0, 510, 249);
    c.Pen.color = {250, 0, 0};
    c.Pen.width = 5;
    c.Pen.style = calc::PenStyle::Dot;
    c.MoveTo(0, 0);
    c.LineTo(509, 248);
    c.Brush.style = calc::BrushStyle::Clear;
    c.Font.height = 7;
    c.TextOut(300, 200, "table");
}

} // namespace

TEST(DemoPicture, DrawsTheBitmapAtItsPlaceOnACleanSurface) {
    Started c;
    Scribble(c.core.canvas);
    DrawDemo(c.u);

    const QImage bmp(QStringLiteral(OZMIRA_DEMO_PICTURE));
    ASSERT_FALSE(bmp.isNull());
    const QImage& img = c.core.canvas.Image();
    const QRect place(100, 50, bmp.width(), bmp.height());
    for (int y = 0; y < bmp.height(); y += 7)
        for (int x = 0; x < bmp.width(); x += 5)
            ASSERT_EQ(img.pixel(100 + x, 50 + y) | 0xFF000000u, bmp.pixel(x, y) | 0xFF000000u)
                << x << "," << y;
    // No trace of what was drawn before, the composition table included.
    EXPECT_TRUE(AllOutside(img, place, Rgb(calc::colors::cl3DDkShadow)));
    EXPECT_TRUE(c.core.canvas.Texts().empty());

    // Canvas state it leaves for what is drawn next.
    const calc::Canvas& cv = c.core.canvas;
    EXPECT_EQ(cv.Pen.color, calc::colors::clMedGray);
    EXPECT_EQ(cv.Pen.width, 2);
    EXPECT_EQ(cv.Pen.style, calc::PenStyle::Solid);
    EXPECT_EQ(cv.Brush.color, calc::colors::cl3DDkShadow);
    EXPECT_EQ(cv.Brush.style, calc::BrushStyle::Solid);
    EXPECT_EQ(cv.Font.color, calc::colors::clMedGray);
    EXPECT_EQ(cv.Font.height, 13);
}

TEST(DemoPicture, BackgroundIsTheWindowColour) {
    Started c;
    c.form.Color = ui::WindowColor::GradientInactiveCaption;
    DrawDemo(c.u);
    EXPECT_TRUE(AllOutside(c.core.canvas.Image(), QRect(100, 50, 310, 150),
                           Rgb(calc::colors::clGradientInactiveCaption)));
}

TEST(DemoPicture, WritesNothingIntoTheContextAndDoesNotClickButton6) {
    Started c;
    c.ctx.AreaS = 1.5;
    c.ctx.ItemSpec = "before";
    c.ctx.MassKg = 3;
    c.ctx.NormaMode = "B";
    c.ctx.SeamA = 21;
    c.form.LblArea.caption = "S= 1,5";
    DrawDemo(c.u);
    EXPECT_EQ(c.ctx.AreaS, 1.5);
    EXPECT_EQ(c.ctx.ItemSpec, "before");
    EXPECT_EQ(c.ctx.MassKg, 3);
    EXPECT_EQ(c.ctx.NormaMode, "B");
    EXPECT_EQ(c.ctx.SeamA, 21);
    EXPECT_EQ(c.form.LblArea.caption, "S= 1,5");
    EXPECT_EQ(c.Count("Button6"), 0);
}

TEST(DemoPicture, FileNameIsMatchedWithoutRegardToCase) {
    Started c;
    ASSERT_TRUE(QFile::rename(c.dir.filePath("Demo5.bmp"), c.dir.filePath("DEMO5.BMP")));
    EXPECT_NO_THROW(DrawDemo(c.u));
}

TEST(DemoPicture, MissingFileFailsBeforeAnythingIsDrawn) {
    Started c;
    ASSERT_TRUE(QFile::remove(c.dir.filePath("Demo5.bmp")));
    Scribble(c.core.canvas);
    const QImage before = c.core.canvas.Image().copy();
    const auto texts = c.core.canvas.Texts().size();
    const calc::Color pen = c.core.canvas.Pen.color;
    try {
        DrawDemo(c.u);
        FAIL() << "no error";
    } catch (const store::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"Demo5.bmp\". ", 0), 0u)
            << e.what();
        EXPECT_GT(std::string(e.what()).size(), std::string("Cannot open file \"Demo5.bmp\". ").size());
    }
    EXPECT_EQ(c.core.canvas.Image(), before);
    EXPECT_EQ(c.core.canvas.Texts().size(), texts);
    EXPECT_EQ(c.core.canvas.Pen.color, pen);
}

TEST(DemoPicture, AFileThatIsNotABitmapFailsTheSameWay) {
    Started c;
    QFile f(c.dir.filePath("Demo5.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a picture");
    f.close();
    EXPECT_THROW(DrawDemo(c.u), store::Error);
}

TEST(DemoPicture, EveryRepaintFailsWhileTheFileIsMissing) {
    Started c;
    ASSERT_TRUE(QFile::remove(c.dir.filePath("Demo5.bmp")));
    // At start-up the demo picture is DrawProduct.
    EXPECT_THROW(c.u.RunDrawProduct(), store::Error);
    EXPECT_THROW(c.u.RunDrawProduct(), store::Error);
    // The first selection's size prompt repaints with it too.
    c.prompt.Answer("200");
    EXPECT_THROW(c.u.TreeView1Change(2), store::Error);
    EXPECT_EQ(c.ctx.SizeD, 200);
    EXPECT_EQ(c.ctx.DrawProductName, "DrawDemoPicture");
}

TEST(ClearSketch, SetsTheOutlinePenFillsWithTheWindowColourAndDropsTheTexts) {
    Started c;
    Scribble(c.core.canvas);
    c.core.canvas.Brush.style = calc::BrushStyle::Clear; // a cleared brush is made solid
    ClearSketch(c.u);
    EXPECT_TRUE(AllOutside(c.core.canvas.Image(), QRect(), Rgb(calc::colors::cl3DDkShadow)));
    // The last column is outside the fill and keeps what it had.
    EXPECT_EQ(c.core.canvas.Image().pixel(509, 100) | 0xFF000000u, qRgb(1, 2, 3));
    EXPECT_TRUE(c.core.canvas.Texts().empty());
    EXPECT_EQ(c.core.canvas.Pen.color, calc::colors::clMedGray);
    EXPECT_EQ(c.core.canvas.Pen.width, 2);
    EXPECT_EQ(c.core.canvas.Pen.style, calc::PenStyle::Solid);
    EXPECT_EQ(c.core.canvas.Brush.style, calc::BrushStyle::Solid);
    // The font is left as it was.
    EXPECT_EQ(c.core.canvas.Font.height, 7);
}

#include "orders/composition.h"

TEST(DemoPicture, LeavesNoTraceOfTheCompositionTableOfThePreviousProduct) {
    calc::EnsureGuiApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(OZMIRA_DEMO_PICTURE), dir.filePath("Demo5.bmp")));
    calc::HeadlessCore core;
    core.unit.pictureDir = dir.path().toStdString();
    core.Start([](calc::Unit1& u) { orders::BindComposition(u); });
    core.prompt.Answer("200");
    core.unit.TreeView1Change(2);
    // The table is drawn in the lower right corner.
    const QImage withTable = core.canvas.Image().copy();
    EXPECT_FALSE(AllOutside(withTable, QRect(0, 0, 260, 249), Rgb(calc::colors::cl3DDkShadow)));

    core.unit.TreeView1Change(8);
    EXPECT_EQ(core.unit.ctx.DrawProductName, "DrawDemoPicture");
    EXPECT_TRUE(AllOutside(core.canvas.Image(), QRect(100, 50, 310, 150),
                           Rgb(calc::colors::cl3DDkShadow)));
    EXPECT_TRUE(core.canvas.Texts().empty());
}
