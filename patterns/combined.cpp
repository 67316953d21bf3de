#include "patterns/build.h"

namespace patterns {

bool BuildCombinedPattern(const PartSizes&, bool, PartPattern&) { return false; }

} // namespace patterns
