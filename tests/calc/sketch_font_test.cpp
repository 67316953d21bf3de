// Texts on the sketch take the height the layout gives them as a whole line,
// ascent and descent together, so labels stay inside their places.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "core/headless.h"
#include "calc/surface.h"

namespace {

// Rows of the canvas that hold ink of a colour other than the background.
std::pair<int, int> InkRows(const calc::Canvas& c, QColor background) {
    int top = -1, bottom = -1;
    const QImage& img = c.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != background) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

TEST(SketchFont, GlyphsStayWithinTheLineHeight) {
    calc::EnsureGuiApplication();
    for (int height : {7, 12, 14, 16}) {
        calc::Canvas c;
        c.Brush.color = calc::colors::clWhite;
        c.FillRect(0, 0, calc::Canvas::kWidth, calc::Canvas::kHeight);
        c.Brush.style = calc::BrushStyle::Clear;
        c.Font.height = height;
        c.Font.color = calc::colors::clBlack;
        // Capitals, an ascender and descenders: the line's whole extent.
        c.TextOut(20, 50, "ДЩщуб1");
        const auto [top, bottom] = InkRows(c, Qt::white);
        ASSERT_GE(top, 0);
        EXPECT_GE(top, 50) << "height " << height;
        EXPECT_LT(bottom, 50 + height) << "height " << height;
    }
}

// The composition table's header cells at height 12: "деталь" between the
// columns at 308 and 355, "Вес 1шт" between 471 and the frame at 509.
TEST(SketchFont, CompositionHeadersFitTheirColumns) {
    calc::EnsureGuiApplication();
    calc::Canvas c;
    c.Font.height = 12;
    EXPECT_LE(c.TextWidth("деталь"), 355 - 308 - 1);
    EXPECT_LE(c.TextWidth("Вес 1шт"), 509 - 471);
    EXPECT_LE(c.TextWidth("Материал"), 445 - 363);
}

} // namespace
