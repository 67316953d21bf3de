// Money: ten-thousandths of a rouble, rounded halves to even on the decimal value.
#include <gtest/gtest.h>

#include <cmath>

#include "store/error.h"
#include "store/money.h"

namespace {

using store::Money;

// Scaling to ten-thousandths gives 836.77145 -> 8367714.5, a half that goes to the even 8367714,
// while 836.77155 -> 8367715.5 goes up to 8367716. 836.771451 lies above the half, so it gives
// 8367715. Rounding the binary value instead would turn 0.00015 into 1 unit, not 2.
TEST(Money, FromDoubleRoundsTheDecimalValueHalvesToEven) {
    const std::pair<double, int64_t> cases[] = {
        {0.00005, 0},         // a half, 0 is even
        {0.00015, 2},         // stored as 0.000149999..., still a half of the decimal
        {0.00025, 2},
        {0.00035, 4},
        {-0.00015, -2},
        {-0.00005, 0},
        {2.675, 26750},
        {836.77145, 8367714},
        {836.77155, 8367716},
        {836.771451, 8367715},
        {1.23456789, 12346},
        {0.1 + 0.2, 3000},
        {215, 2150000},
        {1e14, 1000000000000000000},
        {0, 0},
        {1e-30, 0},
    };
    for (auto [roubles, units] : cases) EXPECT_EQ(Money::fromDouble(roubles).units(), units) << roubles;
}

TEST(Money, AmountsBeyondTheRangeAreErrors) {
    // An amount is held as int64 units, which end near 9.22e14 roubles: 1e15 would need 1e19
    // units, while the 1e14 accepted above needs 1e18.
    EXPECT_THROW(Money::fromDouble(1e15), store::Error);
    EXPECT_THROW(Money::fromDouble(-1e300), store::Error);
    EXPECT_THROW(Money::fromDouble(std::nan("")), store::Error);
    EXPECT_THROW(Money::fromDouble(INFINITY), store::Error);
    // The operand itself is in range; only the product, about twice INT64_MAX, is not, so the
    // operator has to check its result.
    EXPECT_THROW(Money::fromUnits(INT64_MAX / 2) * 4.0, store::Error);
    EXPECT_THROW(Money::fromUnits(1) / 0.0, store::Error);
}

// toFixed4 keeps four digits after a point, toText uses the comma and drops trailing zeros.
// INT64_MIN is there because it has no positive counterpart in int64, so a formatter that simply
// negates would overflow.
TEST(Money, Texts) {
    const struct { int64_t units; const char* fixed; const char* text; } cases[] = {
        {8367714, "836.7714", "836,7714"},
        {2150000, "215.0000", "215"},
        {-5000, "-0.5000", "-0,5"},
        {0, "0.0000", "0"},
        {1, "0.0001", "0,0001"},
        {-12345678, "-1234.5678", "-1234,5678"},
        {INT64_MIN, "-922337203685477.5808", "-922337203685477,5808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Money::fromUnits(c.units).toFixed4(), c.fixed);
        EXPECT_EQ(Money::fromUnits(c.units).toText(), c.text);
    }
}

// The amount becomes whole units before the operation, and the result is rounded again: 1.0003 is
// 10003 units, half of that is 5001.5, which goes to 5002.
TEST(Money, ProductsAndQuotientsRoundAtOnce) {
    const struct { double amount; char op; double k; int64_t units; } cases[] = {
        {1.0001, '*', 0.5, 5000},   // 0.50005: a half, to even
        {1.0003, '*', 0.5, 5002},   // 0.50015
        {100, '*', 0.18, 180000},
        {0.0003, '*', 0.5, 2},
        {0.0001, '*', 0.5, 0},
        {500, '*', 1.2, 6000000},
        {836.7714, '*', -3, -25103142},
        {1, '/', 3, 3333},
        {2, '/', 3, 6667},
        {0.0001, '/', 2, 0},
        {0.0003, '/', 2, 2},
        {100, '/', 1.18, 847458},
        {-1, '/', 8, -1250},
    };
    for (const auto& c : cases) {
        const Money m = Money::fromDouble(c.amount);
        const Money r = c.op == '*' ? m * c.k : m / c.k;
        EXPECT_EQ(r.units(), c.units) << c.amount << c.op << c.k;
    }
}

// The units are multiplied by num and divided by den with a single rounding at the end: 20500 *
// 12.7 / 100 = 2603.5 -> 2604. Rounding between the two steps could move such a half to the wrong
// side.
TEST(Money, ScaledRoundsOnceOnTheDecimalFactors) {
    const struct { int64_t units; double num, den; int64_t want; } cases[] = {
        {1500, 33.3, 100, 500},       // 499,5: a half, to even (binary 33.3 lies below)
        {20500, 12.7, 100, 2604},     // 2603,5 -> 2604
        {9500, 12.7, 100, 1206},      // 1206,5 -> 1206
        {15, 1.5, 5, 4},              // 4,5 -> 4
        {25, 1, 5, 5},
        {8367714, 27.5, 100, 2301121}, // 2301121,35
        {-1500, 33.3, 100, -500},
        {1500, -33.3, 100, -500},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {10000, 1, 1e40, 0},          // far below half a unit
        {0, 5, 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromUnits(c.units).scaled(c.num, c.den).units(), c.want)
            << c.units << " x " << c.num << " / " << c.den;
    EXPECT_THROW(Money::fromUnits(1).scaled(1, 0), store::Error);
    EXPECT_THROW(Money::fromUnits(INT64_MAX / 2).scaled(4, 1), store::Error);
}

TEST(Money, SumsAndComparisons) {
    // The doubles 0.1 + 0.2 and 0.3 differ, but 1000 + 2000 units are exactly 3000, so plain
    // equality works for amounts.
    Money a = Money::fromDouble(0.1);
    a += Money::fromDouble(0.2);
    EXPECT_EQ(a, Money::fromDouble(0.3));
    EXPECT_EQ((a - Money::fromDouble(0.05)).units(), 2500);
    EXPECT_LT(Money::fromDouble(1), Money::fromDouble(1.0001));
    EXPECT_DOUBLE_EQ(Money::fromUnits(8367714).toDouble(), 836.7714);
}

} // namespace
