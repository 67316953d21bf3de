// The price chain of one unit: work share or labour, payroll fund, overheads,
// profit, price, VAT and the full price, each rounded as it is computed.
#include <gtest/gtest.h>

#include <ostream>

#include "orders/cost.h"
#include "store/error.h"

namespace {

using orders::ChainInputs;
using orders::CostBreakdown;
using orders::PriceChain;
using store::Money;

Money Rub(double roubles) { return Money::fromDouble(roubles); }
Money Units(int64_t u) { return Money::fromUnits(u); }

ChainInputs Inputs(Money material, const char* profit, const char* fot, const char* opz,
                   const char* nds, double sizeD = 300, double qtyFactor = 1) {
    ChainInputs in;
    in.material = material;
    in.SizeD = sizeD;
    in.QtyFactor = qtyFactor;
    in.profit = profit;
    in.fot = fot;
    in.opz = opz;
    in.nds = nds;
    return in;
}

void ExpectBreakdown(const CostBreakdown& c, const CostBreakdown& want) {
    EXPECT_EQ(c.material, want.material);
    EXPECT_EQ(c.work, want.work);
    EXPECT_EQ(c.payroll, want.payroll);
    EXPECT_EQ(c.overheads, want.overheads);
    EXPECT_EQ(c.profit, want.profit);
    EXPECT_EQ(c.price, want.price);
    EXPECT_EQ(c.vat, want.vat);
    EXPECT_EQ(c.Stoimost, want.Stoimost);
}

TEST(CostChain, MaterialFourHundredGivesNineHundred) {
    const CostBreakdown c = PriceChain(Inputs(Rub(400), "20", "25", "25", "20"));
    ExpectBreakdown(c, {Rub(400), Rub(80), Rub(20), Rub(125), Rub(125), Rub(750), Rub(150), Rub(900)});
}

// Every amount is rounded half to even to a ten-thousandth before it enters
// the next step; the cases are worked out by hand in ten-thousandths.
struct RoundingCase {
    const char* name;
    int64_t material;
    double qtyFactor;
    const char *profit, *fot, *opz, *nds;
    CostBreakdown want; // in ten-thousandths
};

void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }

class CostChainRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(CostChainRounding, EachStepRoundedHalfToEven) {
    const RoundingCase& rc = GetParam();
    const CostBreakdown c =
        PriceChain(Inputs(Units(rc.material), rc.profit, rc.fot, rc.opz, rc.nds, 300, rc.qtyFactor));
    ExpectBreakdown(c, rc.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CostChainRounding,
    ::testing::Values(
        // work 10*1,25/5 = 2,5 -> 2; payroll 50% of 2 = 1; overheads 50% of 13 =
        // 6,5 -> 6; profit 50% of 19 = 9,5 -> 10; price 29; VAT 14,5 -> 14.
        RoundingCase{"TiesAtEveryStep", 10, 1.25, "50", "50", "50", "50",
                     {Units(10), Units(2), Units(1), Units(6), Units(10), Units(29), Units(14), Units(43)}},
        // work 15*1,5/5 = 4,5 -> 4 (computed from 0,2*1,5 in floating point it
        // would drift to 5); payroll 27,5% of 4 = 1,1 -> 1; overheads 35% of 20
        // = 7; profit 10% of 27 = 2,7 -> 3; price 30; VAT 18% of 30 = 5,4 -> 5.
        RoundingCase{"ExactHalfOfWorkShare", 15, 1.5, "10", "27,5", "35", "18",
                     {Units(15), Units(4), Units(1), Units(7), Units(3), Units(30), Units(5), Units(35)}},
        // Halves of percentages that binary floating point cannot hold: work
        // 7500/5 = 1500; payroll 33,3% of 1500 = 499,5 -> 500 (in binary the
        // product falls just below the half); overheads 12,7% of 9500 =
        // 1206,5 -> 1206; profit 10% of 10706 = 1070,6 -> 1071; price 11777;
        // VAT 18% of 11777 = 2119,86 -> 2120.
        RoundingCase{"DecimalHalvesOfPercentages", 7500, 1, "10", "33,3", "12,7", "18",
                     {Units(7500), Units(1500), Units(500), Units(1206), Units(1071), Units(11777),
                      Units(2120), Units(13897)}},
        // The panel defaults on 836,7714 roubles: work 167,35428 -> 167,3543;
        // payroll 46,0224325 -> 46,0224; overheads 35% of 1050,1481 = 367,551835
        // -> 367,5518; profit 10% of 1417,6999 = 141,76999 -> 141,77;
        // price 1559,4699; VAT 280,704582 -> 280,7046.
        RoundingCase{"PanelDefaults", 8367714, 1, "10", "27,5", "35", "18",
                     {Units(8367714), Units(1673543), Units(460224), Units(3675518),
                      Units(1417700), Units(15594699), Units(2807046), Units(18401745)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The labour factor doubles the work share below 200 and from 630.
struct BandCase {
    double sizeD;
    double factor;
    double work;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << "d " << c.sizeD; }

class CostSizeBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(CostSizeBands, WorkShareFollowsTheSizeBand) {
    const BandCase& bc = GetParam();
    EXPECT_DOUBLE_EQ(orders::LabourFactor(bc.sizeD, 1), bc.factor);
    const CostBreakdown c = PriceChain(Inputs(Rub(400), "20", "25", "25", "20", bc.sizeD, 1));
    EXPECT_EQ(c.work, Rub(bc.work));
}

INSTANTIATE_TEST_SUITE_P(Bands, CostSizeBands,
                         ::testing::Values(BandCase{199, 2, 160}, BandCase{200, 1, 80},
                                           BandCase{629, 1, 80}, BandCase{630, 2, 160},
                                           BandCase{199.5, 2, 160}, BandCase{2000, 2, 160}));

TEST(CostChain, LabourFactorScalesTheItemFactor) {
    EXPECT_DOUBLE_EQ(orders::LabourFactor(300, 1.5), 1.5);
    EXPECT_DOUBLE_EQ(orders::LabourFactor(100, 1.5), 3.0);
    const CostBreakdown c = PriceChain(Inputs(Rub(400), "0", "0", "0", "0", 300, 1.5));
    EXPECT_EQ(c.work, Rub(120));
    EXPECT_EQ(c.Stoimost, Rub(520));
}

TEST(CostChain, LabourCountedFromWorkSum) {
    struct Case {
        double workSum;
        double work;
    };
    // 0,0001675 x 140 = 0,02345 exactly, a half: to even, 0,0234.
    for (const Case& k : {Case{0.5, 70}, Case{0, 0}, Case{1.25, 175}, Case{0.0034, 0.476},
                          Case{0.0001675, 0.0234}, Case{0.0001725, 0.0242}}) {
        ChainInputs in = Inputs(Rub(400), "20", "25", "25", "20", 100, 3);
        in.ChkWork = true;
        in.WorkSum = k.workSum;
        const CostBreakdown c = PriceChain(in);
        EXPECT_EQ(c.work, Rub(k.work)) << k.workSum;
        // The size band and the item factor play no part once labour is counted.
        EXPECT_EQ(c.payroll, c.work * 0.25) << k.workSum;
    }
}

TEST(CostChain, PercentagesAreReadWithTheDecimalComma) {
    const CostBreakdown c = PriceChain(Inputs(Rub(100), "0", "27,5", "0", "0"));
    EXPECT_EQ(c.work, Rub(20));
    EXPECT_EQ(c.payroll, Rub(5.5));
}

TEST(CostChain, APercentageThatIsNotANumberRaisesTheConversionError) {
    const char* bad[] = {"27.5", "", "abc", "10%"};
    for (const char* text : bad) {
        for (int which = 0; which < 4; ++which) {
            ChainInputs in = Inputs(Rub(100), "10", "27,5", "35", "18");
            std::string* fields[] = {&in.profit, &in.fot, &in.opz, &in.nds};
            *fields[which] = text;
            EXPECT_THROW(PriceChain(in), store::ConversionError) << text << " in field " << which;
        }
    }
}

} // namespace
