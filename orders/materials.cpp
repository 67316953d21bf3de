#include "orders/materials.h"

#include <string>

#include "calc/unit1.h"
#include "store/filter.h"
#include "store/numtext.h"

namespace orders {

void N45Click(calc::Unit1& u) {
    ui::StringGrid& grid = u.form.StringGrid1;
    store::Table& lines = u.db.ClientDataSet1;
    store::Table& grades = u.db.ClientDataSet4;
    store::Table& records = u.db.ClientDataSet5;
    store::Table& materials = u.db.ClientDataSet3;

    u.form.StringGrid2.visible = false;
    grid.visible = true;
    for (size_t row = 1; row < grid.cells.size(); ++row)
        for (auto& cell : grid.cells[row]) cell.clear();

    const std::string order = lines.FieldByName("NZakaza").AsString();
    // The filter of the order lines (the open order) is borrowed to find the
    // line of each record and put back after each grade.
    const std::string linesFilter = lines.Filter();
    grades.SetFiltered(false);
    double total = 0;
    int row = 1;
    // Without any order line there is no order to sum up: the summary is just
    // the total row, not a filter error over an empty order number.
    while (!order.empty() && !grades.Eof()) {
        // A grade row without a code (a blank row left in the grid) has no
        // consumption records: it is passed over.
        if (grades.FieldByName("KodProf").IsNull()) {
            grades.Next();
            continue;
        }
        records.SetFilter("");
        records.SetFilter("NZakaza =" + order + "and KodProf =" + grades.FieldByName("KodProf").AsString());
        records.SetFiltered(true);
        records.First();
        double consumption = 0;
        while (!records.Eof()) {
            // A record that names no line or holds no consumption adds nothing.
            if (records.FieldByName("KodIzd").IsNull() || records.FieldByName("Norma").IsNull()) {
                records.Next();
                continue;
            }
            lines.SetFilter("Nzap =" + records.FieldByName("KodIzd").AsString());
            consumption += store::StrToFloat(records.FieldByName("Norma").AsString()) *
                           lines.FieldByName("KolEd").AsFloat();
            records.Next();
        }
        lines.SetFilter(linesFilter);

        if (consumption > 0) {
            materials.SetFilter("Kodmat=" + store::FilterValue(grades.FieldByName("KodMat")));
            materials.SetFiltered(true);
            grid.Cell(0, row) = std::to_string(row);
            grid.Cell(1, row) = materials.FieldByName("MatName").AsString() +
                                grades.FieldByName("Profile").AsString();
            grid.Cell(2, row) = materials.FieldByName("EdIzm").AsString();
            grid.Cell(3, row) = store::FloatToStr(consumption);
            grid.Cell(4, row) =
                store::FloatToStr(consumption * grades.FieldByName("Cena").AsCurrency());
            total += store::StrToFloat(grid.Cell(4, row));
            materials.SetFiltered(false);
            ++row;
        }
        grades.Next();
    }
    grid.Cell(3, row) = "Итого";
    grid.Cell(4, row) = store::FloatToStr(total) + "руб.";
    grades.SetFiltered(true);
}

void StringGrid1Click(calc::Unit1& u) { N45Click(u); }

void N46Click(calc::Unit1& u) {
    u.form.StringGrid1.visible = false;
    u.form.StringGrid2.visible = true;
}

} // namespace orders
