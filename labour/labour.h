#pragma once
// Labour intensity: the labour summary of the selected product (the
// operations it needs, their time norms looked up by a size measure of the
// part, and the total WorkSum), the adding and removing of operations of the
// product, and the editing view of the operation catalogue and its norms.
//
// Every handler takes the window core; errors of the store (a thickness text
// that is not a number, deleting from an empty table, a malformed filter)
// propagate to the caller, which shows them in the application's error box.
#include <string>

#include "core/unit1.h"

namespace labour {

// Size of the labour grid: one header row and 19 data rows of six columns.
inline constexpr int kGridCols = 6;
inline constexpr int kGridRows = 20;
// Text of the total row.
inline constexpr const char* kTotalText = "итого";

// Places of the toolbar buttons that share a spot.
inline constexpr int kAddPlace = 415;
inline constexpr int kDelPlace = 440;

// Heights of the operation grid without and with the norm grid below it.
inline constexpr int kOperationGridHeight = 630;
inline constexpr int kOperationGridShortHeight = 504;

// Measure X (looked up in MinR..MaxR of the norms) and quantity Q (the number
// of units the norm is multiplied by) of one operation.
struct MeasureQty {
    double X = 0;
    double Q = 0;
};

// X and Q of an operation with unit code `izm` and name `name`; a code without
// a rule keeps `previous` (the values of the operation row before it).
MeasureQty ComputeMeasure(const std::string& izm, const std::string& name,
                          const calc::CalcContext& ctx, MeasureQty previous);

// Four-decimal (currency) precision: v * 10000 rounded half to even, / 10000.
double CurrencyPrecision(double v);

// Size factor K: doubled for large round parts (SizeD >= 630) and for large
// combined and rectangular parts (SizeD >= 1000).
int SizeFactor(int productType, double sizeD);

// The norm column by sheet thickness: "1" below 1,0 mm, "2" from 1,0 mm.
const char* ThicknessColumn(double thickness);

// Filter of the time norms: MinR <= X < MaxR for operation `keyOp` (the key
// as text), numbers glued to the following "and".
std::string NormFilter(double x, const std::string& keyOp);

// The product code of the current product record (0 without one).
int64_t ProductCode(calc::Unit1& u);

// ---- handlers ------------------------------------------------------------------
// Installs the labour summary as the refresh hook of the window core.
void BindLabour(calc::Unit1& u);

void Str2del(calc::Unit1& u);            // empties the data rows of StringGrid2
void Str2Click(calc::Unit1& u);          // rebuilds the labour summary and WorkSum
void StringGrid2Click(calc::Unit1& u);   // a click on the labour grid
void AddTr(calc::Unit1& u);              // adds the selected operation to the product
void DelTr(calc::Unit1& u);              // takes the selected operation off the product

void N41Click(calc::Unit1& u);           // "Трудоемкость" -> "Редактировать"
void N42Click(calc::Unit1& u);           // "Трудоемкость" -> "Сохранить"
void N43Click(calc::Unit1& u);           // "Трудоемкость" -> "Закрыть"
void DBGrid15CellClick(calc::Unit1& u);  // shows the norms of the operation
void DBGrid16TitleClick(calc::Unit1& u); // hides the norms

} // namespace labour
