// The main window's menu bar.
#include "app/tform1.h"
#include "app/tform1_parts.h"
#include "app/nesting_menu.h"
#include "app/patterns_menu.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "app/binder.h"
#include "app/colors.h"
#include "app/controlnames.h"
#include "app/guard.h"
#include "app/qtprompter.h"
#include "app/tablemodel.h"
#include "app/takeoff_wiring.h"
#include "app/widgets.h"

namespace app {

void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    Form1& core = *core_;
    auto submenu = [this](auto* parent, const char* name, const char* caption) {
        QMenu* m = parent->addMenu(QString::fromUtf8(caption));
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        connect(m, &QMenu::aboutToHide, this, [this] { UserRepaint(); });
        menus_.push_back(m);
        return m;
    };
    auto item = [this, &core](QMenu* menu, const char* name, const char* caption,
                              void (Form1::*handler)()) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        if (handler)
            connect(a, &QAction::triggered, this, [this, &core, handler] { Run([&core, handler] { (core.*handler)(); }); });
        return a;
    };
    // A "-" caption is a separator line; giving the action that text would
    // make some styles draw it as a section title instead.
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(name);
    };

    QMenu* file = submenu(bar, "N1", "Файл");
    QMenu* open = submenu(file, "N3", "Открыть заказ   ");
    item(open, "N8", "Новый", &Form1::N8Click);
    item(open, "Cl", "Существующий", &Form1::ClClick);
    item(open, "N10", "Все заказы", &Form1::N10Click);
    item(open, "N31", "Скрыть", &Form1::N31Click);
    AddTakeoffCommands(*this, open);

    QMenu* edit = submenu(bar, "N2", "Правка");
    item(edit, "N5", "Добаить", &Form1::N5Click);
    item(edit, "N6", "Удалить", &Form1::N6Click);

    QMenu* view = submenu(bar, "N7", "Вид");
    QMenu* material = submenu(view, "N9", "материал");
    item(material, "N11", "добавить", &Form1::N11Click);
    item(material, "N13", "сохранить", &Form1::N13Click);
    item(material, "N12", "скрыть", &Form1::N12Click);
    separator(view, "N25");
    separator(view, "N24");
    QMenu* product = submenu(view, "N14", "изделие");
    item(product, "N15", "добавить", &Form1::N15Click);
    item(product, "N16", "сохранить", &Form1::N16Click);
    item(product, "N17", "скрыть", &Form1::N17Click);
    QMenu* workers = submenu(view, "N20", "Список Рабочих   ");
    item(workers, "N21", "Редактировать", &Form1::N21Click);
    item(workers, "N23", "Сохранить", &Form1::N23Click);
    item(workers, "N22", "Сохранить и закрыть", &Form1::N22Click);
    QMenu* staff = submenu(view, "N36", "Список ИТР");
    item(staff, "N37", "Редактировать", &Form1::N37Click);
    item(staff, "N38", "Сохранить", &Form1::N38Click);
    item(staff, "N39", "Сохранить и закрыть", &Form1::N39Click);
    staff->menuAction()->setEnabled(false);
    QMenu* payroll = submenu(view, "N4", "Зарплата");
    item(payroll, "N18", "Начислить", &Form1::N18Click);
    item(payroll, "N26", "Сохранить", &Form1::N26Click);
    item(payroll, "N19", "Сохранить и закрыть", &Form1::N19Click);
    item(payroll, "xl1", "Сохранить в  xl", &Form1::xl1Click);
    QMenu* labour = submenu(view, "N40", "Трудоемкость");
    item(labour, "N41", "Редактировать", &Form1::N41Click);
    item(labour, "N42", "Сохранить", &Form1::N42Click);
    item(labour, "N43", "Закрыть", &Form1::N43Click);
    QMenu* totals = submenu(view, "N44", "Итого материалов");
    item(totals, "N45", "показать", &Form1::N45Click);
    item(totals, "N46", "скрыть", &Form1::N46Click);

    QMenu* action = submenu(bar, "N32", "Действие");
    item(action, "N33", "Ком.предложение", &Form1::N33Click);
    item(action, "N34", "Счет", &Form1::N34Click);
    item(action, "N35", "Отпуск товара", &Form1::N35Click);
    AddPatternCommands(*this, action);
    AddNestingCommand(*this, action);

    QMenu* help = submenu(bar, "N27", "Справка");
    item(help, "N28", "?", nullptr);
    separator(help, "N30");
    item(help, "N29", "о программе", nullptr);
}

} // namespace app
