#pragma once
// Sketch pieces shared by the round straight parts.
#include "calc/part_run.h"

namespace calc::round {

// Side view of a duct one metre long, (10, 10)-(150, 50), with its length
// dimension below (line at y 67) and its diameter dimension at the right
// (line at x 168); the axis is drawn dash-dot when `axis` is set.
void DrawDuctSideView(PartRun& u, bool axis);

// The part of a sleeve (nipple or coupling) that both share: the length and
// diameter dimensions of the side view (10, 10)-(80, 50), the title and the
// development (10, 110)-(150, 190) with its width dimension.
void DrawSleeveDimensions(PartRun& u);

// Nipple and coupling: a sleeve of the standard length with its girth taken
// on d + girthOffset (-3 pushed into the duct, +3 pulled over it).
struct SleeveKind {
    int girthOffset;
    bool qtyFactorFirst;           // QtyFactor set with the standard length (coupling)
    void (*drawSideView)(Canvas&); // the outline of the side view
};
void RunSleeve(PartRun& u, const SleeveKind& kind);

} // namespace calc::round
