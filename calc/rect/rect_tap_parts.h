#pragma once
// What the two rectangular taps share: their fixed fields, the collar strip
// with its dimension, the oblique view of the collar and the results of the
// collar (with the apron plate of the apron tap).
#include <cstdint>
#include <optional>

#include "calc/part_run.h"

namespace calc::rect {

// SheetLen 1000, one flange per piece, priced on the sheet alone.
void BeginTap(PartRun& u);

// The collar height H: the integer typed in EdtL once the user has edited the
// slots, otherwise 100.
int64_t CollarHeight(PartRun& u);

// The collar strip developed at (10, 10): len long, H + SeamB high at scale k,
// with its length dimension below (ticks from the height H down to 35 pixels
// below it, the line at 28).
void DrawCollarStrip(Canvas& c, double len, double h, double seamB, double k);

// The apron plate of the apron tap, С x D round the collar's A x B opening.
struct Apron {
    double c, d;
};

// The oblique view of the collar A x B of height H at scale k standing on the
// base line y0, centred on x = 400, its depth receding up and to the right at
// 45 degrees at half scale: the front and side faces filled silver, the
// opening seen through the top rim grey (plain tap only), the far inner edge
// of the opening in dark grey, and the apron, if any, round the base.
void DrawObliqueCollar(Canvas& c, double a, double b, double h, double k, int y0,
                       const std::optional<Apron>& apron);

// AreaS (the collar, plus the apron less its opening), AreaExtra (the seams of
// the collar), MassKg and NormaArea, and QtyFactor 1.
void TapResults(PartRun& u, double a, double b, double h, const std::optional<Apron>& apron);

} // namespace calc::rect
