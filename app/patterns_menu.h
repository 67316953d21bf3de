#pragma once
// The pattern commands of the "Действие" menu.
class QMenu;

namespace app {

class TForm1;

// "Выкройки изделия…": the patterns of the part on screen, into a DXF, SVG
// or PDF file chosen in the file dialog (patterns/ of the data folder by
// default). "Выкройки заказа…": one DXF per line of the open order into a
// folder, patterns/ of the data folder by default.
void AddPatternCommands(TForm1& window, QMenu* menu);

} // namespace app
