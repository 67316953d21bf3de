#pragma once
// The order materials summary in StringGrid1: for the open order, one row per
// material grade with its total consumption and cost, and a total row.

namespace calc {
struct Unit1;
}

namespace orders {

// "показать": fills the summary for the order of the current order line and
// shows it in place of the labour summary.
void N45Click(calc::Unit1& u);
// A click on the summary grid runs the same command.
void StringGrid1Click(calc::Unit1& u);
// "скрыть": hides the summary and shows the labour summary again.
void N46Click(calc::Unit1& u);

} // namespace orders
