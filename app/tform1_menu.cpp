// The main window's menu bar.
#include "app/tform1.h"

#include <map>
#include <string>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/nesting_menu.h"
#include "app/patterns_menu.h"
#include "app/takeoff_wiring.h"

namespace app {

namespace {

enum class Entry { Submenu, Item, Separator };

struct MenuEntry {
    Entry kind;
    const char* parent; // object name of the menu it is in; nullptr: the menu bar
    const char* name;   // object name
    const char* caption;
    void (Form1::*handler)(); // nullptr for an item that does nothing
};

// The menu bar, menu by menu in the order shown.
const MenuEntry kMenu[] = {
    {Entry::Submenu, nullptr, "N1", "Файл", nullptr},
    {Entry::Submenu, "N1", "N3", "Открыть заказ   ", nullptr},
    {Entry::Item, "N3", "N8", "Новый", &Form1::N8Click},
    {Entry::Item, "N3", "Cl", "Существующий", &Form1::ClClick},
    {Entry::Item, "N3", "N10", "Все заказы", &Form1::N10Click},
    {Entry::Item, "N3", "N31", "Скрыть", &Form1::N31Click},

    {Entry::Submenu, nullptr, "N2", "Правка", nullptr},
    {Entry::Item, "N2", "N5", "Добаить", &Form1::N5Click},
    {Entry::Item, "N2", "N6", "Удалить", &Form1::N6Click},

    {Entry::Submenu, nullptr, "N7", "Вид", nullptr},
    {Entry::Submenu, "N7", "N9", "материал", nullptr},
    {Entry::Item, "N9", "N11", "добавить", &Form1::N11Click},
    {Entry::Item, "N9", "N13", "сохранить", &Form1::N13Click},
    {Entry::Item, "N9", "N12", "скрыть", &Form1::N12Click},
    {Entry::Separator, "N7", "N25", "-", nullptr},
    {Entry::Separator, "N7", "N24", "-", nullptr},
    {Entry::Submenu, "N7", "N14", "изделие", nullptr},
    {Entry::Item, "N14", "N15", "добавить", &Form1::N15Click},
    {Entry::Item, "N14", "N16", "сохранить", &Form1::N16Click},
    {Entry::Item, "N14", "N17", "скрыть", &Form1::N17Click},
    {Entry::Submenu, "N7", "N20", "Список Рабочих   ", nullptr},
    {Entry::Item, "N20", "N21", "Редактировать", &Form1::N21Click},
    {Entry::Item, "N20", "N23", "Сохранить", &Form1::N23Click},
    {Entry::Item, "N20", "N22", "Сохранить и закрыть", &Form1::N22Click},
    {Entry::Submenu, "N7", "N36", "Список ИТР", nullptr},
    {Entry::Item, "N36", "N37", "Редактировать", &Form1::N37Click},
    {Entry::Item, "N36", "N38", "Сохранить", &Form1::N38Click},
    {Entry::Item, "N36", "N39", "Сохранить и закрыть", &Form1::N39Click},
    {Entry::Submenu, "N7", "N4", "Зарплата", nullptr},
    {Entry::Item, "N4", "N18", "Начислить", &Form1::N18Click},
    {Entry::Item, "N4", "N26", "Сохранить", &Form1::N26Click},
    {Entry::Item, "N4", "N19", "Сохранить и закрыть", &Form1::N19Click},
    {Entry::Item, "N4", "xl1", "Сохранить в  xl", &Form1::xl1Click},
    {Entry::Submenu, "N7", "N40", "Трудоемкость", nullptr},
    {Entry::Item, "N40", "N41", "Редактировать", &Form1::N41Click},
    {Entry::Item, "N40", "N42", "Сохранить", &Form1::N42Click},
    {Entry::Item, "N40", "N43", "Закрыть", &Form1::N43Click},
    {Entry::Submenu, "N7", "N44", "Итого материалов", nullptr},
    {Entry::Item, "N44", "N45", "показать", &Form1::N45Click},
    {Entry::Item, "N44", "N46", "скрыть", &Form1::N46Click},

    {Entry::Submenu, nullptr, "N32", "Действие", nullptr},
    {Entry::Item, "N32", "N33", "Ком.предложение", &Form1::N33Click},
    {Entry::Item, "N32", "N34", "Счет", &Form1::N34Click},
    {Entry::Item, "N32", "N35", "Отпуск товара", &Form1::N35Click},

    {Entry::Submenu, nullptr, "N27", "Справка", nullptr},
    {Entry::Item, "N27", "N28", "?", nullptr},
    {Entry::Separator, "N27", "N30", "-", nullptr},
    {Entry::Item, "N27", "N29", "о программе", nullptr},
};

} // namespace

void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    Form1& core = *core_;
    std::map<std::string, QMenu*> byName;
    for (const MenuEntry& e : kMenu) {
        QMenu* parent = e.parent ? byName.at(e.parent) : nullptr;
        switch (e.kind) {
        case Entry::Submenu: {
            QMenu* m = parent ? parent->addMenu(QString::fromUtf8(e.caption))
                              : bar->addMenu(QString::fromUtf8(e.caption));
            m->setObjectName(e.name);
            m->menuAction()->setObjectName(e.name);
            connect(m, &QMenu::aboutToHide, this, [this] { UserRepaint(); });
            menus_.push_back(m);
            byName[e.name] = m;
            break;
        }
        case Entry::Item: {
            QAction* a = parent->addAction(QString::fromUtf8(e.caption));
            a->setObjectName(e.name);
            if (auto handler = e.handler)
                connect(a, &QAction::triggered, this,
                        [this, &core, handler] { Run([&core, handler] { (core.*handler)(); }); });
            break;
        }
        case Entry::Separator:
            // A separator line; giving the action the "-" text would make
            // some styles draw it as a section title instead.
            parent->addSeparator()->setObjectName(e.name);
            break;
        }
    }
    // The list of engineering staff is not in use.
    byName.at("N36")->menuAction()->setEnabled(false);
    // Commands beyond the classic menu, after the items of their menus.
    AddTakeoffCommands(*this, byName.at("N3"));
    AddPatternCommands(*this, byName.at("N32"));
    AddNestingCommand(*this, byName.at("N32"));
}

} // namespace app
