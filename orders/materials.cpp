#include "orders/materials.h"

#include <string>

#include "core/unit1.h"
#include "store/catalogue.h"
#include "store/filter.h"
#include "store/numtext.h"
#include "store/table_state.h"

namespace orders {

double GradeConsumption(store::Catalogue& db, const std::string& order, const std::string& kodProf,
                        const std::set<double>* only) {
    store::Table& lines = db.ClientDataSet1;
    store::Table& records = db.ClientDataSet5;
    store::TableState keepLines(lines), keepRecords(records);
    double consumption = 0;
    try {
        records.SetFilter("");
        records.SetFilter("NZakaza =" + order + "and KodProf =" + kodProf);
        records.SetFiltered(true);
        records.First();
        while (!records.Eof()) {
            // A record that names no line or holds no consumption adds nothing.
            if (records.FieldByName("KodIzd").IsNull() || records.FieldByName("Norma").IsNull() ||
                (only && !only->count(records.FieldByName("KodIzd").AsFloat()))) {
                records.Next();
                continue;
            }
            // The filter of the order lines is borrowed to find the record's line.
            lines.SetFilter("Nzap =" + records.FieldByName("KodIzd").AsString());
            consumption += store::StrToFloat(records.FieldByName("Norma").AsString()) *
                           lines.FieldByName("KolEd").AsFloat();
            records.Next();
        }
    } catch (...) {
        keepLines.Restore();
        keepRecords.Restore();
        throw;
    }
    keepLines.Restore();
    keepRecords.Restore();
    return consumption;
}

std::map<std::string, double> ConsumptionByGrade(store::Catalogue& db, const std::string& order,
                                                 const std::set<double>* only) {
    store::Table& grades = db.ClientDataSet4;
    store::TableState keepGrades(grades);
    std::map<std::string, double> byGrade;
    try {
        grades.SetFiltered(false);
        for (grades.First(); !grades.Eof(); grades.Next()) {
            if (grades.FieldByName("KodProf").IsNull()) continue;
            const std::string code = grades.FieldByName("KodProf").AsString();
            if (!byGrade.count(code)) byGrade[code] = GradeConsumption(db, order, code, only);
        }
    } catch (...) {
        keepGrades.Restore();
        throw;
    }
    keepGrades.Restore();
    return byGrade;
}

void N45Click(calc::Unit1& u) {
    ui::StringGrid& grid = u.form.StringGrid1;
    store::Table& lines = u.db.ClientDataSet1;
    store::Table& grades = u.db.ClientDataSet4;
    store::Table& materials = u.db.ClientDataSet3;

    u.form.StringGrid2.visible = false;
    grid.visible = true;
    for (size_t row = 1; row < grid.cells.size(); ++row)
        for (auto& cell : grid.cells[row]) cell.clear();

    const std::string order = lines.FieldByName("NZakaza").AsString();
    const std::string linesFilter = lines.Filter();
    grades.SetFiltered(false);
    double total = 0;
    int row = 1;
    bool summed = false;
    // Without any order line there is no order to sum up: the summary is just
    // the total row, not a filter error over an empty order number.
    while (!order.empty() && !grades.Eof()) {
        // A grade row without a code (a blank row left in the grid) has no
        // consumption records: it is passed over.
        if (grades.FieldByName("KodProf").IsNull()) {
            grades.Next();
            continue;
        }
        // Grade by grade, so that a norm that is not a number stops the
        // summary with the rows before it written.
        const double consumption = GradeConsumption(u.db, order, grades.FieldByName("KodProf").AsString());
        summed = true;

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
    // The order's lines filter applied again, as after any summary: the
    // cursor goes to the order's first line.
    if (summed) lines.SetFilter(linesFilter);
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
