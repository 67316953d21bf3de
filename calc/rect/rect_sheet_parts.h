#pragma once
// Shared pieces of the rectangular fittings developed as flat sheet faces:
// the transition, adapter and umbrella (faces at their true size) and the
// plug and flexible insert (one strip round the perimeter).
#include <optional>
#include <string>
#include <vector>

#include <QPoint>

#include "calc/part_run.h"

namespace calc::rect {

// How slot 2 is read once the user has entered it.
enum class SideBText { Integer, Number };

// Side B: the text of EdtD2 (read as an integer or a number) once the user has
// entered slot 2 through its prompt (D2Edited), otherwise side A. Not stored:
// the routine checks it first, then stores it into SizeD2. A text that is not
// an integer or a number raises the conversion error.
double ReadSideB(const PartRun& u, SideBText how);

// Raises InputError unless the size shown in the slot captioned `caption` is
// greater than 0: "Размер A должен быть больше 0".
void RequireSide(double value, const std::string& caption);
// Raises InputError when the size is negative: "Размер H не может быть отрицательным".
void RequireNotNegative(double value, const std::string& caption);

// Mass of a sheet area in kg, RoundTo(t * (area * 7.85), 0.001), t from CmbThickness.
double SheetMass(const PartRun& u, double area);
// Sheet consumption of an area, RoundTo(Knt * area, 0.001), Knt from EdtKnt.
double SheetNorma(const PartRun& u, double area);

// An oblique pictorial view: x to the right and z up at k pixels per mm, the
// depth receding up and to the right at 45 degrees at half scale, with the
// point (0, 0, 0) at the pixel (ox, oy).
struct Oblique {
    double ox, oy, k;
    QPoint At(double x, double depth, double z) const;
};

// Fill colours of the three visible faces of a box.
struct FaceColours {
    Color front, top, side;
};

// A box x0..x1 wide, d0..d1 deep and z0..z1 high in the view: its front face
// as a rectangle, its top and right side faces as polylines, in the current
// pen. With `fill` the three faces are first filled in their colours; the
// brush is cleared afterwards.
void ObliqueBox(Canvas& c, const Oblique& o, double x0, double x1, double d0, double d1,
                double z0, double z1, const FaceColours* fill = nullptr);

// A closed polygon in the outline pen filled in `colour`; the brush is cleared
// afterwards.
void FillFace(Canvas& c, const std::vector<QPoint>& pts, Color colour);

// The oblique view of a strip round an A x B perimeter (plug, flexible
// insert): front face A x H centred on x = cx (400 unless moved) on the base
// line y0, the depth B receding. `y1` is the base of the side face's outline.
struct StripView {
    int a;      // Round(A/2 k)
    int aw;     // Round(A k)
    int h;      // Round(H k)
    int dx;     // Round(B k cos 45)
    int dy;     // Round(H k + B k sin 45 / 2)
    int rise;   // Round(B k sin 45 / 2)
    int y0, y1;
    int cx = 400;
};
StripView StripViewOf(double a, double b, double height, double k, int y0, int y1);
// Fills the front face in `front`, the top face in `top` (when given) and the
// side face in `side`, then draws the outlines of the three faces.
void DrawStripView(Canvas& c, const StripView& v, Color front, std::optional<Color> top, Color side);

} // namespace calc::rect
