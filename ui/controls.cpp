/*
 * Fills the main window's control models with their start-up texts, captions, hints and
 * visibility. The parameter panel is the form's base, so its constructor runs first; the form's
 * own then fills the rest and hides what the opening view leaves out. Values go straight into the
 * fields, not through SetText, so no OnChange is fired.
 */
#include "ui/controls.h"

namespace ui {

namespace {
// Clears only the visible flag: enabled stays true, and Click() on a hidden button still runs its
// handler. Pointers must not be null.
void hideAll(std::initializer_list<Control*> cs) {
    for (Control* c : cs) c->visible = false;
}
} // namespace

ParamPanel::ParamPanel() {
    ChkKeepThickness.hint = "не изменять толщину";
    // Texts use a decimal comma. Nothing links text to items, so the starting choice is set
    // separately below.
    CmbThickness.items = {"0,55", "0,7", "1,0", "1,2", "1,5"};
    CmbThickness.text = "0,55";
    CmbAngle.items = {"90", "75", "60", "45", "30", "15"};
    CmbAngle.text = "90";
    EdtKnt.text = "1,2";

    EdtD.text = "100";   LblD.caption = "d";
    EdtD2.text = "100";  LblD2.caption = "d2";
    EdtL.text = "1000";  LblL.caption = "L";
    EdtNn.text = "140";  LblNn.caption = "Nn";
    Edt5.text = "100";   Lbl5.caption = "";
    EdtNv.text = "";     LblNv.caption = "Nv";
    EdtSmY.text = "100"; LblSmY.caption = "SmY";
}

FormControls::FormControls() {
    // Order view at start: the order lines, tree, sketch, panels and the labour
    // summary above the materials summary; every other grid and form button hidden.
    hideAll({&DBGrid2, &DBGrid3, &DBGrid4, &DBGrid5, &DBGrid7, &DBGrid8, &DBGrid9, &DBGrid10,
             &DBGrid11, &DBGrid12, &DBGrid14, &DBGrid15, &DBGrid16, &material, &profil, &sostav,
             &Detal, &Button6, &Button1});
    material.caption = "material";
    profil.caption = "profil";
    sostav.caption = "Sostav";
    Detal.caption = "DetalSav";
    Button6.caption = "Button6";
    Button1.caption = "Button1";

    BtnAdd.hint = "Добавить";
    BtnAddOp.hint = "Добавить";
    BtnDelOp.hint = "Удалить";
    BtnDel.hint = "Удалить";
    BtnAddWorker.hint = "СохранитьФИО";
    BtnDelWorker.hint = "УдалитьФИО";
    BtnList.hint = "Список";
    BtnPayroll.caption = "З/п";
    BtnWorkOrder.caption = "Н/з";
    // Adds to the earlier hideAll; controls in neither list keep the default visible = true.
    hideAll({&BtnAddOp, &BtnAddProduct, &BtnDelProduct});

    ChkStandard.hint = "Стандартные изделия";
    LblStandard.caption = "Стандарт";
    LblFlange.caption = "Фланец";
    LblLabour.caption = "Труд.";
    EdtProfit.text = "10";
    EdtFot.text = "27,5";
    EdtOpz.text = "35";
    EdtNds.text = "18";
    LblProfit.caption = "Прибыль";
    LblFot.caption = "ФОТ";
    LblOpz.caption = "ОПЗ";
    LblNds.caption = "НДС";
}

} // namespace ui
