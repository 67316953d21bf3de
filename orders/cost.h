#pragma once
// The cost model of one unit of an item: the material price gathered from the
// sheet consumption and the composition of the product, and the price chain
// that turns it into work, payroll fund, overheads, profit, price, VAT and the
// full unit price. Every amount is money rounded half to even to a
// ten-thousandth of a rouble as soon as it is computed.
#include <string>
#include <vector>

#include "orders/composition.h"
#include "store/catalogue.h"
#include "store/money.h"

namespace calc {
struct Unit1;
}

namespace orders {

// Work share of the material price while labour is not counted.
inline constexpr double kWorkShare = 0.2;
// Labour rate per unit of WorkSum: 100 roubles times 1.4.
inline constexpr double kLabourRate = 100 * 1.4;
// Size bands of the labour factor: below the first and from the second the
// factor is doubled.
inline constexpr double kSmallSize = 200;
inline constexpr double kLargeSize = 630;

// The breakdown of one unit's price.
struct CostBreakdown {
    store::Money material;
    store::Money work;
    store::Money payroll;   // payroll fund
    store::Money overheads;
    store::Money profit;
    store::Money price;     // before VAT
    store::Money vat;
    store::Money Stoimost;  // price with VAT
};

// Inputs of the price chain. The percentages are the texts of the panel as
// typed (decimal comma); a text that is not a number raises ConversionError.
struct ChainInputs {
    store::Money material;
    double SizeD = 0;
    double QtyFactor = 0;
    bool ChkWork = false;
    double WorkSum = 0;
    std::string profit = "10";   // EdtProfit
    std::string fot = "27,5";    // EdtFot
    std::string opz = "35";      // EdtOpz
    std::string nds = "18";      // EdtNds
};

// Labour factor: QtyFactor, doubled for d < 200 and for d >= 630.
double LabourFactor(double sizeD, double qtyFactor);

// The price chain; pure.
CostBreakdown PriceChain(const ChainInputs& in);

// One consumption record of a unit: material and grade codes as texts and
// the consumption per unit with its text as stored (cut to six characters).
struct ConsumptionItem {
    std::string KodMat;
    std::string KodProf;
    double norma = 0;
    std::string Norma;
};

// Inputs of the material price: the calculation state and panel texts the
// sheet grade and the composition formulas read.
struct MaterialInputs {
    int ProductType = 0;
    FormulaInputs formula;  // the sizes and slots the composition formulas read
    double NormaArea = 0;
    std::string NormaMode = "A";
    std::string thickness;  // CmbThickness
};

struct MaterialPrice {
    store::Money price;
    // The sheet record first, then one per part of the composition.
    std::vector<ConsumptionItem> records;
};

// Gathers the material price of one unit from the catalogue tables: the sheet
// grade of the thickness times NormaArea, plus, when NormaMode is not "A",
// every part of the product by its composition rule for the size. Writes no
// row. A part without a rule for the size, a grade without a material code, a
// rule count that is not an integer or a material without a specific weight
// raises ConversionError; the filters of the tables it used are then put back
// as they were. On success the products, grades and rules tables are left
// unfiltered (the products table on its first row).
MaterialPrice GatherMaterial(store::Catalogue& db, const MaterialInputs& in);

// The text of a consumption value as the consumption table keeps it.
std::string NormaText(double norma);

// What adding the current item would price for one unit, read from the
// window core: the products table filtered to the product, the labour summary
// refreshed, then the material price and the price chain from the panel.
// Writes no row.
struct UnitQuote {
    MaterialPrice material;
    CostBreakdown cost;
};
MaterialInputs MaterialInputsOf(calc::Unit1& u);
ChainInputs ChainInputsOf(calc::Unit1& u, store::Money material);
UnitQuote QuoteUnit(calc::Unit1& u);

} // namespace orders
