// Round tee (node 22): a main duct with one perpendicular branch.
#include "calc/round/tee_parts.h"
#include "calc/routines.h"

namespace calc {

void DrawRoundTee(PartRun& u) { round::RunBranchedDuct(u, round::Branches::One); }

} // namespace calc
