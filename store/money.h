#pragma once
// Money: a signed 64-bit count of ten-thousandths of a rouble. Every amount is
// rounded to that unit, halves to even, as soon as it is computed.
#include <compare>
#include <cstdint>
#include <string>

namespace store {

class Money {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t tenThousandths) { Money m; m.units_ = tenThousandths; return m; }
    // Rounds a double amount of roubles to the nearest ten-thousandth, halves to even.
    static Money fromDouble(double roubles);

    constexpr int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / kScale; }

    Money operator+(Money o) const { return fromUnits(units_ + o.units_); }
    Money operator-(Money o) const { return fromUnits(units_ - o.units_); }
    Money& operator+=(Money o) { units_ += o.units_; return *this; }
    Money& operator-=(Money o) { units_ -= o.units_; return *this; }
    // Product with a plain number, rounded half to even to the unit.
    Money operator*(double k) const;
    Money operator/(double k) const;
    // This amount times num / den, worked out exactly on the decimal values of
    // num and den and rounded once, halves to even (a percentage of an amount:
    // scaled(p, 100)).
    Money scaled(double num, double den) const;
    auto operator<=>(const Money&) const = default;

    // "836.7714": decimal point and exactly four decimals.
    std::string toFixed4() const;
    // The general number text with a decimal comma ("836,7714", "215").
    std::string toText() const;

private:
    int64_t units_ = 0;
};

} // namespace store
