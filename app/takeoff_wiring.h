#pragma once
// The takeoff commands of the order menu: "Импорт спецификации…" (a takeoff
// file added to the open order, with a progress bar) and "Экспорт
// спецификации…" (the open order written as a takeoff file).
class QMenu;

namespace app {

class TForm1;

void AddTakeoffCommands(TForm1& window, QMenu* orderMenu);

} // namespace app
