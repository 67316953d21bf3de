// The materials and products editing views.
#include "orders/catalogue_views.h"

#include <string>

#include "ui/tablework.h"

namespace orders {

void ShowGradesOfMaterial(calc::Unit1& u) {
    store::Table& grades = u.db.ClientDataSet4;
    const int64_t kodMat = u.db.ClientDataSet3.FieldByName("KodMat").AsInteger();
    grades.SetFilter("KodMat=" + std::to_string(kodMat));
    grades.SetFiltered(true);
}

void N11Click(calc::Unit1& u) {
    u.db.ClientDataSet4.SetFilter("");
    ShowGradesOfMaterial(u);
}

void N13Click(calc::Unit1& u) {
    profilClick(u);
    materialClick(u);
}

void N12Click(calc::Unit1& u) {
    store::Table& grades = u.db.ClientDataSet4;
    grades.SetFilter("");
    grades.SetFiltered(false);
}

void N15Click(calc::Unit1& u) {
    store::Table& products = u.db.ClientDataSet8;
    products.SetFilter("");
    products.SetFiltered(false);
}

void N17Click(calc::Unit1& u) {
    store::Table& products = u.db.ClientDataSet8;
    products.SetFilter("KodIzd=" + std::to_string(u.ctx.ProductType));
    products.SetFiltered(true);
}

void DBGrid3CellClick(calc::Unit1& u) { ShowGradesOfMaterial(u); }

void materialClick(calc::Unit1& u) { calc::SaveTable(u.db, kMaterials, "material.cds"); }
void profilClick(calc::Unit1& u) { calc::SaveTable(u.db, kGrades, "profil.cds"); }
void AddIzd(calc::Unit1& u) { calc::SaveTable(u.db, kProducts, "Izdeliya.cds"); }
void DetalClick(calc::Unit1& u) { calc::SaveTable(u.db, kParts, "Detali.cds"); }
void sostavClick(calc::Unit1& u) { calc::SaveTable(u.db, kRules, "SostavIzd.cds"); }

void IzdDel(calc::Unit1& u) {
    store::Table& products = u.db.ClientDataSet8;
    store::Table& parts = u.db.ClientDataSet9;
    store::Table& rules = u.db.ClientDataSet7;
    if (calc::RefuseEmptyDelete(u.prompt, products)) return;

    // The parts show only the rows of the current product and the rules only
    // those of the current part. Delete moves to the following row (or back
    // to the new last one) and the detail follows its master, so these loops
    // remove every visible row; each stops when its table shows none.
    const double product = products.FieldByName("KodIzd").AsFloat();
    while (!parts.IsEmpty() && parts.FieldByName("KodIzd").AsFloat() == product) {
        const double part = parts.FieldByName("KodDet").AsFloat();
        while (!rules.IsEmpty() && rules.FieldByName("KodDet").AsFloat() == part) {
            rules.Delete();
            rules.Next();
        }
        parts.Delete();
        parts.Next();
    }
    calc::SaveTable(u.db, kRules, "SostavIzd.cds");
    calc::SaveTable(u.db, kParts, "Detali.cds");

    products.Delete();
    calc::SaveTable(u.db, kProducts, "Izdeliya.cds");
}

} // namespace orders
