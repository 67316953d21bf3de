// Money arithmetic in ten-thousandths of a rouble.
//
// Rounding works on the decimal value a double stands for, not on its binary
// expansion: a double is first written as its shortest round-trip decimal text
// (std::to_chars), which is exactly the number the user typed or the program
// printed (0.00015, 2.675, 836.77145), and that decimal is rounded to four
// places with halves to even. Rounding x*10000 in binary instead would send
// 0.00015 (stored as 0.000149999...) down and other halves up at random.
// Products and quotients with a plain number are computed exactly in 128-bit
// integers from the same decimal form of the factor.
#include "store/money.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "store/error.h"
#include "store/numtext.h"

namespace store {

namespace {

using i128 = __int128;

// The shortest decimal form of a finite double: value = mantissa * 10^exp10,
// with the mantissa holding at most 17 digits and no trailing zeros.
struct Decimal {
    bool negative = false;
    int64_t mantissa = 0;
    int exp10 = 0;
};

Decimal ToDecimal(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    Decimal d;
    size_t i = 0;
    if (i < s.size() && s[i] == '-') { d.negative = true; ++i; }
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; i < s.size() && s[i] != 'e'; ++i) {
        if (s[i] == '.') { afterPoint = true; continue; }
        d.mantissa = d.mantissa * 10 + (s[i] - '0');
        if (afterPoint) ++fractionDigits;
    }
    int e = 0;
    if (i < s.size() && s[i] == 'e') {
        std::from_chars(s.data() + i + 1 + (s[i + 1] == '+' ? 1 : 0), s.data() + s.size(), e);
    }
    d.exp10 = e - fractionDigits;
    while (d.mantissa != 0 && d.mantissa % 10 == 0) { d.mantissa /= 10; ++d.exp10; }
    return d;
}

[[noreturn]] void OutOfRange(double v) {
    throw Error("'" + FloatToStr(v) + "' is not a valid money amount");
}

bool Pow10(int n, i128& out) {
    if (n < 0 || n > 38) return false;
    i128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    out = r;
    return true;
}

// num / den rounded to the nearest integer, halves to even (den > 0).
i128 DivRoundHalfEven(i128 num, i128 den) {
    const bool negative = num < 0;
    const i128 a = negative ? -num : num;
    i128 q = a / den;
    const i128 r = a % den;
    const i128 twice = r * 2; // r < den <= 10^38, so 2r still fits
    if (twice > den || (twice == den && (q & 1) != 0)) ++q;
    return negative ? -q : q;
}

int64_t ToUnitsOrThrow(i128 v, double shown) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        OutOfRange(shown);
    return static_cast<int64_t>(v);
}

} // namespace

Money Money::fromDouble(double roubles) {
    if (!std::isfinite(roubles)) OutOfRange(roubles);
    if (roubles == 0) return Money();
    const Decimal d = ToDecimal(roubles);
    // units = mantissa * 10^(exp10 + 4)
    const int k = d.exp10 + 4;
    i128 units;
    if (k >= 0) {
        i128 scale;
        if (!Pow10(k, scale) || k > 19) OutOfRange(roubles);
        units = static_cast<i128>(d.mantissa) * scale;
    } else {
        i128 den;
        if (!Pow10(-k, den)) return Money(); // far below half a unit
        units = DivRoundHalfEven(d.mantissa, den);
    }
    if (d.negative) units = -units;
    return fromUnits(ToUnitsOrThrow(units, roubles));
}

Money Money::operator*(double k) const {
    if (!std::isfinite(k)) OutOfRange(k);
    if (k == 0 || units_ == 0) return Money();
    const Decimal d = ToDecimal(k);
    // units_ * mantissa fits: |units_| < 9.3e18, mantissa < 1e17.
    i128 prod = static_cast<i128>(units_) * d.mantissa;
    if (d.negative) prod = -prod;
    if (d.exp10 >= 0) {
        i128 scale;
        if (!Pow10(d.exp10, scale)) OutOfRange(toDouble() * k);
        const i128 limit = std::numeric_limits<i128>::max() / scale;
        if (prod > limit || prod < -limit) OutOfRange(toDouble() * k);
        prod *= scale;
    } else {
        i128 den;
        if (!Pow10(-d.exp10, den)) return Money();
        prod = DivRoundHalfEven(prod, den);
    }
    return fromUnits(ToUnitsOrThrow(prod, toDouble() * k));
}

