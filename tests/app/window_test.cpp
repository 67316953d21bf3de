// The Qt window: its frame, every control at its place, the main menu, the
// product tree, and the widgets following the models through every view mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "app/colors.h"
#include "app/controlnames.h"
#include "app/tablemodel.h"
#include "app_fixture.h"
#include "view_cases.h"

namespace app_test {
namespace {

// Each test builds its window as a local, so the window is destroyed before the data directory it
// was started on.
class WindowTest : public ::testing::Test {
protected:
    DataDir data;
};

TEST_F(WindowTest, CaptionSizeFrameAndFont) {
    StartedWindow w(data.Path());
    app::TForm1& win = *w.window;
    EXPECT_EQ(win.windowTitle(), "Ozmira");
    // Offscreen windows have no frame: the outer size is the window's own.
    EXPECT_EQ(win.frameGeometry().size(), QSize(1161, 736));
    EXPECT_EQ(win.minimumSize(), win.maximumSize()); // not resizable
    // The flags are a bit set, so each hint is tested by masking it out.
    const Qt::WindowFlags flags = win.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    const QFont font = win.font();
    // pixelSize returns -1 for a font whose size was given in points, so this also checks that the
    // size was set in pixels.
    EXPECT_EQ(font.pixelSize(), 11);
    // Three families are accepted, so the test is not tied to the fonts of one platform.
    EXPECT_TRUE(QStringList({"Tahoma", "Liberation Sans", "DejaVu Sans"}).contains(font.family()))
        << font.family().toStdString();
    EXPECT_EQ(w.window->Surface()->palette().color(QPalette::Window), app::colors::cl3DDkShadow);
}

// Positions are relative to the control's parent, as QWidget::geometry gives them. BtnList at x
// 1070 inside PanelToolbar at x 2 stands at 1072 in the form.
struct Place {
    const char* name;
    int x, y, w, h; // -1: not fixed by the layout
};

TEST_F(WindowTest, EveryControlAtItsPlace) {
    StartedWindow w(data.Path());
    // Asks for the widget of each control model first, so one that was never created is reported
    // by name even if the table below leaves it out.
    for (const app::NamedControl& c : app::AllControls(w.models()))
        EXPECT_NE(w.Get(c.name), nullptr) << c.name;

    // Some buttons share one place: BtnAdd, BtnAddOp and BtnAddProduct all stand at 415, 3. Which
    // of them can be seen is a matter of the view mode, checked further down.
    const Place places[] = {
        // laid out in the form
        {"TreeView1", 490, 0, 140, 662},   {"PaintBox1", 636, 35, 510, 249},
        {"DBGrid1", 0, 30, 488, 630},      {"DBGrid2", 630, 33, 507, 253},
        {"DBGrid3", 31, 30, 393, 339},     {"DBGrid4", 31, 375, 350, 250},
        {"DBGrid5", 636, 372, 350, 182},   {"DBGrid7", 0, 375, 489, 287},
        {"DBGrid8", 0, 30, 315, 339},      {"DBGrid9", 318, 30, 166, 339},
        {"DBGrid10", 710, 30, 430, 630},   {"DBGrid11", 494, 30, 210, 630},
        {"DBGrid12", 704, 30, 441, 600},   {"DBGrid14", 73, 304, 320, 120},
        {"DBGrid15", 0, 31, 489, 630},     {"DBGrid16", -1, 531, 489, 130},
        {"StringGrid1", 633, 352, 512, 309}, {"StringGrid2", 633, 353, 512, 309},
        {"material", 173, 259, 75, 25},    {"profil", 92, 500, -1, -1},
        {"sostav", 367, 529, -1, -1},      {"Detal", 321, 320, 51, 25},
        {"Button6", 561, 560, -1, -1},     {"Button1", 392, 536, -1, -1},
        // the three panels
        {"PanelToolbar", 2, 2, 487, 26},   {"PanelOptions", 633, 2, 518, 30},
        {"PanelParams", 633, 290, 518, 60},
        // PanelToolbar
        {"LblOrder", 5, -1, -1, -1},       {"LblTotal", 285, -1, -1, -1},
        {"BtnAdd", 415, 3, 25, 20},        {"BtnAddOp", 415, 3, 25, 20},
        {"BtnAddProduct", 415, 3, 25, 20}, {"BtnDelOp", 440, 3, 25, 20},
        {"BtnDel", 440, 3, 25, 20},        {"BtnDelProduct", 440, 3, 25, 20},
        {"DatePicker", 500, 3, 100, -1},   {"BtnAddWork", 620, 3, 25, 20},
        {"BtnDelWork", 650, 3, 25, 20},    {"BtnPayroll", 685, 3, -1, -1},
        {"BtnWorkOrder", 715, 3, -1, -1},  {"EdtFamily", 750, -1, 150, 15},
        {"BtnAddWorker", 1000, 3, 25, 20}, {"BtnDelWorker", 1030, 3, 25, 20},
        {"BtnList", 1070, 3, 25, 20},
        // PanelOptions
        {"ChkStandard", 10, -1, -1, -1},   {"LblStandard", 30, -1, 70, 25},
        {"LblArea", 110, -1, -1, 25},      {"LblNorma", 200, -1, -1, 25},
        {"ChkKeepThickness", 330, -1, -1, -1}, {"CmbThickness", 350, -1, 50, -1},
        {"CmbAngle", 420, -1, 40, -1},     {"EdtKnt", 470, -1, 45, 16},
        // PanelParams
        {"EdtD", 39, 6, -1, -1},           {"EdtD2", 39, 30, -1, -1},
        {"EdtL", 105, 6, -1, -1},          {"Edt5", 105, 35, -1, -1},
        {"EdtNn", 175, 6, -1, -1},         {"EdtNv", 175, 35, -1, -1},
        {"EdtSmY", 250, 35, -1, -1},       {"ChkFlanges", 230, 5, -1, -1},
        {"LblFlange", 250, 5, -1, -1},     {"ChkWork", 230, 35, -1, -1},
        {"LblLabour", 250, 35, -1, -1},    {"EdtProfit", 385, 3, -1, -1},
        {"EdtFot", 385, 35, -1, -1},       {"EdtOpz", 465, 3, -1, -1},
        {"EdtNds", 465, 35, -1, -1},       {"LblProfit", 320, 6, -1, -1},
        {"LblFot", 320, 35, -1, -1},       {"LblOpz", 435, 6, -1, -1},
        {"LblNds", 435, 35, -1, -1},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        QWidget* widget = w.Get(p.name);
        // ASSERT ends the test here, since the geometry of a null widget cannot be read.
        ASSERT_NE(widget, nullptr);
        const QRect g = widget->geometry();
        // The x position is compared for each row; y, width and height are skipped when the table
        // gives -1.
        EXPECT_EQ(g.x(), p.x);
        if (p.y >= 0) {
            EXPECT_EQ(g.y(), p.y);
        }
        if (p.w >= 0) {
            EXPECT_EQ(g.width(), p.w);
        }
        if (p.h >= 0) {
            EXPECT_EQ(g.height(), p.h);
        }
    }
    // Captions of the size slots stand left of their edits.
    for (auto [label, edit] : {std::pair{"LblD", "EdtD"}, {"LblL", "EdtL"}, {"LblNn", "EdtNn"},
                               {"LblD2", "EdtD2"}, {"Lbl5", "Edt5"}, {"LblNv", "EdtNv"},
                               {"LblSmY", "EdtSmY"}}) {
        // QRect::right is the last column inside the rectangle, x + width - 1. For EdtD at x 39,
        // its caption may reach column 39 at most.
        const QRect l = w.Get(label)->geometry(), e = w.Get(edit)->geometry();
        EXPECT_LE(l.right(), e.left()) << label;
        EXPECT_EQ(l.top(), e.top()) << label;
    }
}

TEST_F(WindowTest, ControlsShowTheirModels) {
    StartedWindow w(data.Path());
    ui::FormControls& f = w.models();
    auto text = [&](const char* name) { return w.Get<QLabel>(name)->text().toStdString(); };
    EXPECT_EQ(text("LblStandard"), "Стандарт");
    EXPECT_EQ(text("LblFlange"), "Фланец");
    EXPECT_EQ(text("LblLabour"), "Труд.");
    EXPECT_EQ(text("LblProfit"), "Прибыль");
    EXPECT_EQ(text("LblD"), "d");
    // Compared with the model's caption and not with a fixed text, unlike the labels above.
    EXPECT_EQ(text("LblOrder"), f.LblOrder.caption);
    auto* thickness = w.Get<QComboBox>("CmbThickness");
    // The count is asserted before items are read by index, so a short list fails here and not on
    // an empty item text.
    ASSERT_EQ(thickness->count(), 5);
    EXPECT_EQ(thickness->itemText(3), "1,2");
    EXPECT_EQ(thickness->currentText(), "0,55");
    auto* angle = w.Get<QComboBox>("CmbAngle");
    ASSERT_EQ(angle->count(), 6);
    EXPECT_EQ(angle->itemText(5), "15");
    EXPECT_FALSE(angle->isEnabled());
    EXPECT_EQ(w.Get("BtnAdd")->toolTip(), "Добавить");
    EXPECT_EQ(w.Get("BtnDelWorker")->toolTip(), "УдалитьФИО");
    EXPECT_EQ(w.Get("ChkKeepThickness")->toolTip(), "не изменять толщину");
    // This button must have no hint, unlike BtnAdd, which stands in the same place.
    EXPECT_EQ(w.Get("BtnAddProduct")->toolTip(), "");

    // The two summaries: header rows and sizes.
    auto* materials = w.Get<QTableWidget>("StringGrid1");
    auto* labour = w.Get<QTableWidget>("StringGrid2");
    // horizontalHeaderItem returns null for a column that does not exist, and its result is used
    // unchecked below, so the count has to be right first. The same goes for the labour grid.
    ASSERT_EQ(materials->columnCount(), 5);
    EXPECT_EQ(materials->rowCount(), 49);
    EXPECT_EQ(materials->horizontalHeaderItem(1)->text(), "Материал");
    // The widths add up to 457 pixels, which fits the grid's 512.
    const int widths1[] = {46, 138, 64, 74, 135};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(materials->columnWidth(c), widths1[c]);
    ASSERT_EQ(labour->columnCount(), 6);
    EXPECT_EQ(labour->rowCount(), 19);
    EXPECT_EQ(labour->horizontalHeaderItem(5)->text(), "Всего");
    // These add up to 483, again within 512.
    const int widths2[] = {36, 114, 176, 38, 54, 65};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(labour->columnWidth(c), widths2[c]);
    EXPECT_EQ(labour->rowHeight(0), 21);
    EXPECT_TRUE(labour->font().italic());
    // StringGrid2 lies above StringGrid1.
    const QObjectList& order = w.window->Surface()->children();
    // Qt paints later siblings over earlier ones, so the higher index is the one on top. The order
    // matters because the two grids nearly coincide, at y 352 and 353, and both are visible at the
    // start.
    EXPECT_GT(order.indexOf(labour), order.indexOf(materials));
}

TEST_F(WindowTest, DataGridColumns) {
    StartedWindow w(data.Path());
    struct Column {
        const char* grid;
        int column;
        const char* title;
        int width; // 0: by the field
    };
    // Rows pick out single columns, so gaps in the numbers mean that a column is not checked, not
    // that it is absent.
    const Column columns[] = {
        {"DBGrid1", 0, "№", 35},        {"DBGrid1", 1, "IzdName", 0},   {"DBGrid1", 2, "Ед.изм", 0},
        {"DBGrid1", 3, "Мат1ед.", 60},  {"DBGrid1", 4, "Работа", 60},   {"DBGrid1", 5, "Стоимость", 0},
        {"DBGrid1", 6, "кол", 30},      {"DBGrid2", 0, "№заказа", 70},  {"DBGrid2", 1, "Фирма", 250},
        {"DBGrid2", 2, "Дата", 70},     {"DBGrid3", 1, "MatName", 0},   {"DBGrid9", 1, "NameDet", 0},
        {"DBGrid10", 0, "Т/номер", 50}, {"DBGrid10", 3, "Отчество", 140},
        {"DBGrid11", 0, "Т/номер", 48}, {"DBGrid11", 1, "№изд", 50},    {"DBGrid11", 2, "кол", 48},
        {"DBGrid11", 3, "дата", 0},     {"DBGrid16", 0, "MinR", 0},     {"DBGrid16", 3, "2", 0},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(std::string(c.grid) + " " + c.title);
        auto* grid = w.Get<QTableView>(c.grid);
        ASSERT_NE(grid, nullptr);
        // The title is read from the model, which is where the view gets the text it paints.
        EXPECT_EQ(grid->model()->headerData(c.column, Qt::Horizontal).toString().toStdString(), c.title);
        if (c.width) {
            EXPECT_EQ(grid->columnWidth(c.column), c.width);
        }
        // A title is never cut off by its column.
        const QFontMetrics fm(grid->horizontalHeader()->font());
        // For a row with width 0 this is the one check on the width. It measures with the header's
        // own font, since that is the font the title is drawn in.
        EXPECT_GE(grid->columnWidth(c.column), fm.horizontalAdvance(c.title)) << c.title;
    }
    // Hidden columns are not shown.
    const std::pair<const char*, int> counts[] = {{"DBGrid1", 7}, {"DBGrid2", 3}, {"DBGrid3", 4},
                                                  {"DBGrid9", 2}, {"DBGrid10", 4}, {"DBGrid11", 4},
                                                  {"DBGrid16", 4}, {"DBGrid12", 5}};
    // The model is asked and not the view, so a hidden column must be missing from the model
    // itself. Column numbers in the table above therefore count the shown columns.
    for (auto [grid, count] : counts) EXPECT_EQ(w.Get<QTableView>(grid)->model()->columnCount(), count) << grid;
    // Masking leaves just the editable bit, and comparing with empty flags says that this cell
    // cannot be edited in place.
    EXPECT_EQ(w.window->GridModel("DBGrid1")->flags(w.window->GridModel("DBGrid1")->index(0, 0)) &
                  Qt::ItemIsEditable,
              Qt::ItemFlags());
}

TEST_F(WindowTest, ProductTree) {
    StartedWindow w(data.Path());
    auto* tree = w.Get<QTreeWidget>("TreeView1");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(tree->palette().color(QPalette::Base), app::colors::clScrollBar);
    EXPECT_EQ(tree->palette().color(QPalette::Text), app::colors::clNavy);
    // Every node in pre-order, under its parent.
    std::vector<QTreeWidgetItem*> items;
    // A std::function and not a plain lambda with auto, because the walk has to call itself by
    // name. The item is pushed before its children, which gives pre-order.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        items.push_back(item);
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
    // The loop below uses node indexes as positions in items, so a wrong count must stop the test
    // here.
    ASSERT_EQ(items.size(), 49u);
    for (const store::TreeNode& n : store::ProductTree()) {
        // A node's index is its position in pre-order, so it leads straight to its item. The same
        // number is kept under UserRole, which ties an item back to its node.
        QTreeWidgetItem* item = items[static_cast<size_t>(n.index)];
        EXPECT_EQ(item->text(0).toStdString(), n.caption);
        EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), n.index);
        // A negative parent marks a top-level node, which has no parent item to compare.
        if (n.parent >= 0) {
            EXPECT_EQ(item->parent(), items[static_cast<size_t>(n.parent)]);
        }
    }
    // The keyboard focus entering the tree chooses no product.
    tree->setFocus(Qt::TabFocusReason);
    StartedWindow::Settle();
    // Still product 1 and no prompt: a focus change that makes some item current must not count as
    // a choice.
    EXPECT_EQ(w.core().unit.ctx.ProductType, 1);
    EXPECT_TRUE(w.prompt.shown.empty());
    // Selecting a node runs the product selection (the main size is asked once).
    w.prompt.Answer("200");
    // The answer was queued beforehand because the selection asks for the size while this call is
    // still running; the results are checked right after it, with no Settle in between.
    tree->setCurrentItem(items[2]);
    EXPECT_EQ(w.core().unit.ctx.ProductType, 2);
    EXPECT_EQ(w.core().unit.ctx.SizeD, 200);
    EXPECT_EQ(w.prompt.Texts("input"), std::vector<std::string>{"Введите размер"});
    EXPECT_EQ(w.Get<QLineEdit>("EdtD")->text(), "200");
    // The keyboard moves the selection on.
    QTest::keyClick(tree, Qt::Key_Down);
    // The row below item 2 is item 3, since the walk numbered the rows from top to bottom.
    EXPECT_EQ(w.core().unit.ctx.ProductType, 3);
    // Still one question in all: the size 200 is already known when the second product is chosen.
    EXPECT_EQ(w.prompt.Texts("input").size(), 1u);
}

