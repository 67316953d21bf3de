// Round cross (node 12): a main duct with two opposite branches.
#include "calc/round/tee_parts.h"
#include "calc/routines.h"

namespace calc {

void DrawRoundCross(PartRun& u) { round::RunBranchedDuct(u, round::Branches::Two); }

} // namespace calc
