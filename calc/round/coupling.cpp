// Coupling (node 13): a sleeve of standard length pulled over the duct, its
// girth taken on d + 3.
#include "calc/frame.h"
#include "calc/round/round_common.h"
#include "calc/routines.h"

namespace calc {

namespace {
void CouplingSideView(Canvas& c) {
    OutlinePen(c);
    c.Rectangle(10, 10, 43, 50);
    c.Rectangle(48, 10, 80, 50);
    // The two halves joined by a small bulge above and below.
    c.Arc(42, 6, 50, 14, 49, 10, 42, 10);
    c.Arc(42, 46, 50, 54, 42, 50, 49, 50);
}
} // namespace

void DrawCoupling(PartRun& u) {
    round::RunSleeve(u, {3, true, CouplingSideView});
}

} // namespace calc
