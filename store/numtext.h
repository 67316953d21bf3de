#pragma once
// Number texts as the user sees and types them: general format, at most 15
// significant digits, decimal comma. Rounding helpers with halves to even.
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

// 100 -> "100", 0.55 -> "0,55", 0.1+0.2 -> "0,3", 1e20 -> "1E20", 1e-7 -> "1E-7".
std::string FloatToStr(double v);

// Parses a number written with a decimal comma (leading/trailing blanks allowed,
// optional sign, optional exponent "E"). A point, an empty text or any other
// text raises ConversionError "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view text);

// True when StrToFloat would take the text.
bool IsFloatText(std::string_view text);

// Parses an integer text; raises ConversionError "'<text>' is not a valid integer value".
int64_t StrToInt(std::string_view text);

// Nearest integer, halves to even.
double RoundHalfEven(double v);
int64_t RoundToInt(double v);
// Round(x / step) * step, halves to even (RoundTo(x, 0.001)).
double RoundTo(double x, double step);

} // namespace store
