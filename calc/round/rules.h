#pragma once
// Size rules of the round parts that both the part routines and the cutting
// patterns work with. Plain C++ over the number texts of the store, so the
// pattern library takes them without the calculator.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "store/numtext.h"

namespace calc::round {

// The slope of an umbrella's cap against its base, 20 degrees in radians.
inline constexpr double kCapSlope = 0.3490658503988659154;

// The whole number a diameter's text holds; a text with a decimal part
// raises the conversion error.
inline int64_t WholeNumber(double v) { return store::StrToInt(store::FloatToStr(v)); }

// The collar allowance g of a branch on a duct, from the whole-number texts
// of both diameters: 30 when both are below 250, else 40 when both are below
// 630, else 45. A diameter with a decimal part raises the conversion error.
inline int CollarAllowance(double d, double d2) {
    const int64_t a = WholeNumber(d), b = WholeNumber(d2);
    if (a < 250 && b < 250) return 30;
    if (a < 630 && b < 630) return 40;
    return 45;
}

// The angle of a duct of diameter `duct` covered by a branch of diameter
// `branch`, in degrees: 180 when both are equal, otherwise
// 2 atan((branch/2) / sqrt((duct/2)^2 - (branch/2)^2)). The caller makes sure
// the branch is not wider than the duct.
inline double CoverageAngle(double duct, double branch) {
    if (branch == duct) return 180;
    const double r = branch / 2;
    const double big = duct / 2;
    return 2 * std::atan(r / std::sqrt(big * big - r * r)) * 180 / std::numbers::pi;
}

// Depth of the saddle a branch covering `alpha` degrees cuts into a duct of
// diameter `duct`: (duct/2)(1 - cos(alpha/2)).
inline double SaddleDepth(double duct, double alpha) {
    return duct / 2 * (1 - std::cos(alpha / 2 * std::numbers::pi / 180));
}

// The radius of an umbrella cap's development: the cap spans 1.8 d and
// slopes 20 degrees, whole millimetres.
inline double UmbrellaCapRadius(double d) { return store::RoundHalfEven((d / 2) * 1.8 / std::cos(kCapSlope)); }

// A clamp's half-ring length and strip width.
inline double ClampHalfRing(double d) { return store::RoundHalfEven((std::numbers::pi * (d + 8) + 240) / 2); }
inline int ClampStripWidth(double d) { return d >= 500 ? 50 : 30; }

// The spans of a round grille: slats about 40 mm apart, d/40 rounded up.
inline int64_t GrilleSpans(double d) {
    const int64_t whole = WholeNumber(d);
    return whole % 40 == 0 ? whole / 40 : whole / 40 + 1;
}

} // namespace calc::round
