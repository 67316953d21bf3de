// Parameter panel handlers and product selection: the session that stores
// what the user types and runs the selected part on it. The rules the parts
// share are in calc/common_rules.
#include "core/unit1.h"

#include <exception>

#include "calc/frame.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

using store::FloatToStr;
using store::StrToFloat;

namespace {

constexpr const char* kParamCaption = "Параметр";
constexpr const char* kAskSize = "Введите размер";
constexpr const char* kAskSmaller = "Введите меньший диаметр";
constexpr const char* kAskSmallerAgain = "Диаметр должен быть меньше предложенного!";

// The round transition asks again when the smaller diameter is not smaller.
constexpr int kRoundTransition = 18;
// The rectangular transition keeps its offsets centred when a side changes.
constexpr int kRectTransition = 46;
constexpr int kSpiralDuct = 3;
constexpr int kRectFlange = 37;
// Round((a - b) / 2) as an integer text.
std::string halfDifference(double a, double b) {
    return std::to_string(store::RoundToInt((a - b) / 2));
}

} // namespace

Unit1::Unit1(store::Catalogue& db_, ui::FormControls& form_, ui::Prompter& prompt_, Canvas& canvas_)
    : db(db_), form(form_), prompt(prompt_), canvas(canvas_) {}

Color Unit1::WindowColour() const {
    switch (form.Color) {
    case ui::WindowColor::GradientInactiveCaption: return colors::clGradientInactiveCaption;
    case ui::WindowColor::DkShadow3D: break;
    }
    return colors::cl3DDkShadow;
}

PartRun Unit1::MakePartRun() {
    return PartRun{ctx, form, canvas, WindowColour(), pictureDir, [this] { form.Button6.Click(); },
                   [this] { AskSize2(); }};
}

void Unit1::SetDrawProduct(PartRoutine routine, std::string name) {
    if (routine) {
        ctx.DrawProduct = [this, routine] {
            PartRun run = MakePartRun();
            routine(run);
        };
        ctx.DrawProductName = std::move(name);
    } else {
        ctx.DrawProduct = nullptr;
        ctx.DrawProductName.clear();
    }
}

void Unit1::InstallStartState() {
    ctx.D2Edited = false;
    // Assigned from a string: GCC 12 warns falsely (-Wrestrict) on the char
    // pointer assignment once it is inlined here.
    ctx.NormaMode = std::string("A");
    ctx.SizeD = 100;
    ctx.ProductType = 1;
    ResetParamPanel();
    SetDrawProduct(&DrawDemoPicture, "DrawDemoPicture");
}

// ---- parameter panel ------------------------------------------------------------

void Unit1::BindPanelHandlers() {
    form.EdtD.OnClick = [this] { Clikd(); };
    form.EdtD.OnChange = [this] { Clik(); };
    form.EdtL.OnClick = [this] { Edt2clik(); };
    form.EdtL.OnChange = [this] { Edt2change(); };
    form.EdtNn.OnClick = [this] { Edt3clik(); };
    form.EdtNn.OnChange = [this] { Edt3change(); };
    form.EdtD2.OnChange = [this] { d2Clik(); };
    form.EdtD2.OnClick = [this] { Clikd2(); };
    form.Edt5.OnClick = [this] { Clik5(); };
    form.Edt5.OnChange = [this] { Change5(); };
    form.EdtSmY.OnClick = [this] { ClikSmY(); };
    form.EdtSmY.OnChange = [this] { ChangeSmY(); };
    form.EdtNv.OnClick = [this] { Np2clik(); };
    form.EdtNv.OnChange = [this] { Np2change(); };
    form.CmbAngle.OnChange = [this] { cmbGrchange(); };
    form.CmbThickness.OnChange = [this] { tolchinaChange(); };
    form.EdtKnt.OnChange = [this] { clikKnt(); };
}

void Unit1::AskSize() {
    if (ctx.SizeDAsked) return;
    ctx.SizeDAsked = true;
    const std::string answer = prompt.InputBox(kParamCaption, kAskSize, FloatToStr(ctx.SizeD));
    ctx.SizeD = StrToFloat(answer);
    // Emptied first so that the change handler runs even for an unchanged value.
    form.EdtD.SetText("");
    form.EdtD.SetText(FloatToStr(ctx.SizeD));
}

void Unit1::AskSize2() {
    if (ctx.SizeD2Asked) return;
    ctx.SizeD2Asked = true;
    // The preset is the larger size, not the current second size.
    ctx.SizeD2 = StrToFloat(prompt.InputBox(kParamCaption, kAskSmaller, FloatToStr(ctx.SizeD)));
    if (ctx.ProductType == kRoundTransition && ctx.SizeD2 >= ctx.SizeD) {
        // Asked once more; this answer is taken as it is.
        ctx.SizeD2 =
            StrToFloat(prompt.InputBox(kParamCaption, kAskSmallerAgain, FloatToStr(ctx.SizeD)));
    }
    form.EdtD2.SetText(FloatToStr(ctx.SizeD2));
}

void Unit1::ResetParamPanel() { calc::ResetParamPanel(form); }

void Unit1::Clikd() {
    ctx.SizeDAsked = false;
    ctx.SizeD2Asked = false;
    ctx.LengthsEdited = false;
    ctx.D2Edited = false;
    AskSize();
}