Money Money::operator/(double k) const {
    if (k == 0) throw Error("Division by zero");
    if (!std::isfinite(k)) OutOfRange(k);
    if (units_ == 0) return Money();
    const Decimal d = ToDecimal(k);
    // units_ / (mantissa * 10^exp10)
    i128 num = units_;
    i128 den = d.mantissa;
    if (d.exp10 <= 0) {
        i128 scale;
        if (!Pow10(-d.exp10, scale)) OutOfRange(toDouble() / k);
        const i128 limit = std::numeric_limits<i128>::max() / scale;
        if (num > limit || num < -limit) OutOfRange(toDouble() / k);
        num *= scale;
    } else {
        i128 scale;
        if (!Pow10(d.exp10, scale)) return Money();
        const i128 limit = std::numeric_limits<i128>::max() / scale;
        if (den > limit) return Money();
        den *= scale;
    }
    i128 q = DivRoundHalfEven(num, den);
    if (d.negative) q = -q;
    return fromUnits(ToUnitsOrThrow(q, toDouble() / k));
}

Money Money::scaled(double num, double den) const {
    if (den == 0) throw Error("Division by zero");
    if (!std::isfinite(num)) OutOfRange(num);
    if (!std::isfinite(den)) OutOfRange(den);
    if (num == 0 || units_ == 0) return Money();
    const Decimal n = ToDecimal(num);
    const Decimal d = ToDecimal(den);
    // units_ * n.mantissa * 10^(n.exp10 - d.exp10) / d.mantissa; the first
    // product fits: |units_| < 9.3e18, mantissa < 1e17.
    i128 top = static_cast<i128>(units_) * n.mantissa;
    i128 bottom = d.mantissa;
    const int shift = n.exp10 - d.exp10;
    i128 scale;
    if (shift >= 0) {
        if (!Pow10(shift, scale)) OutOfRange(toDouble() * num / den);
        const i128 limit = std::numeric_limits<i128>::max() / scale;
        if (top > limit || top < -limit) OutOfRange(toDouble() * num / den);
        top *= scale;
    } else {
        // A divisor beyond 10^38 leaves far less than half a unit.
        if (!Pow10(-shift, scale)) return Money();
        const i128 limit = std::numeric_limits<i128>::max() / scale;
        if (bottom > limit) return Money();
        bottom *= scale;
    }
    if (n.negative != d.negative) top = -top;
    return fromUnits(ToUnitsOrThrow(DivRoundHalfEven(top, bottom), toDouble() * num / den));
}

namespace {

// Whole part and the four decimals of a unit count, without sign trouble at
// the most negative value.
void Split(int64_t units, bool& negative, uint64_t& whole, unsigned& frac) {
    negative = units < 0;
    const uint64_t a = negative ? static_cast<uint64_t>(-(units + 1)) + 1 : static_cast<uint64_t>(units);
    whole = a / 10000;
    frac = static_cast<unsigned>(a % 10000);
}

} // namespace

std::string Money::toFixed4() const {
    bool negative;
    uint64_t whole;
    unsigned frac;
    Split(units_, negative, whole, frac);
    std::string out;
    if (negative) out.push_back('-');
    out += std::to_string(whole);
    out.push_back('.');
    const std::string f = std::to_string(frac);
    out.append(4 - f.size(), '0');
    out += f;
    return out;
}

std::string Money::toText() const {
    bool negative;
    uint64_t whole;
    unsigned frac;
    Split(units_, negative, whole, frac);
    std::string out;
    if (negative) out.push_back('-');
    out += std::to_string(whole);
    if (frac != 0) {
        std::string f = std::to_string(frac);
        f.insert(0, 4 - f.size(), '0');
        while (!f.empty() && f.back() == '0') f.pop_back();
        out.push_back(',');
        out += f;
    }
    return out;
}

} // namespace store
