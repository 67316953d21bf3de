#pragma once
// The heart of the main window without its widgets: the tables, the control
// models, the calculation state, the sketch surface and the prompt service,
// with the handlers of the parameter panel and of product selection. The
// window binds its widgets to this; tests and ozmira-calc drive it directly.
#include <functional>
#include <string>

#include "calc/context.h"
#include "calc/controls.h"
#include "calc/surface.h"
#include "calc/ui.h"
#include "store/catalogue.h"

namespace calc {

struct Unit1 {
    Unit1(store::Catalogue& db, ui::FormControls& form, ui::Prompter& prompt, Canvas& canvas);

    store::Catalogue& db;
    ui::FormControls& form;
    ui::Prompter& prompt;
    Canvas& canvas;
    CalcContext ctx;

    // The labour summary of the selected product; set by the labour subsystem,
    // does nothing until then.
    std::function<void()> LabourSummary;
    // The folder pictures such as "Demo5.bmp" are loaded from.
    std::string pictureDir = ".";

    // ---- parameter panel -----------------------------------------------------
    void BindPanelHandlers();   // binds the slot, angle, thickness and coefficient handlers
    void AskSize();
    void AskSize2();
    void ResetParamPanel();
    void Clikd();
    void Clik();
    void Clikd2();
    void d2Clik();
    void Edt2clik();
    void Edt3clik();
    void Clik5();
    void ClikSmY();
    void Np2clik();
    void Edt2change();
    void Change5();
    void Edt3change();
    void Np2change();
    void ChangeSmY();
    void cmbGrchange();
    void tolchinaChange();
    void clikKnt();

    // ---- product selection and common rules -----------------------------------
    void TreeView1Change(int nodeIndex);
    void ChooseThickness();
    void SetStdLengths();
    void ShowResults();
    // Runs DrawProduct when one is installed.
    void RunDrawProduct();
    void RunLabourSummary() { if (LabourSummary) LabourSummary(); }
};

} // namespace calc
