// Operations of a product (adding and taking off) and the editing view of the
// operation catalogue with its time norms.
#include <string>

#include "labour/labour.h"
#include "store/catalogue.h"
#include "store/numtext.h"

namespace labour {

namespace {

constexpr int kProductOps = store::TableId::ProductOperations;
constexpr int kOperations = store::TableId::Operations;
constexpr int kNorms = store::TableId::Norms;

// The three tables of this subsystem, each merged and written to its file.
void SaveLabourTables(calc::Unit1& u) {
    u.db.Save(kOperations, "operacion.cds");
    u.db.Save(kNorms, "timeOp.cds");
    u.db.Save(kProductOps, "tproc.cds");
}

// Steps shared by adding and taking off: the highest key of the product
// operations over the whole table, then the table filtered to the record of
// the product with the operation selected in the operation grid. Returns the
// key a new record would get: the last key in key order plus one, a key below
// 1 (or an empty table) counting as 0.
double FindProductOperation(calc::Unit1& u, int64_t productCode) {
    store::Table& productOps = u.db.ClientDataSet14;
    productOps.SetFiltered(false);
    productOps.Last();
    const double newKey = store::NextKey(productOps.FieldByName("Key").AsFloat());

    const std::string keyOp = u.db.ClientDataSet15.FieldByName("KeyOp").AsString();
    productOps.SetFilter("");
    productOps.SetFilter("KeyIzd=" + std::to_string(productCode) + "and KeyOp" + "=" + keyOp);
    productOps.SetFiltered(true);
    productOps.First();
    return newKey;
}

} // namespace

void AddTr(calc::Unit1& u) {
    store::Table& productOps = u.db.ClientDataSet14;
    const int64_t code = ProductCode(u);
    const double newKey = FindProductOperation(u, code);

    if (productOps.FieldByName("Key").AsFloat() < 1) {
        const double keyOp = u.db.ClientDataSet15.FieldByName("KeyOp").AsFloat();
        productOps.Insert();
        productOps.FieldByName("Key").SetAsFloat(newKey);
        productOps.FieldByName("KeyOp").SetAsFloat(keyOp);
        productOps.FieldByName("Kol").SetAsInteger(1);
        productOps.FieldByName("KeyIzd").SetAsInteger(code);
    } else {
        productOps.Edit();
        store::Field kol = productOps.FieldByName("Kol");
        kol.SetAsFloat(kol.AsFloat() + 1);
    }

    SaveLabourTables(u);
    Str2Click(u);
}

void DelTr(calc::Unit1& u) {
    store::Table& productOps = u.db.ClientDataSet14;
    FindProductOperation(u, ProductCode(u)); // the new key is not needed here

    if (productOps.FieldByName("Kol").AsFloat() < 2) {
        // On a product without the operation this is the engine's
        // empty-table error: nothing is saved and the summary stays.
        productOps.Delete();
    } else {
        productOps.Edit();
        store::Field kol = productOps.FieldByName("Kol");
        kol.SetAsFloat(kol.AsFloat() - 1);
    }

    SaveLabourTables(u);
    Str2Click(u);
}

void N41Click(calc::Unit1& u) {
    ui::FormControls& f = u.form;
    f.DBGrid15.visible = true;
    f.BtnAdd.enabled = false;
    f.BtnDel.enabled = false;
    f.BtnAddOp.enabled = true;
    f.BtnDelOp.enabled = true;
    f.BtnAddOp.visible = true;
}

void N42Click(calc::Unit1& u) { SaveLabourTables(u); }

void N43Click(calc::Unit1& u) {
    ui::FormControls& f = u.form;
    f.DBGrid15.visible = false;
    f.DBGrid16.visible = false;
    f.BtnDelOp.enabled = false;
    f.BtnAddOp.enabled = false;
    f.BtnAdd.enabled = true;
    f.BtnDel.enabled = true;
}

void DBGrid15CellClick(calc::Unit1& u) {
    u.form.DBGrid15Height = kOperationGridShortHeight;
    u.form.DBGrid16.visible = true;
}

void DBGrid16TitleClick(calc::Unit1& u) {
    u.form.DBGrid15Height = kOperationGridHeight;
    u.form.DBGrid16.visible = false;
}

} // namespace labour
