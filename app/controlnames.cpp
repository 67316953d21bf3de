/*
 * Pairs control names with the addresses of the controls inside a given FormControls, and finds
 * one control by searching those pairs in order. The list is built anew on every call and its
 * pointers lead into the form passed in, so they hold only as long as that form does.
 */
#include "app/controlnames.h"

namespace app {

// The list is written by hand, so a control added to FormControls stays unknown to ControlByName
// until it gets a row here. Names follow the members except for DatePicker1, which is listed as
// "DatePicker".
std::vector<NamedControl> AllControls(ui::FormControls& f) {
    return {
        // laid out in the form
        {"TreeView1", &f.TreeView1}, {"PaintBox1", &f.PaintBox1},
        {"DBGrid1", &f.DBGrid1}, {"DBGrid2", &f.DBGrid2}, {"DBGrid3", &f.DBGrid3},
        {"DBGrid4", &f.DBGrid4}, {"DBGrid5", &f.DBGrid5}, {"DBGrid7", &f.DBGrid7},
        {"DBGrid8", &f.DBGrid8}, {"DBGrid9", &f.DBGrid9}, {"DBGrid10", &f.DBGrid10},
        {"DBGrid11", &f.DBGrid11}, {"DBGrid12", &f.DBGrid12}, {"DBGrid14", &f.DBGrid14},
        {"DBGrid15", &f.DBGrid15}, {"DBGrid16", &f.DBGrid16},
        {"StringGrid1", &f.StringGrid1}, {"StringGrid2", &f.StringGrid2},
        {"material", &f.material}, {"profil", &f.profil}, {"sostav", &f.sostav},
        {"Detal", &f.Detal}, {"Button6", &f.Button6}, {"Button1", &f.Button1},
        // PanelToolbar
        {"PanelToolbar", &f.PanelToolbar}, {"LblOrder", &f.LblOrder}, {"LblTotal", &f.LblTotal},
        {"BtnAdd", &f.BtnAdd}, {"BtnAddOp", &f.BtnAddOp}, {"BtnAddProduct", &f.BtnAddProduct},
        {"BtnDelOp", &f.BtnDelOp}, {"BtnDel", &f.BtnDel}, {"BtnDelProduct", &f.BtnDelProduct},
        {"DatePicker", &f.DatePicker1}, {"BtnAddWork", &f.BtnAddWork},
        {"BtnDelWork", &f.BtnDelWork}, {"BtnPayroll", &f.BtnPayroll},
        {"BtnWorkOrder", &f.BtnWorkOrder}, {"EdtFamily", &f.EdtFamily},
        {"BtnAddWorker", &f.BtnAddWorker}, {"BtnDelWorker", &f.BtnDelWorker},
        {"BtnList", &f.BtnList},
        // PanelOptions
        {"PanelOptions", &f.PanelOptions}, {"ChkStandard", &f.ChkStandard},
        {"LblStandard", &f.LblStandard}, {"LblArea", &f.LblArea}, {"LblNorma", &f.LblNorma},
        {"ChkKeepThickness", &f.ChkKeepThickness}, {"CmbThickness", &f.CmbThickness},
        {"CmbAngle", &f.CmbAngle}, {"EdtKnt", &f.EdtKnt},
        // PanelParams
        {"PanelParams", &f.PanelParams},
        {"LblD", &f.LblD}, {"LblD2", &f.LblD2}, {"LblL", &f.LblL}, {"LblNn", &f.LblNn},
        {"Lbl5", &f.Lbl5}, {"LblNv", &f.LblNv}, {"LblSmY", &f.LblSmY},
        {"EdtD", &f.EdtD}, {"EdtD2", &f.EdtD2}, {"EdtL", &f.EdtL}, {"EdtNn", &f.EdtNn},
        {"Edt5", &f.Edt5}, {"EdtNv", &f.EdtNv}, {"EdtSmY", &f.EdtSmY},
        {"ChkFlanges", &f.ChkFlanges}, {"LblFlange", &f.LblFlange},
        {"ChkWork", &f.ChkWork}, {"LblLabour", &f.LblLabour},
        {"EdtProfit", &f.EdtProfit}, {"EdtFot", &f.EdtFot}, {"EdtOpz", &f.EdtOpz},
        {"EdtNds", &f.EdtNds}, {"LblProfit", &f.LblProfit}, {"LblFot", &f.LblFot},
        {"LblOpz", &f.LblOpz}, {"LblNds", &f.LblNds},
    };
}

// The match is exact, including case: "DatePicker" finds the date picker, while "DatePicker1"
// gives nullptr. The result points into f, not into the temporary list, so it stays good after the
// loop ends.
ui::Control* ControlByName(ui::FormControls& f, const std::string& name) {
    for (const NamedControl& c : AllControls(f))
        if (name == c.name) return c.control;
    return nullptr;
}

} // namespace app
