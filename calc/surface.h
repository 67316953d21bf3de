#pragma once
// The sketch surface: a 510 x 249 drawing canvas with pen, brush and font
// state that persists between drawing steps, drawn into an image. Every text
// drawn is recorded so that labels can be checked without looking at pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>

namespace calc {

struct Color {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color clMedGray{160, 160, 164};
inline constexpr Color clSilver{192, 192, 192};
inline constexpr Color clGray{128, 128, 128};
inline constexpr Color DarkGrey{110, 110, 110}; // 0x6E6E6E
inline constexpr Color clBlack{0, 0, 0};
inline constexpr Color clWhite{255, 255, 255};
inline constexpr Color cl3DDkShadow{105, 105, 105};
inline constexpr Color clGradientInactiveCaption{215, 228, 242};
} // namespace colors

enum class PenStyle { Solid, DashDot, Dot };
enum class BrushStyle { Solid, Clear, BDiagonal, FDiagonal, Cross, DiagCross };
enum class FloodMode { Surface, Border };

struct DrawnText {
    std::string text;
    int x = 0, y = 0;
    int orientation = 0; // tenths of a degree
    int height = 0;      // pixels
    QPolygon cell;       // where it was drawn: the turned box of the whole line
    bool keptClear = false; // drawn clear of the texts before it (a sketch label)
};


class Canvas {
public:
    static constexpr int kWidth = 510;
    static constexpr int kHeight = 249;

    Canvas(int width = kWidth, int height = kHeight);

    struct PenState { Color color = colors::clBlack; int width = 1; PenStyle style = PenStyle::Solid; };
    struct BrushState { Color color = colors::clWhite; BrushStyle style = BrushStyle::Solid; };
    struct FontState { Color color = colors::clBlack; int height = 11; int orientation = 0; };
    PenState Pen;
    BrushState Brush;
    FontState Font;
    // Font size in points, as the window's 96 dpi turns it into a pixel height
    // (10 points -> 13 pixels).
    void SetFontSize(int points);
    // Sets the brush colour the way the classic canvas does: a clear brush
    // becomes solid, a hatched one keeps its hatch. Plain assignment to
    // Brush.color changes the colour only.
    void SetBrushColor(Color c);

    // Rectangles are given by two corners; the right and bottom edges are
    // outside the shape, as on the classic canvas.
    // Fills with the brush (nothing for a clear brush).
    void FillRect(int x1, int y1, int x2, int y2);
    // A one-pixel border in the brush colour.
    void FrameRect(int x1, int y1, int x2, int y2);
    // Outline with the pen, inside filled with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    // As Rectangle with rounded corners; rx, ry are the width and height of
    // the ellipse that rounds each corner.
    void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Arc of the ellipse in the box (x1,y1)-(x2,y2) from the ray towards
    // (x3,y3) counter-clockwise to the ray towards (x4,y4).
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void MoveTo(int x, int y);
    // Line from the pen position to (x, y), which becomes the pen position.
    void LineTo(int x, int y);
    // Lines through the points; the pen position is not used nor changed.
    void Polyline(const std::vector<QPoint>& pts);
    // Closed outline with the pen, filled with the brush (alternate filling).
    void Polygon(const std::vector<QPoint>& pts);
    // Surface: fill the area of `color` around (x, y); Border: fill up to `color`.
    // Fills with the brush, four-connected.
    void FloodFill(int x, int y, Color color, FloodMode mode);
    // Text with its unrotated top left corner at (x, y), turned by the font
    // orientation (900 reads upwards). With a solid brush the text cell is
    // filled with the brush colour first. The pen moves to the end of the
    // text on the line y, as on the classic canvas. The text is recorded.
    void TextOut(int x, int y, const std::string& text);
    // As TextOut, but a text whose cell would cover a text drawn before is
    // drawn at the nearest place clear of it; the anchor is recorded as given.
    void TextOutClear(int x, int y, const std::string& text);
    // Width in pixels of a text in the current font, unrotated.
    int TextWidth(const std::string& text) const;
    void Draw(int x, int y, const QImage& bitmap);

    QPoint PenPos() const { return penPos_; }
    const QImage& Image() const { return image_; }
    const std::vector<DrawnText>& Texts() const { return texts_; }
    void ClearTexts() { texts_.clear(); }
    bool SavePng(const std::string& path) const;
    // Drawing outside the rectangle leaves the image as it was, until the
    // clip is taken off with nullopt.
    void SetClip(std::optional<QRect> clip) { clip_ = clip; }

private:
    void writeText(int x, int y, const std::string& text, bool keepClear);
    QPoint clearPlace(QPoint anchor, int orientation, int width, int height) const;

    std::optional<QRect> clip_;
    QImage image_;
    QPoint penPos_;
    std::vector<DrawnText> texts_;
};

} // namespace calc
