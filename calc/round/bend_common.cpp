/*
 * Stops the run of a part whose diameter is zero or negative.
 */
#include "calc/round/bend_common.h"

#include "calc/frame.h"

namespace calc::round {

void RequireDiameter(double d) { RequireInput(d > 0, "Диаметр d должен быть больше 0"); }

} // namespace calc::round