// ---- the main menu ----------------------------------------------------------------------------

std::vector<std::string> MenuLines(const QList<QAction*>& actions, int depth) {
    // A submenu's lines follow directly after its own line, two spaces deeper. N3 at depth 1
    // starts with two spaces and its child N8 with four, so the indentation alone shows the
    // nesting.
    std::vector<std::string> out;
    for (QAction* a : actions) {
        // A separator is written as "-" whatever its text is, so its line does not depend on the
        // action's caption.
        std::string line = std::string(depth * 2, ' ') + a->objectName().toStdString() + " \"" +
                           (a->isSeparator() ? std::string("-") : a->text().toStdString()) + "\"";
        if (!a->isEnabled()) line += " disabled";
        if (a->isSeparator()) line += " separator";
        out.push_back(line);
        if (a->menu()) {
            auto sub = MenuLines(a->menu()->actions(), depth + 1);
            out.insert(out.end(), sub.begin(), sub.end());
        }
    }
    return out;
}

TEST_F(WindowTest, MenuCaptionsExact) {
    StartedWindow w(data.Path());
    // Widget returns a general pointer; qobject_cast gives null if the object is not a menu bar,
    // and the next line catches that.
    auto* bar = qobject_cast<QMenuBar*>(w.window->Widget("MainMenu1"));
    ASSERT_NE(bar, nullptr);
    // Compared character by character, including the three spaces that end N3 and the two inside
    // xl1. N36 is disabled while the items under it are not: a disabled submenu does not pass its
    // state to its actions.
    const std::vector<std::string> expected = {
        "N1 \"Файл\"",
        "  N3 \"Открыть заказ   \"",
        "    N8 \"Новый\"",
        "    Cl \"Существующий\"",
        "    N10 \"Все заказы\"",
        "    N31 \"Скрыть\"",
        "    NTakeoffSeparator \"-\" separator",
        "    NTakeoffImport \"Импорт спецификации…\"",
        "    NTakeoffExport \"Экспорт спецификации…\"",
        "N2 \"Правка\"",
        "  N5 \"Добаить\"",
        "  N6 \"Удалить\"",
        "N7 \"Вид\"",
        "  N9 \"материал\"",
        "    N11 \"добавить\"",
        "    N13 \"сохранить\"",
        "    N12 \"скрыть\"",
        "  N25 \"-\" separator",
        "  N24 \"-\" separator",
        "  N14 \"изделие\"",
        "    N15 \"добавить\"",
        "    N16 \"сохранить\"",
        "    N17 \"скрыть\"",
        "  N20 \"Список Рабочих   \"",
        "    N21 \"Редактировать\"",
        "    N23 \"Сохранить\"",
        "    N22 \"Сохранить и закрыть\"",
        "  N36 \"Список ИТР\" disabled",
        "    N37 \"Редактировать\"",
        "    N38 \"Сохранить\"",
        "    N39 \"Сохранить и закрыть\"",
        "  N4 \"Зарплата\"",
        "    N18 \"Начислить\"",
        "    N26 \"Сохранить\"",
        "    N19 \"Сохранить и закрыть\"",
        "    xl1 \"Сохранить в  xl\"",
        "  N40 \"Трудоемкость\"",
        "    N41 \"Редактировать\"",
        "    N42 \"Сохранить\"",
        "    N43 \"Закрыть\"",
        "  N44 \"Итого материалов\"",
        "    N45 \"показать\"",
        "    N46 \"скрыть\"",
        "N32 \"Действие\"",
        "  N33 \"Ком.предложение\"",
        "  N34 \"Счет\"",
        "  N35 \"Отпуск товара\"",
        "  NPatternsSep \"-\" separator",
        "  NPatternsPart \"Выкройки изделия…\"",
        "  NPatternsOrder \"Выкройки заказа…\"",
        "  NNestOrder \"Раскрой заказа…\"",
        "N27 \"Справка\"",
        "  N28 \"?\"",
        "  N30 \"-\" separator",
        "  N29 \"о программе\"",
    };
    EXPECT_EQ(MenuLines(bar->actions(), 0), expected);
}

