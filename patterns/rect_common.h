#pragma once
// Sizes shared by the rectangular and combined developments.
#include <stdexcept>
#include <string>

#include "patterns/pattern.h"

namespace patterns::rectsizes {

// Side B: the second size, A when the part has none.
inline double SideB(const PartSizes& s) { return s.d2 > 0 ? s.d2 : s.d; }

// A panel slot as a number: its value when the part showed it, otherwise
// the routine's default.
inline double Slot(bool shown, double value, double fallback) {
    return shown || value != 0 ? value : fallback;
}

// Refuses a development whose sizes leave no real shape.
inline void Require(bool ok, const std::string& why) {
    if (!ok) throw std::invalid_argument("Развертка не построена: " + why);
}

// A rectangular section needs both its sides.
inline void CheckSides(double A, double B) { Require(A > 0 && B > 0, "стороны сечения должны быть больше нуля"); }

} // namespace patterns::rectsizes
