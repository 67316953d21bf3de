#pragma once
// Pieces of the fixed throttle damper pictures that the round and the
// rectangular damper draw alike.
#include "calc/frame.h"

namespace calc {

// The strip (10, 100)-(50, 110) with callout "4" written first, so that its
// text cell does not cover the strip, and the leader to its shelf at y 123.
void DrawDamperStrip(Canvas& c, Labels& callouts);

// The leader from the face of the blade to the shelf under its size, in the
// thin pen.
void DrawDamperBladeLeader(Canvas& c);

// The blank of the body (10, 150)-(150, 220) with its width dimension and
// callout "1"; leaves the outline pen.
void DrawDamperBlank(Canvas& c, Labels& callouts);

} // namespace calc
