#pragma once
// The nesting command of the "Действие" menu.
class QMenu;

namespace app {

class TForm1;

// "Раскрой заказа…": lays the pieces of every line of the open order on
// 1250 × 2500 sheets, each gauge apart, writes one DXF per sheet into
// nesting/ of the data folder and shows per gauge the sheets used and their
// utilisation beside the area the order's consumption records claim. A
// progress dialog shows the search and can stop it (nothing is written then).
void AddNestingCommand(TForm1& window, QMenu* menu);

} // namespace app
