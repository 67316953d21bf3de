#include "app/form1.h"

#include <filesystem>
#include <initializer_list>

#include "app/documents_wiring.h"
#include "calc/routines.h"
#include "labour/labour.h"
#include "labour/payroll.h"
#include "orders/add.h"
#include "orders/catalogue_views.h"
#include "orders/composition.h"
#include "orders/materials.h"
#include "orders/orders.h"
#include "store/numtext.h"

namespace app {

namespace {

using Controls = std::initializer_list<ui::Control*>;

void Show(Controls cs) {
    for (ui::Control* c : cs) c->visible = true;
}
void Hide(Controls cs) {
    for (ui::Control* c : cs) c->visible = false;
}
void Enable(Controls cs, bool on) {
    for (ui::Control* c : cs) c->enabled = on;
}
void Call(const std::function<void()>& hook) {
    if (hook) hook();
}
// A button model's click, bound to a hook that may be filled in later.
std::function<void()> Forward(const std::function<void()>& hook) {
    return [&hook] { Call(hook); };
}

// Runs `handler`, then puts the cursor of `t` back on the row whose `key`
// holds the value it held before, when that row is still shown.
void KeepingRow(store::Table& t, const char* key, const std::function<void()>& handler) {
    const int f = t.Active() ? t.FieldIndex(key) : -1;
    const bool had = f >= 0 && t.RecNo() >= 0 && !t.IsEmpty();
    const store::Cell before = had ? t.CellAt(t.RecNo(), f) : store::Cell{};
    handler();
    if (!had || !t.Active() || before.isNull()) return;
    for (int r = 0; r < t.RecordCount(); ++r) {
        const store::Cell& c = t.CellAt(r, f);
        if (c.isNull() || c.num != before.num) continue;
        if (r != t.RecNo()) t.MoveTo(r);
        break;
    }
}

} // namespace

std::string OrderHeaderText(store::Table& orders) {
    return "Заказ № " + orders.FieldByName("NZakaza").AsString() + " \"" +
           orders.FieldByName("Firma").AsString() + "\"";
}

Form1::Form1(ui::Prompter& prompt_) : CatalogueHolder(nullptr), Core(Held(), prompt_), prompt(prompt_) {
    WireSubsystems();
}

void Form1::WireSubsystems() {
    // Orders, costing and the composition display.
    calc::Unit1& u = unit;
    orders::OrderState& o = order;
    hooks.N8Click = [&u, &o] { orders::N8Click(u, o); };
    hooks.N10Click = [&u] { orders::N10Click(u); };
    hooks.DBGrid2CellClick = [&u, &o] { orders::DBGrid2CellClick(u, o); };
    hooks.DBGrid1CellClick = [&u] { orders::DBGrid1CellClick(u); };
    hooks.AddClik = [&u, &o] {
        u.RecomputeIfFailed();
        orders::AddClik(u, o);
    };
    hooks.DelClik = [&u, &o] { orders::DelClik(u, o); };
    hooks.Button6Click = [&u] { orders::Button6Click(u); };
    hooks.N45Click = [&u] { orders::N45Click(u); };
    hooks.StringGrid1Click = [&u] { orders::StringGrid1Click(u); };
    // Labour: the summary that every recompute refreshes, the operations of
    // the product and the editing view of operations and time norms.
    labour::BindLabour(u);
    // + and × act on the operation chosen in its grid; the labour summary
    // they refresh walks the operations, and the choice is put back after it,
    // so that the next + or × acts on the same operation.
    hooks.AddTr = [&u] { KeepingRow(u.db.ClientDataSet15, "KeyOp", [&u] { labour::AddTr(u); }); };
    hooks.DelTr = [&u] { KeepingRow(u.db.ClientDataSet15, "KeyOp", [&u] { labour::DelTr(u); }); };
    hooks.N41Click = [&u] { labour::N41Click(u); };
    hooks.N42Click = [&u] { labour::N42Click(u); };
    hooks.N43Click = [&u] { labour::N43Click(u); };
    hooks.DBGrid15CellClick = [&u] { labour::DBGrid15CellClick(u); };
    hooks.DBGrid16TitleClick = [&u] { labour::DBGrid16TitleClick(u); };
    hooks.StringGrid2Click = [&u] { labour::StringGrid2Click(u); };
    // The editing views of materials and products.
    hooks.N11Click = [&u] { orders::N11Click(u); };
    hooks.N12Click = [&u] { orders::N12Click(u); };
    hooks.N13Click = [&u] { orders::N13Click(u); };
    hooks.N15Click = [&u] { orders::N15Click(u); };
    hooks.N17Click = [&u] { orders::N17Click(u); };
    hooks.DBGrid3CellClick = [&u] { orders::DBGrid3CellClick(u); };
    hooks.materialClick = [&u] { orders::materialClick(u); };
    hooks.profilClick = [&u] { orders::profilClick(u); };
    hooks.AddIzd = [&u] { orders::AddIzd(u); };
    hooks.DetalClick = [&u] { orders::DetalClick(u); };
    hooks.sostavClick = [&u] { orders::sostavClick(u); };
    hooks.IzdDel = [&u] { orders::IzdDel(u); };
    // Workers, work records and the booking. The documents of the payroll
    // view (Naryad, Zarplata) are bound by their own subsystem.
    hooks.N18Click = [&u] { labour::N18Click(u); };
    hooks.N19Click = [&u] { labour::N19Click(u); };
    hooks.N21Click = [&u] { labour::N21Click(u); };
    hooks.N22Click = [&u] { labour::N22Click(u); };
    hooks.N37Click = [&u] { labour::N37Click(u); };
    hooks.N39Click = [&u] { labour::N39Click(u); };
    hooks.AddWork = [&u] { labour::AddWork(u); };
    hooks.delWork = [&u] { labour::delWork(u); };
    hooks.AddWorker = [&u] { labour::AddWorker(u); };
    hooks.DelWorker = [&u] { labour::DelWorker(u); };
    hooks.EdtFam = [&u] { labour::EdtFam(u); };
    hooks.Spisok = [&u] { labour::Spisok(u); };
    hooks.DBGrid10DblClick = [&u] { labour::DBGrid10DblClick(u); };
    // Documents: the order documents, the work order and the payroll statement.
    WireDocuments(*this);
}

void Form1::SetDataDir(const std::string& dir) {
    db.SetDataDir(dir);
}

std::string Form1::PicturePath(const std::string& name) const {
    for (const std::string& dir : pictureDirs) {
        const std::string path = store::ResolveDataFile(dir, name);
        if (store::PathExists(path)) return path;
    }
    return {};
}

// ---- start-up ---------------------------------------------------------------------

void Form1::BuildControls() {
    // The designed sizes of the two string grids and today's date in the picker;
    // everything else starts as the control models are made.
    form.StringGrid1.Resize(5, 50);
    form.StringGrid2.Resize(6, 20);
    form.DatePicker1.date = store::Today();
    // The sketch routines load their pictures from the folder holding the demo
    // picture; when none does, from the data folder (the error then names it).
    const std::string demo = PicturePath("Demo5.bmp");
    unit.pictureDir = demo.empty() ? DataDir()
                                   : std::filesystem::path(demo).parent_path().string();
    if (onBuildControls) onBuildControls();
}

void Form1::BindButtons() {
    form.BtnAdd.OnClick = Forward(hooks.AddClik);
    form.BtnAddOp.OnClick = Forward(hooks.AddTr);
    form.BtnAddProduct.OnClick = Forward(hooks.AddIzd);
    form.BtnDelOp.OnClick = Forward(hooks.DelTr);
    form.BtnDel.OnClick = Forward(hooks.DelClik);
    form.BtnDelProduct.OnClick = Forward(hooks.IzdDel);
    form.BtnAddWork.OnClick = Forward(hooks.AddWork);
    form.BtnDelWork.OnClick = Forward(hooks.delWork);
    form.BtnPayroll.OnClick = Forward(hooks.Zarplata);
    form.BtnWorkOrder.OnClick = Forward(hooks.Naryad);
    form.BtnAddWorker.OnClick = Forward(hooks.AddWorker);
    form.BtnDelWorker.OnClick = Forward(hooks.DelWorker);
    form.BtnList.OnClick = Forward(hooks.Spisok);
    form.EdtFamily.OnChange = Forward(hooks.EdtFam);
    form.material.OnClick = Forward(hooks.materialClick);
    form.profil.OnClick = Forward(hooks.profilClick);
    form.sostav.OnClick = Forward(hooks.sostavClick);
    form.Detal.OnClick = Forward(hooks.DetalClick);
    form.Button6.OnClick = Forward(hooks.Button6Click);
}

void Form1::ShowOrderHeader() {
    store::Table& orders = db.ClientDataSet2;
    if (!orders.Active()) return; // its file could not be read: no order to name
    form.LblOrder.caption = OrderHeaderText(orders);
}

void Form1::FormCreate() {
    // 1. the panels and their controls
    BuildControls();
    // 2. and 3.: LenNv 140, handlers of the panels and the toolbar
    BindPanel();
    BindButtons();
    // 4. the thirteen tables, in their order: a file that cannot be read
    // closes only its table, and a missing file leaves the built-in rows,
    // written out so that the data folder holds every table after the first
    // start.
    LoadTables(store::StartupLoad::Window({}));
    // 5. header rows of the two summaries
    const char* materials[] = {"№", "Материал", "Ед.изм.", "Расход", "Цена"};
    for (int c = 0; c < 5; ++c) form.StringGrid1.Cell(c, 0) = materials[c];
    const char* labour[] = {"№", "Операция", "Описание", "Кол.", "Н/час", "Всего"};
    for (int c = 0; c < 6; ++c) form.StringGrid2.Cell(c, 0) = labour[c];
    // 6. to 8.: the order header, then the calculator's start state (D2Edited,
    // NormaMode, SizeD 100, ProductType 1, the panel reset, the demo picture).
    // No order is open: the order lines stay unfiltered.
    // 9. the products table shows the selected product, the product operations
    // that product's operations
    ShowOrderHeader();
    EnterStartState();
    // 10.
    form.LblTotal.caption.clear();
}

void Form1::FormPaint() {
    unit.RunDrawProduct();
}

// ---- menu commands ---------------------------------------------------------------------

void Form1::N8Click() { Call(hooks.N8Click); }
void Form1::ClClick() { Show({&form.DBGrid2}); }
void Form1::N10Click() { Call(hooks.N10Click); }
void Form1::N31Click() { Hide({&form.DBGrid2}); }
void Form1::N5Click() { form.BtnAdd.Click(); }
void Form1::N6Click() { form.BtnDel.Click(); }

void Form1::N11Click() {
    Call(hooks.N11Click);
    Show({&form.DBGrid3, &form.DBGrid4, &form.material, &form.profil});
    Hide({&form.DBGrid1, &form.DBGrid7, &form.DBGrid8, &form.DBGrid9, &form.BtnAddProduct,
          &form.BtnDelProduct, &form.sostav, &form.Detal});
    Enable({&form.BtnAdd, &form.BtnDel}, false);
}

void Form1::N13Click() { Call(hooks.N13Click); }

void Form1::N12Click() {
    Call(hooks.N12Click);
    Hide({&form.DBGrid7, &form.DBGrid8, &form.DBGrid9, &form.BtnAddProduct, &form.BtnDelProduct,
          &form.Detal, &form.sostav, &form.DBGrid3, &form.DBGrid4, &form.material, &form.profil});
    Show({&form.DBGrid1});
    Enable({&form.BtnAdd, &form.BtnDel}, true);
}

void Form1::N15Click() {
    Call(hooks.N15Click);
    Show({&form.DBGrid8, &form.DBGrid9, &form.DBGrid7, &form.BtnAddProduct, &form.BtnDelProduct,
          &form.Detal, &form.sostav});
    Hide({&form.DBGrid1, &form.DBGrid3, &form.DBGrid4, &form.profil, &form.material});
    Enable({&form.BtnAdd, &form.BtnDel}, false);
}

void Form1::N16Click() {
    form.BtnAddProduct.Click();
    form.Detal.Click();
    form.sostav.Click();
}

void Form1::N17Click() {
    Call(hooks.N17Click);
    Hide({&form.DBGrid3, &form.DBGrid4, &form.DBGrid7, &form.DBGrid8, &form.DBGrid9,
          &form.material, &form.profil, &form.BtnAddProduct, &form.BtnDelProduct, &form.Detal,
          &form.sostav});
    Show({&form.DBGrid1});
    Enable({&form.BtnAdd, &form.BtnDel}, true);
}

void Form1::N21Click() {
    Call(hooks.N21Click);
    Show({&form.DBGrid10});
    Hide({&form.DBGrid12, &form.DBGrid5, &form.PanelOptions, &form.PanelParams, &form.TreeView1,
          &form.StringGrid1});
    form.PanelToolbarWidth = 1250;
    form.Color = ui::WindowColor::GradientInactiveCaption;
}

void Form1::N23Click() { form.BtnAddWorker.Click(); }

void Form1::N22Click() {
    Call(hooks.N22Click);
    Show({&form.PanelOptions, &form.PanelParams, &form.TreeView1});
    Hide({&form.DBGrid10});
    form.PanelToolbarWidth = 552;
    form.Color = ui::WindowColor::DkShadow3D;
}

void Form1::N37Click() {
    Call(hooks.N37Click);
    Show({&form.DBGrid12});
    Hide({&form.DBGrid10, &form.DBGrid5, &form.PanelOptions, &form.PanelParams, &form.TreeView1,
          &form.StringGrid1});
    form.PanelToolbarWidth = 1250;
    form.Color = ui::WindowColor::GradientInactiveCaption;
}

void Form1::N38Click() { form.BtnAddWorker.Click(); }

void Form1::N39Click() {
    Call(hooks.N39Click);
    Show({&form.PanelOptions, &form.PanelParams, &form.TreeView1});
    Hide({&form.DBGrid12});
    form.PanelToolbarWidth = 552;
    form.Color = ui::WindowColor::DkShadow3D;
}

void Form1::N18Click() {
    Call(hooks.N18Click);
    Show({&form.DBGrid10, &form.DBGrid11});
    Hide({&form.StringGrid1, &form.StringGrid2, &form.DBGrid5, &form.PanelOptions,
          &form.PanelParams, &form.TreeView1});
    form.PanelToolbarWidth = 1135;
    form.Color = ui::WindowColor::GradientInactiveCaption;
}

void Form1::N26Click() { form.BtnAddWork.Click(); }

void Form1::N19Click() {
    Call(hooks.N19Click);
    Show({&form.PanelOptions, &form.PanelParams, &form.TreeView1, &form.StringGrid1,
          &form.StringGrid2});
    Hide({&form.DBGrid10, &form.DBGrid11});
    form.PanelToolbarWidth = 487;
    form.Color = ui::WindowColor::DkShadow3D;
}

void Form1::xl1Click() { Call(hooks.xl1Click); }

void Form1::N41Click() { Call(hooks.N41Click); }

void Form1::N42Click() { Call(hooks.N42Click); }

void Form1::N43Click() { Call(hooks.N43Click); }

void Form1::N45Click() { Call(hooks.N45Click); }

void Form1::N46Click() { orders::N46Click(unit); }

void Form1::N33Click() { Call(hooks.N33Click); }
void Form1::N34Click() { Call(hooks.N34Click); }
void Form1::N35Click() { Call(hooks.N35Click); }

// ---- grid events -------------------------------------------------------------------------

void Form1::DBGrid1CellClick() { Call(hooks.DBGrid1CellClick); }
void Form1::DBGrid2CellClick() { Call(hooks.DBGrid2CellClick); }
void Form1::DBGrid2TitleClick() { Hide({&form.DBGrid2}); }
void Form1::DBGrid3CellClick() { Call(hooks.DBGrid3CellClick); }
void Form1::DBGrid10DblClick() { Call(hooks.DBGrid10DblClick); }
void Form1::DBGrid15CellClick() { Call(hooks.DBGrid15CellClick); }
void Form1::DBGrid16TitleClick() { Call(hooks.DBGrid16TitleClick); }

void Form1::StringGrid1Click() { Call(hooks.StringGrid1Click); }

void Form1::StringGrid2Click() { Call(hooks.StringGrid2Click); }

} // namespace app
