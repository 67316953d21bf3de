#include "patterns/build.h"

namespace patterns {

bool BuildRectPattern(const PartSizes&, bool, PartPattern&) { return false; }

} // namespace patterns
