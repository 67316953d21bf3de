#pragma once
// The frame every part routine follows: set its fixed context fields,
// configure the parameter slots, clear the sketch, take the slot defaults
// unless the user has edited the slots, compute, show the results, set
// ItemSpec, show the composition (Button6), draw the labels and
// restore the canvas. The shared steps live here once; a routine supplies its
// fields, formulas, outline drawing and label texts.
//
// Numbers are read from the panel at the moment a routine needs them, so a
// text that is not a number stops the run exactly there (store::ConversionError)
// with the fields written before it kept.
#include <cstdint>
#include <functional>
#include <string>

#include "calc/common_rules.h"
#include "calc/part_run.h"
#include "store/error.h"

namespace calc {

// An input a part's formulas cannot take (a division by zero, a root of a
// negative number, an outlet larger than the inlet, a side of 0 ...). The
// message names the input as the panel shows it and says what it must be, in
// the user's language, e.g. "Диаметр d2 должен быть меньше диаметра d".
// When a routine raises it, the results of the previous run are put back
// (see Unit1::RunDrawProduct) and nothing can be added to an order until a
// run succeeds.
class InputError : public store::Error {
public:
    using store::Error::Error;
};

// Raises InputError(message) unless `ok`. Routines check their inputs before
// they write any result field.
void RequireInput(bool ok, const std::string& message);

inline constexpr double kPi = 3.1415926535897932385;
// Mass of one square metre of steel sheet one millimetre thick, kg.
inline constexpr double kSteelKgPerM2mm = 7.85;

// ---- panel inputs -----------------------------------------------------------
// The sheet thickness t: the text of CmbThickness as a number.
double SheetThickness(const PartRun& u);
// The consumption coefficient Knt: the text of EdtKnt as a number.
double SheetCoefficient(const PartRun& u);
// A number as the user sees it: general format, decimal comma.
std::string NumText(double v);
// A number rounded to an integer (halves to even), as text.
std::string IntText(double v);
// The size part of the item text of most round parts:
// " d" + SizeD + " t " + the thickness text.
std::string DiameterSpec(const PartRun& u);

// ---- parameter slots --------------------------------------------------------
// Shows a size slot with its caption; `enabled` decides whether it can be
// clicked for its prompt.
void ShowSlot(ui::Edit& edit, ui::Label& label, const std::string& caption, bool enabled = true);
// The length in a slot: the integer typed in it once the user has edited the
// slots (LengthsEdited), otherwise `defaultValue`; the slot then shows it.
int64_t SlotLength(PartRun& u, ui::Edit& slot, int64_t defaultValue);

// ---- sketch -----------------------------------------------------------------
// Pens of the drawing rules: outlines (clMedGray, width 2), dimension and
// extension lines (width 1), centre lines (width 1, dash-dot), hidden edges
// (width 1, dotted). Each sets colour clMedGray, width and style.
void OutlinePen(Canvas& c, int width = 2);
void ThinPen(Canvas& c);
void AxisPen(Canvas& c);
void DottedPen(Canvas& c);
void Line(Canvas& c, int x1, int y1, int x2, int y2);
// A horizontal dimension: extension lines at x1 and x2 from yFrom down to yTo,
// the dimension line between them at yLine with a tick at each end. Drawn in
// width 1; the outline pen is set back afterwards.
void HorizontalDimension(Canvas& c, int x1, int x2, int yFrom, int yTo, int yLine);
// A vertical dimension: extension lines at y1 and y2 from xFrom right to xTo,
// the dimension line between them at xLine with a tick at each end.
void VerticalDimension(Canvas& c, int y1, int y2, int xFrom, int xTo, int xLine);
// Pixel coordinate of a scaled length: rounded (halves to even) and kept
// within a range the surface can take, whatever size the user typed.
int Px(double v);
// A break line across a shape drawn broken, from x1 to x2 on y: straight with
// one zigzag in the middle, in the thin pen.
void BreakLine(Canvas& c, int x1, int x2, int y);
// Draws `shape` clipped to y >= cutY, with a break line from x1 to x2 on cutY
// where the shape is taller than its room; whole when top >= cutY.
void DrawBrokenAbove(Canvas& c, int top, int cutY, int x1, int x2, const std::function<void()>& shape);

// ---- labels -----------------------------------------------------------------
// Writes labels in the label font: silver, on a background of the window
// colour; the height is whatever the canvas has until Height() sets one.
class Labels {
public:
    explicit Labels(PartRun& u);
    Labels& Height(int pixels);
    // Horizontal text with its top left corner at (x, y).
    void Text(int x, int y, const std::string& text);
    // Text reading upwards (orientation 900); the orientation goes back to 0 at once.
    void Vertical(int x, int y, const std::string& text);
    // Text at 45 degrees (orientation 450); back to 0 at once.
    void Slanted(int x, int y, const std::string& text);

private:
    void Write(int x, int y, int orientation, const std::string& text);
    PartRun& u_;
};

// The title of the development ("Развертка") in height 14.
void Title(PartRun& u, int x, int y, const std::string& text = "Развертка");

// Leaves the canvas as the next drawing step expects it: font orientation 0,
// brush solid in the window colour, font silver of height 12.
void RestoreCanvas(PartRun& u);

// ---- the tail of a routine --------------------------------------------------
enum class ResultsOrder {
    BeforeComposition, // ShowResults, ItemSpec, Button6 (most routines)
    AfterComposition,  // ItemSpec, Button6, ShowResults (priced through the composition)
};

// Shows the results, sets ItemSpec and clicks Button6 (in the given order),
// then draws the labels, if any, and restores the canvas. An error raised on
// the way ends the run there.
void FinishPart(PartRun& u, std::string itemSpec, const std::function<void(Labels&)>& labels,
                ResultsOrder order = ResultsOrder::BeforeComposition);

// ---- shared pictures ----------------------------------------------------------
// The fixed picture of a silencer, round or rectangular, not to scale: the
// casing in side view between its two insulated bands, the title, the
// perforated blank with the dotted mesh of its holes, the end blank, their
// dimensions, and a medium-grey frame round the whole surface. Leaves the
// font silver of height 14.
void DrawSilencerSketch(PartRun& u);

// ---- shared checks and drawing steps -----------------------------------------
// Raises InputError "Диаметр <name> должен быть больше 0" unless value > 0.
void RequireDiameter(double value, const std::string& name = "d");

// A grey block (x1, y1)-(x2, y2) in the outline pen with the band
// (bx1, by1)-(bx2, by2) cross-hatched in silver over it; the brush is cleared
// after.
void HatchedBlock(Canvas& c, int x1, int y1, int x2, int y2, int bx1, int by1, int bx2, int by2);

} // namespace calc
