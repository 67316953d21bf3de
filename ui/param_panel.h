#pragma once
// The controls of the parameter panel a part routine reads and writes.
#include "ui/ui.h"

namespace ui {

// The parameter panel as a part routine sees it: the size slots with their
// captions, the thickness, angle and coefficient, the keep-thickness switch
// and the two result labels.
struct ParamPanel {
    ParamPanel();

    Label LblArea, LblNorma;
    CheckBox ChkKeepThickness;
    ComboBox CmbThickness, CmbAngle;
    Edit EdtKnt;
    Edit EdtD, EdtD2, EdtL, EdtNn, Edt5, EdtNv, EdtSmY;
    Label LblD, LblD2, LblL, LblNn, Lbl5, LblNv, LblSmY;
};

} // namespace ui
