// Number texts with a decimal comma, and rounding with halves to even.
#include "store/numtext.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "store/error.h"

namespace store {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void NotAFloat(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void NotAnInteger(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

} // namespace

std::string FloatToStr(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";

    // Fifteen significant digits, rounded once from the binary value.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    // buf: [-]d.dddddddddddddde[+-]XX
    const char* p = buf;
    bool negative = false;
    if (*p == '-') { negative = true; ++p; }
    std::string digits;
    digits.reserve(15);
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    int exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return "0";

    // The value is 0.d1d2d3... times ten to the power `pointPos`.
    const int pointPos = exp10 + 1;
    std::string out;
    if (negative) out.push_back('-');
    if (pointPos > 15 || pointPos < -3) {
        // Exponent form: one digit, the rest after the comma, "E", the exponent
        // with a minus sign when negative and no leading zeros.
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back(',');
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('E');
        out += std::to_string(exp10);
        return out;
    }
    if (pointPos <= 0) {
        out += "0,";
        out.append(static_cast<size_t>(-pointPos), '0');
        out += digits;
        return out;
    }
    const size_t whole = static_cast<size_t>(pointPos);
    if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
    } else {
        out.append(digits, 0, whole);
        out.push_back(',');
        out.append(digits, whole, std::string::npos);
    }
    return out;
}

double StrToFloat(std::string_view text) {
    const std::string_view s = Trim(text);
    // Validate the shape: [sign] digits [',' digits] [('E'|'e') [sign] digits],
    // at least one mantissa digit. Build the C-locale form for strtod.
    std::string c;
    c.reserve(s.size() + 1);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) c.push_back(s[i++]);
    size_t mantissaDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { c.push_back(s[i++]); ++mantissaDigits; }
    if (i < s.size() && s[i] == ',') {
        c.push_back('.');
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { c.push_back(s[i++]); ++mantissaDigits; }
    }
    if (mantissaDigits == 0) NotAFloat(text);
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        c.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) c.push_back(s[i++]);
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { c.push_back(s[i++]); ++expDigits; }
        if (expDigits == 0) NotAFloat(text);
    }
    if (i != s.size()) NotAFloat(text);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(c.c_str(), &end);
    if (end != c.c_str() + c.size()) NotAFloat(text);
    if (std::isinf(v)) NotAFloat(text); // beyond the range of a double
    return v;
}

bool IsFloatText(std::string_view text) {
    try {
        StrToFloat(text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

int64_t StrToInt(std::string_view text) {
    const std::string_view s = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) NotAnInteger(text);
    // Accumulate as a negative number so that the minimum value fits.
    int64_t acc = 0;
    const int64_t minV = std::numeric_limits<int64_t>::min();
    for (; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch < '0' || ch > '9') NotAnInteger(text);
        const int d = ch - '0';
        if (acc < (minV + d) / 10) NotAnInteger(text);
        acc = acc * 10 - d;
    }
    if (!negative) {
        if (acc == minV) NotAnInteger(text);
        return -acc;
    }
    return acc;
}

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double r = std::round(v); // halves away from zero
    if (std::fabs(r - v) == 0.5) return 2.0 * std::round(v / 2.0);
    return r;
}

int64_t RoundToInt(double v) {
    const double r = RoundHalfEven(v);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(r > -9223372036854775808.0 && r < 9223372036854775808.0)) {
        if (r == -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
        throw Error("Invalid floating point operation");
    }
    return static_cast<int64_t>(r);
}

double RoundTo(double x, double step) {
    return RoundHalfEven(x / step) * step;
}

} // namespace store
