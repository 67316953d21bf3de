#pragma once
// The round tee and the round cross: a main duct of diameter d and length L
// with one branch (tee) or two opposite branches (cross) of diameter d2 <= d
// whose ends stand at height H above the main axis. Both run the same steps;
// what differs is named by the number of branches.
#include "calc/part_run.h"

namespace calc::round {

enum class Branches { One = 1, Two = 2 };

void RunBranchedDuct(PartRun& u, Branches branches);

} // namespace calc::round