// Whether the button shares its place with a visible, enabled one while it is
// disabled itself: then the enabled one is what the user sees.
bool Covered(ui::FormControls& f, const std::string& name) {
    // The groups follow the shared places in the layout: the first is the three buttons at x 415,
    // the second the three at x 440. A button moved to or from these places has to be changed here
    // too.
    const std::vector<std::vector<std::string>> groups = {
        {"BtnAdd", "BtnAddOp", "BtnAddProduct"}, {"BtnDelOp", "BtnDel", "BtnDelProduct"}};
    for (const auto& group : groups) {
        if (!Contains(group, name)) continue;
        // An enabled button is never treated as covered. After N41, BtnAdd is disabled while
        // BtnAddOp is visible and enabled, so BtnAdd counts as covered although its model's
        // visible flag was not touched.
        if (app::ControlByName(f, name)->enabled) return false;
        for (const std::string& other : group) {
            const ui::Control* c = app::ControlByName(f, other);
            // The other button must be both visible and enabled. If none in the group is, the
            // disabled button is not covered and its own visible flag decides.
            if (other != name && c->visible && c->enabled) return true;
        }
    }
    return false;
}

// Checks the rule the window has to keep after every command: widgets agree with the models,
// whatever the mode. The two exceptions are covered buttons and a toolbar that is cut to the room
// it has.
void ExpectWidgetsMirrorModels(StartedWindow& w) {
    ui::FormControls& f = w.models();
    for (const app::NamedControl& c : app::AllControls(f)) {
        SCOPED_TRACE(c.name);
        QWidget* widget = w.Get(c.name);
        // ASSERT leaves this helper and not the test that called it, so the caller goes on after a
        // failure here.
        ASSERT_NE(widget, nullptr);
        // isHidden reports the widget's own flag, not that of its parent. A control inside a
        // hidden PanelOptions still has to match its own model, which isVisible would report as
        // false.
        EXPECT_EQ(widget->isHidden(), !c.control->visible || Covered(f, c.name));
        EXPECT_EQ(widget->isEnabled(), c.control->enabled);
    }
    EXPECT_EQ(w.window->Surface()->palette().color(QPalette::Window), app::colors::WindowColor(f.Color));
    QWidget* toolbar = w.Get("PanelToolbar");
    // With the tree shown at x 490, the toolbar at x 2 may be 487 wide at most, which puts its
    // last column at 488. N22 asks for 552 in the model, and the widget must still be 487.
    if (f.TreeView1.visible) {
        // The toolbar ends before the tree.
        EXPECT_EQ(toolbar->width(), std::min(f.PanelToolbarWidth, 487));
        EXPECT_LT(toolbar->geometry().right(), w.Get("TreeView1")->x());
    } else if (f.PanelToolbarWidth <= 1135) {
        // N18's 1135 still fits: from x 2 it ends at 1137, within the window's 1161. N21's 1250
        // does not and goes to the next branch.
        EXPECT_EQ(toolbar->width(), f.PanelToolbarWidth);
    } else {
        // Wider than the window: it ends at the window's edge, past its last control.
        EXPECT_LE(toolbar->geometry().right(), w.window->width());
        // The +1 turns the last column of BtnList into a width: at x 1070 and 25 wide its last
        // column is 1094, so the toolbar must be at least 1095 wide to show it whole.
        EXPECT_GE(toolbar->width(), w.Get("BtnList")->geometry().right() + 1);
    }
}

