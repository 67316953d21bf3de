#pragma once
// The heart of the main window without its widgets: the tables, the control
// models, the calculation state, the sketch surface and the prompt service,
// with the handlers of the parameter panel and of product selection. The
// window binds its widgets to this; tests and ozmira-calc drive it directly.
//
// Handlers raise store::ConversionError (and other store::Error) for a text
// that is not a number; the error ends the handler where it was raised and
// whatever was changed before stays changed. The caller shows the message
// (the window through its error box, ozmira-calc on standard error).
#include <functional>
#include <string>

#include "calc/common_rules.h"
#include "calc/context.h"
#include "calc/part_run.h"
#include "ui/controls.h"
#include "calc/nodes.h"
#include "calc/surface.h"
#include "ui/ui.h"
#include "store/catalogue.h"

namespace calc {

struct Unit1 {
    Unit1(store::Catalogue& db, ui::FormControls& form, ui::Prompter& prompt, Canvas& canvas);
    Unit1(const Unit1&) = delete;            // DrawProduct and the handlers point at this
    Unit1& operator=(const Unit1&) = delete;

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

    // The window colour the sketch background takes (from form.Color).
    Color WindowColour() const;

    // ---- start-up ----------------------------------------------------------------
    // The calculator's part of the window's start-up after the tables are
    // loaded: D2Edited cleared, NormaMode "A", SizeD 100, ProductType 1, the
    // parameter panel reset and the demo picture installed as DrawProduct.
    void InstallStartState();
    // Installs a part routine as DrawProduct under its name (nullptr clears it).
    void SetDrawProduct(PartRoutine routine, std::string name);
    // What a part routine sees of this calculator: the state, the parameter
    // panel, the surface, the window colour, the picture folder, Button6 as
    // the composition hook and AskSize2 as the second size prompt.
    PartRun MakePartRun();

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
    // Runs DrawProduct when one is installed. When it raises InputError the
    // results of the previous run are put back; any error sets RunFailed,
    // which keeps the item out of an order until a run succeeds.
    void RunDrawProduct();
    void RunLabourSummary() { if (LabourSummary) LabourSummary(); }
    // Before an item is added: when the last run failed, the inputs may have
    // been put right since (a thickness typed anew only re-shows the results),
    // so the routine of the selected node runs once more. Its error is not
    // raised here: RunFailed then stays set and the add refuses the item.
    void RecomputeIfFailed();

private:
    // The prompt of the length slots: LengthsEdited set, then the slot's text
    // replaced by the answer.
    void AskSlot(ui::Edit& slot);
    // The change handlers of slots 4, 6 and 7.
    void SlotChanged(const ui::Edit& slot);
};


} // namespace calc
