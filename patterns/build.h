#pragma once
// The developments of every part, by tree node.
#include "patterns/pattern.h"

namespace patterns {

// The pattern of one unit of the part `s` describes. With `net` every
// allowance is left out, so the pieces' area is the part's surface; without
// it each piece carries the allowances its blank was computed with. A node
// without a development (a group, a demo picture) gives a pattern with no
// pieces and no non-flat parts.
PartPattern BuildPattern(const PartSizes& s, bool net);

// The families, each answering the nodes it knows (false for the others).
bool BuildRoundPattern(const PartSizes& s, bool net, PartPattern& out);
bool BuildRectPattern(const PartSizes& s, bool net, PartPattern& out);
bool BuildCombinedPattern(const PartSizes& s, bool net, PartPattern& out);

} // namespace patterns