// Takes the same rows as ViewMode, but drives them through the window so that the widgets are
// checked as well as the models.
class WindowViewMode : public ::testing::TestWithParam<ViewCase> {
protected:
    DataDir data;
};

TEST_P(WindowViewMode, MenuCommandSwitchesTheWidgets) {
    const ViewCase& vc = GetParam();
    StartedWindow w(data.Path());
    // Checked before the command too, so a mismatch already there at the start is not blamed on
    // the command.
    ExpectWidgetsMirrorModels(w);
    // Run the command as the user does: its menu item, or its own event.
    if (vc.isMenuItem) {
        // The item is looked up by the row's command, so that string has to equal the action's
        // object name.
        QAction* item = MenuItem(w.window->menuBar(), vc.command);
        ASSERT_NE(item, nullptr) << vc.command;
        item->trigger();
    } else {
        w.window->Run([&] { (w.core().*vc.run)(); });
    }
    StartedWindow::Settle();
    // Reads the models, to make sure the command took effect at all; without it, an item that did
    // nothing would still pass the mirror check below.
    for (const std::string& name : vc.shows) EXPECT_TRUE(app::ControlByName(w.models(), name)->visible) << name;
    for (const std::string& name : vc.hides) EXPECT_FALSE(app::ControlByName(w.models(), name)->visible) << name;
    ExpectWidgetsMirrorModels(w);
}

