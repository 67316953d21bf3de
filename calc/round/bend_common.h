#pragma once
// Steps shared by the round elbow and the round offset.
namespace calc::round {

// The diameter d of a bent part must be above 0: its girth, its joint count
// and its scale are all taken from it. Raises InputError otherwise.
void RequireDiameter(double d);

} // namespace calc::round
