#pragma once
// The order materials summary in StringGrid1: for the open order, one row per
// material grade with its total consumption and cost, and a total row.
#include <map>
#include <set>
#include <string>

namespace calc {
struct Unit1;
}
namespace store {
class Catalogue;
}

namespace orders {

// Consumption of order `order` (its number as text) in grade `kodProf`: the
// norm of each of the order's records of the grade times the quantity
// (KolEd) of the line it names, over the lines `only` names (NZap; every line
// when null). Records that name no line or hold no norm add nothing; a norm
// that is not a number raises store::ConversionError. The order lines
// (db.ClientDataSet1) must be filtered, as an open order's are. The tables
// are left as they were.
double GradeConsumption(store::Catalogue& db, const std::string& order, const std::string& kodProf,
                        const std::set<double>* only = nullptr);

// GradeConsumption of every grade code (KodProf) of the grades table, for
// the materials summary and the order's nesting alike.
std::map<std::string, double> ConsumptionByGrade(store::Catalogue& db, const std::string& order,
                                                 const std::set<double>* only = nullptr);

// "показать": fills the summary for the order of the current order line and
// shows it in place of the labour summary.
void N45Click(calc::Unit1& u);
// A click on the summary grid runs the same command.
void StringGrid1Click(calc::Unit1& u);
// "скрыть": hides the summary and shows the labour summary again.
void N46Click(calc::Unit1& u);

} // namespace orders