INSTANTIATE_TEST_SUITE_P(Commands, WindowViewMode, ::testing::ValuesIn(ViewCases()),
                         [](const auto& info) { return std::string(info.param.command); });

TEST_F(WindowTest, ViewModesInSequenceKeepWidgetsInStep) {
    StartedWindow w(data.Path());
    // The modes overlap: N41 and N11 are opened while N18 is still in force, and N19, N43 and N12
    // close them later. That leads through combined states which a single command from the start
    // does not reach.
    for (const char* item : {"N21", "N22", "N18", "N41", "N11", "N45", "N19", "N43", "N15", "Cl",
                             "N17", "N46", "N31", "N12"}) {
        SCOPED_TRACE(item);
        QAction* action = MenuItem(w.window->menuBar(), item);
        ASSERT_NE(action, nullptr);
        action->trigger();
        StartedWindow::Settle();
        // Checked after each step on the same window, so a widget that falls out of step is
        // reported under the command that caused it.
        ExpectWidgetsMirrorModels(w);
    }
}

TEST_F(WindowTest, TitleClickOnTheOrdersGridHidesIt) {
    StartedWindow w(data.Path());
    // The orders grid is hidden at the start, so it has to be opened before a click can hide it.
    MenuItem(w.window->menuBar(), "Cl")->trigger();
    auto* orders = w.Get<QTableView>("DBGrid2");
    EXPECT_FALSE(orders->isHidden());
    // Emits the header's signal directly, without a mouse event. The checks follow with no Settle,
    // so model and widget must both be updated before the signal returns.
    emit orders->horizontalHeader()->sectionClicked(1);
    EXPECT_FALSE(w.models().DBGrid2.visible);
    EXPECT_TRUE(orders->isHidden());
}

