// Nipple (node 15): a sleeve of standard length pushed into the duct, its
// girth taken on d - 3.
#include "calc/frame.h"
#include "calc/round/round_common.h"
#include "calc/routines.h"

namespace calc {

namespace {
void NippleSideView(Canvas& c) {
    OutlinePen(c);
    c.Rectangle(10, 10, 80, 50);
    // The bead rolled round the middle.
    c.RoundRect(45, 7, 50, 53, 5, 5);
}
} // namespace

void DrawNipple(PartRun& u) {
    round::RunSleeve(u, {-3, false, NippleSideView});
}

} // namespace calc
