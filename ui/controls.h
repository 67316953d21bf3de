#pragma once
// The state of every control of the main window that a handler reads or
// writes, by the control's name, with its state at start-up. The window shows
// these models as widgets; headless runs use them directly.
#include <string>

#include "ui/param_panel.h"
#include "ui/ui.h"

namespace ui {

// System colours the window switches between.
enum class WindowColor { DkShadow3D, GradientInactiveCaption };

// The parameter panel's slots, thickness, angle, coefficient and result
// labels are its ParamPanel base.
struct FormControls : ParamPanel {
    FormControls();

    // ---- the window ---------------------------------------------------------
    WindowColor Color = WindowColor::DkShadow3D;
    Control TreeView1, PaintBox1;
    Control DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid7, DBGrid8, DBGrid9,
        DBGrid10, DBGrid11, DBGrid12, DBGrid14, DBGrid15, DBGrid16;
    int DBGrid15Height = 630; // operations grid; shortened while the norms grid shows
    StringGrid StringGrid1; // order materials summary
    StringGrid StringGrid2; // labour summary (drawn above StringGrid1)
    Button material, profil, sostav, Detal, Button6, Button1;

    // ---- PanelToolbar ---------------------------------------------------------
    Control PanelToolbar;
    int PanelToolbarWidth = 487;
    Label LblOrder, LblTotal;
    Button BtnAdd, BtnAddOp, BtnAddProduct, BtnDelOp, BtnDel, BtnDelProduct;
    DatePicker DatePicker1;
    Button BtnAddWork, BtnDelWork, BtnPayroll, BtnWorkOrder;
    Edit EdtFamily;
    Button BtnAddWorker, BtnDelWorker, BtnList;

    // ---- PanelOptions ---------------------------------------------------------
    Control PanelOptions;
    CheckBox ChkStandard;
    Label LblStandard;

    // ---- PanelParams ----------------------------------------------------------
    Control PanelParams;
    CheckBox ChkFlanges, ChkWork;
    Label LblFlange, LblLabour;
    Edit EdtProfit, EdtFot, EdtOpz, EdtNds;
    Label LblProfit, LblFot, LblOpz, LblNds;
};

} // namespace ui