TEST_F(WindowTest, ClickOnTheMaterialsSummaryShowsIt) {
    StartedWindow w(data.Path());
    auto* materials = w.Get<QTableWidget>("StringGrid1");
    int fills = 0;
    // Keeps a copy of the handler set at start-up, because it does the view switching itself. The
    // replacement must call the copy: calling through the hook would run the replacement again
    // without end.
    auto summary = w.core().hooks.StringGrid1Click;
    w.core().hooks.StringGrid1Click = [&] { ++fills; summary(); };
    emit materials->cellClicked(0, 0);
    EXPECT_EQ(fills, 1);
    // StringGrid1 is visible from the start, so it is the hiding of StringGrid2 on the next line
    // that proves the switch.
    EXPECT_FALSE(w.Get("StringGrid1")->isHidden());
    EXPECT_TRUE(w.Get("StringGrid2")->isHidden());
    int labour = 0;
    // Replaced and not wrapped, as just the number of calls is of interest here.
    w.core().hooks.StringGrid2Click = [&] { ++labour; };
    // The click above hid StringGrid2, so N46 brings it back before it is clicked.
    MenuItem(w.window->menuBar(), "N46")->trigger();
    emit w.Get<QTableWidget>("StringGrid2")->cellClicked(1, 1);
    EXPECT_EQ(labour, 1);
}

} // namespace
} // namespace app_test
