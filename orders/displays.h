#pragma once
// The displays every recompute runs after the part routine: the composition
// display (Button6) and the labour summary. A calculator of its own (the
// command-line tools, an order's patterns, a takeoff) binds them the way the
// window does.
#include "core/unit1.h"
#include "labour/labour.h"
#include "orders/composition.h"

namespace orders {

inline void BindDisplays(calc::Unit1& u) {
    BindComposition(u);
    labour::BindLabour(u);
}

} // namespace orders
