#pragma once
// The product composition: the formulas that give the consumption of a
// composition rule, and the composition display (Button6Click) that draws the
// item's table of parts over the sketch and adds the masses of the
// product's parts to MassKg.
#include <string>

namespace calc {
struct Unit1;
}

namespace orders {

// The pi of the formulas, to the precision of the extended type.
inline constexpr double kPi = 3.1415926535897932385;

// The sizes a composition formula may read. The slot texts are kept as typed
// and converted only by the formulas that use them, so a text that is not a
// number fails only where it is needed.
struct FormulaInputs {
    double d = 0;        // SizeD
    double d2 = 0;       // SizeD2
    double LenNn = 0;    // lower straight length of the context
    int SeamB = 0;       // seam allowance
    std::string EdtL;    // slot 3: L as a number, Li as an integer
    std::string EdtNn;   // slot 4: Nn
    std::string EdtNv;   // slot 6: Nv
};

// The inputs as the calculation state and the parameter panel hold them now.
FormulaInputs FormulaInputsOf(const calc::Unit1& u);

// K = 40 sin 20 deg + 7 + 40, the flange reach of formulas 3, 6, 15, 25, 26.
double FormulaK();

// The consumption value of formula `no` (0 to 30) per item, before the rule's
// count; any other number gives 0. L, Nn and Nv are the slot texts read as
// numbers, Li the text of slot 3 read as a number rounded to an integer
// (halves to even). A text that is not a number raises
// store::ConversionError.
double CompositionFormula(int no, const FormulaInputs& in);

// The composition display: the click handler of the hidden Button6, which
// every part routine clicks once ItemSpec and MassKg are set.
void Button6Click(calc::Unit1& u);

// Binds Button6Click as form.Button6.OnClick.
void BindComposition(calc::Unit1& u);

} // namespace orders
