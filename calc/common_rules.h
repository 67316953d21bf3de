#pragma once
// The rules every part shares: the sheet thickness and the allowances by
// size, the standard straight lengths, the panel shown at a new selection and
// the display of the results.
#include "calc/context.h"
#include "ui/param_panel.h"

namespace calc {

// Picks the thickness band of SizeD (unless the user keeps the thickness) and
// sets SeamA and SeamB from the size or the thickness, round or rectangular
// by the selected node.
void ChooseThickness(CalcContext& ctx, ui::ParamPanel& panel);
// LenStd by SizeD, and LenNn = LenNv = half of it.
void SetStdLengths(CalcContext& ctx);
// Rounds AreaS and NormaArea to 0.001 and shows them on the panel's labels.
void ShowResults(CalcContext& ctx, ui::ParamPanel& panel);
// The panel of a new selection: d and L shown, every other slot hidden, the
// length and the angle closed for entry.
void ResetParamPanel(ui::ParamPanel& panel);

} // namespace calc
