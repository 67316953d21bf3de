#pragma once
// The shared calculation state through which the part routines, the
// composition display, the add-to-order handler and the labour summary
// exchange their values. Lengths in mm, areas in m², masses in kg. What only
// the order handlers keep is theirs (orders/order_state.h).
#include <cstdint>
#include <functional>
#include <string>

#include "calc/part_inputs.h"

namespace calc {

struct Unit1;
using Routine = std::function<void()>;

// What a run of a part routine works out, as one value: a run that meets an
// input its formulas cannot take puts the value from before it back whole.
struct PartResults {
    double AreaS = 0;            // net surface of one item
    double AreaExtra = 0;        // allowances and auxiliary pieces added before the coefficient
    double NormaArea = 0;        // sheet consumption of one item, coefficient included
    double MassKg = 0;           // mass of one item
    double BlankWidth = 0;       // width of the flat blank
    double BlankLength = 0;      // length of the flat blank (or the labour length measure)
    double LenNn = 0;            // lower straight length
    double LenNv = 140;          // upper straight length
    double LenStd = 0;           // standard straight length by size
    int32_t SeamA = 0;           // joint allowance
    int32_t SeamB = 0;           // seam allowance
    int32_t SeamCount = 0;       // joints or seams of the item
    double QtyFactor = 0;        // labour factor of the item
    double SheetLen = 0;         // length of one manufactured piece
    int32_t PieceMode = 0;       // flanges per piece
    std::string NormaMode = "A"; // "A": priced on the sheet consumption alone
    std::string ItemSpec;        // the item's description
    std::string MaterialSpec;    // the sheet line of the composition
    PartInputs Inputs;           // what the run that worked these out read
};

struct CalcContext : PartResults {
    double SizeD = 100;          // main size: diameter d or side A (kept as entered)
    double SizeD2 = 0;           // second size: smaller diameter d2 or side B
    int32_t ProductType = 1;     // pre-order index of the selected tree node = KodIzd
    Routine DrawProduct;         // the routine of the selected product
    std::string DrawProductName; // name of the routine in DrawProduct ("" when unset)
    double AreaAux = 0;          // consumption value of the rule being evaluated
    double WorkSum = 0;          // labour total of the selected product
    bool SizeDAsked = false;
    bool SizeD2Asked = false;
    bool LengthsEdited = false;
    bool D2Edited = false;
    bool RunFailed = false;      // the last run of DrawProduct raised an error
};

} // namespace calc
