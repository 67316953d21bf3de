/*
 * Turns panel texts into numbers and sketch steps into canvas calls, then closes the run of a
 * part. Input a formula cannot take leaves through RequireInput as an InputError, so the rest of
 * the routine does not run. The drawing helpers share one canvas, whose pen, brush and font keep
 * the last setting: a dimension or break line ends in the outline pen of width 2, so a caller
 * using another pen sets it again. FinishPart comes last, because it checks the figures in the
 * context before showing them and then resets font and brush.
 */
#include "calc/frame.h"

#include <cmath>

#include "store/numtext.h"

namespace calc {

void RequireInput(bool ok, const std::string& message) {
    if (!ok) throw InputError(message);
}

double SheetThickness(const PartRun& u) { return store::StrToFloat(u.panel.CmbThickness.text); }

double SheetCoefficient(const PartRun& u) { return store::StrToFloat(u.panel.EdtKnt.text); }

std::string NumText(double v) { return store::FloatToStr(v); }

// 2.5 gives "2" and 3.5 gives "4". The rounded value stays a double, so a large size does not
// overflow an integer here.
std::string IntText(double v) { return store::FloatToStr(store::RoundHalfEven(v)); }

std::string DiameterSpec(const PartRun& u) {
    return " d" + NumText(u.ctx.SizeD) + " t " + u.panel.CmbThickness.text;
}

void ShowSlot(ui::Edit& edit, ui::Label& label, const std::string& caption, bool enabled) {
    label.caption = caption;
    label.visible = true;
    edit.visible = true;
    edit.enabled = enabled;
}

// Until LengthsEdited is set, the old slot text is ignored and overwritten by the default. Once it
// is set, a text that is not an integer throws before SetText, so the slot keeps what was typed.
int64_t SlotLength(PartRun& u, ui::Edit& slot, int64_t defaultValue) {
    int64_t value = defaultValue;
    if (u.ctx.LengthsEdited) value = store::StrToInt(slot.text);
    slot.SetText(std::to_string(value));
    return value;
}

namespace {
void SetPen(Canvas& c, int width, PenStyle style) {
    c.Pen.color = colors::clMedGray;
    c.Pen.width = width;
    c.Pen.style = style;
}
constexpr int kTick = 3;
} // namespace

void OutlinePen(Canvas& c, int width) { SetPen(c, width, PenStyle::Solid); }
void ThinPen(Canvas& c) { SetPen(c, 1, PenStyle::Solid); }
void AxisPen(Canvas& c) { SetPen(c, 1, PenStyle::DashDot); }
void DottedPen(Canvas& c) { SetPen(c, 1, PenStyle::Dot); }

// For x1 = 10, x2 = 50, y = 100 the middle is 30: the line runs from 7 to 24, dips through (28,
// 95) and (32, 105), and goes on from 36 to 53, three pixels past the shape on both sides.
void BreakLine(Canvas& c, int x1, int x2, int y) {
    const int mid = (x1 + x2) / 2;
    ThinPen(c);
    c.Polyline({{x1 - 3, y}, {mid - 6, y}, {mid - 2, y - 5}, {mid + 2, y + 5}, {mid + 6, y}, {x2 + 3, y}});
}

void DrawBrokenAbove(Canvas& c, int top, int cutY, int x1, int x2, const std::function<void()>& shape) {
    if (top >= cutY) {
        shape();
        return;
    }
    // The clip starts one row below cutY, which leaves that row free for the break line.
    c.SetClip(QRect(0, cutY + 1, Canvas::kWidth, Canvas::kHeight));
    shape();
    // The clip has to go before the break line is drawn, since the zigzag rises five pixels above
    // cutY and would be cut off.
    c.SetClip(std::nullopt);
    BreakLine(c, x1, x2, cutY);
    OutlinePen(c);
}

void Line(Canvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void HorizontalDimension(Canvas& c, int x1, int x2, int yFrom, int yTo, int yLine) {
    ThinPen(c);
    Line(c, x1, yFrom, x1, yTo);
    Line(c, x2, yFrom, x2, yTo);
    Line(c, x1, yLine, x2, yLine);
    Line(c, x1 - kTick, yLine + kTick, x1 + kTick, yLine - kTick);
    Line(c, x2 - kTick, yLine + kTick, x2 + kTick, yLine - kTick);
    OutlinePen(c);
}

void VerticalDimension(Canvas& c, int y1, int y2, int xFrom, int xTo, int xLine) {
    ThinPen(c);
    Line(c, xFrom, y1, xTo, y1);
    Line(c, xFrom, y2, xTo, y2);
    Line(c, xLine, y1, xLine, y2);
    Line(c, xLine - kTick, y1 + kTick, xLine + kTick, y1 - kTick);
    Line(c, xLine - kTick, y2 + kTick, xLine + kTick, y2 - kTick);
    OutlinePen(c);
}

// The limits are applied before the conversion, because casting a double outside the range of int
// is undefined. Infinity becomes 100000 or -100000. NaN needs its own test: it compares false with
// both limits and would reach the cast unchanged.
int Px(double v) {
    constexpr double kLimit = 100000;
    if (std::isnan(v)) return 0;
    if (v > kLimit) v = kLimit;
    if (v < -kLimit) v = -kLimit;
    return static_cast<int>(store::RoundToInt(v));
}

Labels::Labels(PartRun& u) : u_(u) {
    u_.canvas.Font.color = colors::clSilver;
    u_.canvas.Font.orientation = 0;
}

Labels& Labels::Height(int pixels) {
    u_.canvas.Font.height = pixels;
    return *this;
}

// Colour, background and orientation are set again for every label, so drawing done between two
// labels does not affect the next one. Orientation counts tenths of a degree: 450 is 45 degrees.
void Labels::Write(int x, int y, int orientation, const std::string& text) {
    Canvas& c = u_.canvas;
    c.Font.color = colors::clSilver;
    c.SetBrushColor(u_.windowColour);
    c.Font.orientation = orientation;
    // A label never covers one drawn before it: at sizes where the anchors
    // come together it moves the least way clear.
    c.TextOutClear(x, y, text);
    c.Font.orientation = 0;
}

void Labels::Text(int x, int y, const std::string& text) { Write(x, y, 0, text); }
void Labels::Vertical(int x, int y, const std::string& text) { Write(x, y, 900, text); }
void Labels::Slanted(int x, int y, const std::string& text) { Write(x, y, 450, text); }

void Title(PartRun& u, int x, int y, const std::string& text) {
    Labels(u).Height(14).Text(x, y, text);
}

void RestoreCanvas(PartRun& u) {
    Canvas& c = u.canvas;
    c.Font.orientation = 0;
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = u.windowColour;
    c.Font.color = colors::clSilver;
    c.Font.height = 12;
}

void FinishPart(PartRun& u, std::string itemSpec, const std::function<void(Labels&)>& labels,
                ResultsOrder order) {
    // A last net under the routines' own checks: no infinite, undefined or
    // negative surface, blank, consumption or mass is ever shown or priced.
    const CalcContext& c = u.ctx;
    // Both tests are needed: infinity passes v >= 0 and a negative number passes isfinite. Zero is
    // accepted. A failure throws before ItemSpec changes or results are shown.
    for (double v : {c.AreaS, c.AreaExtra, c.NormaArea, c.MassKg, c.BlankWidth, c.BlankLength})
        RequireInput(std::isfinite(v) && v >= 0,
                     "Размеры изделия дают недопустимый результат расчёта. Проверьте размеры.");
    if (order == ResultsOrder::BeforeComposition) ShowResults(u.ctx, u.panel);
    // ItemSpec is stored before ShowComposition in either order. With AfterComposition the results
    // are shown last, so they include what the composition wrote to the context.
    u.ctx.ItemSpec = std::move(itemSpec);
    u.ShowComposition();
    if (order == ResultsOrder::AfterComposition) ShowResults(u.ctx, u.panel);
    // A routine that has written its labels itself passes nullptr, which makes an empty function
    // and skips this step.
    if (labels) {
        Labels l(u);
        labels(l);
    }
    RestoreCanvas(u);
}

void DrawSilencerSketch(PartRun& u) {
    Canvas& c = u.canvas;
    c.Font.color = colors::clSilver;
    c.Font.height = 14;

    OutlinePen(c);
    c.Rectangle(10, 20, 150, 40);
    // The insulated bands of the casing, cross-hatched all over.
    HatchedBlock(c, 30, 10, 130, 20, 30, 10, 130, 20);
    HatchedBlock(c, 30, 40, 130, 50, 30, 40, 130, 50);
    // The dimensions end at 149 and 39, one pixel inside the 150 and 40 given to Rectangle.
    HorizontalDimension(c, 10, 149, 50, 73, 67);
    VerticalDimension(c, 20, 39, 150, 163, 158);

    Title(u, 50, 75);
    OutlinePen(c);
    c.Rectangle(10, 90, 150, 170);
    DottedPen(c);
    // The horizontals fall at y = 100 to 160. The two vertical sets fall at x = 17 to 77 and 87 to
    // 147, together one evenly spaced row of 14 lines.
    for (int j = 1; j <= 7; ++j) {
        Line(c, 7, 90 + 10 * j, 157, 90 + 10 * j);
        Line(c, 7 + 10 * j, 90, 7 + 10 * j, 170);
        Line(c, 77 + 10 * j, 90, 77 + 10 * j, 170);
    }
    OutlinePen(c);
    c.Rectangle(10, 200, 150, 220);
    HorizontalDimension(c, 10, 149, 170, 192, 187);
    HorizontalDimension(c, 10, 149, 220, 241, 236);

    c.SetBrushColor(colors::clMedGray);
    c.FrameRect(1, 1, 509, 248);
}

// NaN is refused too, since it does not compare greater than 0.
void RequireDiameter(double value, const std::string& name) {
    RequireInput(value > 0, "Диаметр " + name + " должен быть больше 0");
}

// The solid block must come first, as the hatched band is painted over it. Passing the same
// corners twice hatches the whole block. Callers get back a clear brush and must set their own
// before drawing a filled shape.
void HatchedBlock(Canvas& c, int x1, int y1, int x2, int y2, int bx1, int by1, int bx2, int by2) {
    OutlinePen(c);
    c.Brush.color = colors::clGray;
    c.Brush.style = BrushStyle::Solid;
    c.Rectangle(x1, y1, x2, y2);
    c.Brush.color = colors::clSilver;
    c.Brush.style = BrushStyle::DiagCross;
    c.Rectangle(bx1, by1, bx2, by2);
    c.Brush.style = BrushStyle::Clear;
}

} // namespace calc