void Unit1::Clik() {
    if (form.EdtD.text.empty()) return;
    ctx.SizeD = StrToFloat(form.EdtD.text);
    ChooseThickness();
    RunDrawProduct();
    RunLabourSummary();
}

void Unit1::Clikd2() {
    ctx.SizeD2Asked = false;
    ctx.LengthsEdited = false;
    ctx.D2Edited = true;
    AskSize2();
}

void Unit1::d2Clik() {
    if (form.EdtD2.text.empty()) return;
    RunDrawProduct();
    RunLabourSummary();
}

void Unit1::AskSlot(ui::Edit& slot) {
    ctx.LengthsEdited = true;
    slot.SetText(prompt.InputBox(kParamCaption, kAskSize, slot.text));
}

void Unit1::Edt2clik() { AskSlot(form.EdtL); }
void Unit1::Edt3clik() { AskSlot(form.EdtNn); }
void Unit1::Clik5() { AskSlot(form.Edt5); }
void Unit1::ClikSmY() { AskSlot(form.EdtSmY); }
void Unit1::Np2clik() { AskSlot(form.EdtNv); }

void Unit1::Edt2change() {
    if (!ctx.LengthsEdited) return;
    if (ctx.ProductType == kRectTransition)
        form.EdtNv.SetText(halfDifference(ctx.SizeD, StrToFloat(form.EdtL.text)));
    if (!form.EdtL.text.empty()) RunDrawProduct();
    RunLabourSummary();
}

void Unit1::Change5() {
    if (!ctx.LengthsEdited) return;
    if (ctx.ProductType == kRectTransition)
        form.EdtSmY.SetText(halfDifference(ctx.SizeD2, StrToFloat(form.Edt5.text)));
    if (!form.Edt5.text.empty()) RunDrawProduct();
    RunLabourSummary();
}

void Unit1::SlotChanged(const ui::Edit& slot) {
    if (!ctx.LengthsEdited) return;
    if (!slot.text.empty()) RunDrawProduct();
    RunLabourSummary();
}

void Unit1::Edt3change() { SlotChanged(form.EdtNn); }
void Unit1::Np2change() { SlotChanged(form.EdtNv); }
void Unit1::ChangeSmY() { SlotChanged(form.EdtSmY); }

void Unit1::cmbGrchange() {
    ctx.LengthsEdited = true;
    if (!form.CmbAngle.text.empty()) RunDrawProduct();
    RunLabourSummary();
}

void Unit1::tolchinaChange() {
    ShowResults();
    RunLabourSummary();
}

void Unit1::clikKnt() { ShowResults(); }

// ---- product selection and common rules ----------------------------------------

void Unit1::TreeView1Change(int nodeIndex) {
    ctx.ProductType = nodeIndex;
    const PartRoutine routine = RoutineForNode(nodeIndex);
    if (routine) {
        // The results on the panel belong to the previous product until this
        // one has run: a selection stopped half-way adds nothing to an order.
        ctx.RunFailed = true;
        AskSize();
        ChooseThickness();
        SetDrawProduct(routine, RoutineNameForNode(nodeIndex));
        ctx.SizeD2Asked = false;
        ctx.LengthsEdited = false;
        ctx.D2Edited = false;
        ResetParamPanel();
        if (TakesRoundRules(ctx.ProductType)) {
            form.ChkFlanges.checked = false;
            form.ChkFlanges.enabled = false;
        } else {
            form.ChkFlanges.enabled = true;
            form.ChkFlanges.checked = ctx.ProductType != kRectFlange;
        }
        form.EdtKnt.SetText(FloatToStr(ctx.ProductType == kSpiralDuct ? 1.05 : 1.2));
        RunDrawProduct();
        // Standard products are priced at once.
        if (form.ChkStandard.checked) form.BtnAdd.Click();
    }
    RunLabourSummary();
}

void Unit1::ChooseThickness() { calc::ChooseThickness(ctx, form); }
void Unit1::SetStdLengths() { calc::SetStdLengths(ctx); }
void Unit1::ShowResults() { calc::ShowResults(ctx, form); }

void Unit1::RunDrawProduct() {
    // A copy runs, so that a routine may install another one while it runs.
    const Routine routine = ctx.DrawProduct;
    if (!routine) return;
    const PartResults before = ctx;
    try {
        routine();
        ctx.Inputs = InputsRead(ctx.ProductType, form);
        ctx.RunFailed = false;
    } catch (const InputError&) {
        // Inputs the formulas cannot take: the results of the previous run
        // stay as they were.
        static_cast<PartResults&>(ctx) = before;
        ctx.RunFailed = true;
        throw;
    } catch (...) {
        ctx.RunFailed = true;
        throw;
    }
}

void Unit1::RecomputeIfFailed() {
    if (!ctx.RunFailed || !ctx.DrawProduct) return;
    // A selection stopped half-way may have left the previous node's routine
    // installed: that one does not price the node now selected.
    if (ctx.DrawProductName != RoutineNameForNode(ctx.ProductType)) return;
    try {
        RunDrawProduct();
    } catch (const std::exception&) {
        // RunFailed stays set; the add says that the item is not calculated.
    }
}

} // namespace calc
