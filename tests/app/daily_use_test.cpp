// A working day at the window: one message per mistake, an item added as
// soon as its inputs are right again, the demo nodes kept out of orders, and
// the thickness checked when the user is done typing it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/tablemodel.h"
#include "app/widgets.h"
#include "app_fixture.h"
#include "orders/add.h"

namespace app_test {
namespace {

// The user picks a node of the catalogue tree.
void SelectNode(StartedWindow& w, int node) {
    auto* tree = w.Get<QTreeWidget>("TreeView1");
    // Each tree item keeps its node number under Qt::UserRole in column 0. A number that is not in
    // the tree leaves the selection as it was and reports nothing here.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == node) {
            // Qt signals a change only when the current item differs, so picking the node that is
            // already current triggers nothing.
            tree->setCurrentItem(*it);
            break;
        }
    }
    StartedWindow::Settle();
}

// Presses and releases at the widget's centre, then turns the event loop eight times, so that work
// queued by the click and work queued by that work are both done before the caller looks.
void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    StartedWindow::Settle();
    StartedWindow::Settle();
}

// A started window with a new order open and the straight duct d 200 shown.
struct DuctOnOrder {
    explicit DuctOnOrder(const std::string& dir) : w(dir) {
        // Answers are scripted before the action that asks for them: first the firm for the new
        // order, later 200 for the size prompt that node 2 opens.
        w.prompt.Answer("Фирма");
        MenuItem(w.window->menuBar(), "N8")->trigger();
        StartedWindow::Settle();
        w.prompt.Answer("200");
        SelectNode(w, 2);
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a
        // constructor. A bad start is reported and the test still runs on.
        EXPECT_FALSE(w.core().unit.ctx.RunFailed);
        EXPECT_TRUE(w.prompt.Exceptions().empty());
        // The prompts of the set-up are forgotten, so the tests count only the messages they cause
        // themselves.
        w.prompt.shown.clear();
    }
    int Lines() { return w.core().db.ClientDataSet1.RecordCount(); }
    StartedWindow w;
};

// gtest builds a new fixture for each test, so each one starts on its own empty temporary folder.
// The window is a local of the test body and is gone before the folder is removed.
class DailyUse : public ::testing::Test {
protected:
    DataDir data;
};

TEST_F(DailyUse, ABadSizeAndTheRefusedAddEachShowOneMessage) {
    DuctOnOrder o(data.Path());
    StartedWindow& w = o.w;
    w.prompt.Answer("0");
    Click(w.Get("EdtD"));
    // The repaints that follow the box (the window uncovered, activated) add none.
    w.window->DialogClosed();
    w.window->ScheduleRepaint(false);
    StartedWindow::Settle();
    // ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(w.prompt.Exceptions().size(), 1u);
    EXPECT_EQ(w.prompt.Exceptions()[0], "Диаметр d должен быть больше 0");
    // The failed state outlasts the message box, and the add below has to meet it.
    EXPECT_TRUE(w.core().unit.ctx.RunFailed);

    const int lines = o.Lines();
    Click(w.Get("BtnAdd"));
    w.window->DialogClosed();
    StartedWindow::Settle();
    // Two in all: the size error and the refusal. Closing the refusal's box asks for another
    // recompute of the same bad size, which must stay silent.
    ASSERT_EQ(w.prompt.Exceptions().size(), 2u);
    EXPECT_EQ(w.prompt.Exceptions()[1], orders::kNotCalculated);
    EXPECT_TRUE(w.prompt.Texts("input").size() == 1u); // the size prompt only
    EXPECT_EQ(o.Lines(), lines);

    // A drop-down closed by the user is a new action: it reports again, once.
    emit qobject_cast<app::PopupCombo*>(w.Get("CmbAngle"))->popupClosed();
    StartedWindow::Settle();
    StartedWindow::Settle();
    // One more than before, not two: the box of this third message asks for a recompute when it
    // closes, and the two Settle calls give that one time to run and show that it adds nothing.
    EXPECT_EQ(w.prompt.Exceptions().size(), 3u);
}

TEST_F(DailyUse, AfterTheThicknessIsPutRightTheFirstAddAdds) {
    DuctOnOrder o(data.Path());
    StartedWindow& w = o.w;
    ui::FormControls& f = w.models();
    // A thickness that is no number fails the next recompute.
    w.window->Run([&] { f.CmbThickness.text = "abc"; });
    // Closing the list counts as a user action, so it queues a recompute that reports. "abc" is
    // then read as a thickness and fails.
    emit qobject_cast<app::PopupCombo*>(w.Get("CmbThickness"))->popupClosed();
    StartedWindow::Settle();
    ASSERT_TRUE(w.core().unit.ctx.RunFailed);
    ASSERT_EQ(w.prompt.Exceptions().size(), 1u);

    // Typed right again: no repaint has run since, and + adds at once.
    auto* combo = w.Get<QComboBox>("CmbThickness");
    // TypeInto selects the old text first, so "1,0" replaces "abc" instead of being added to it.
    TypeInto(combo->lineEdit(), "1,0");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.CmbThickness.text, "1,0");
    const int lines = o.Lines();
    // Answers the quantity prompt of the add; the same 2 is read back from KolEd below.
    w.prompt.Answer("2");
    Click(w.Get("BtnAdd"));
    EXPECT_EQ(w.prompt.Exceptions().size(), 1u);
    // The add has to work the item out again instead of relying on the earlier failure, or the
    // corrected item would need a second click.
    ASSERT_EQ(o.Lines(), lines + 1);
    EXPECT_FALSE(w.core().unit.ctx.RunFailed);
    store::Table& t = w.core().db.ClientDataSet1;
    // FieldByName reads the row under the cursor, so the cursor goes to the new line first. Its
    // name is made with the diameter 200 and the thickness as typed, "1,0".
    t.Last();
    EXPECT_EQ(t.FieldByName("IzdName").AsString(), "Воздуховод прямошовный d200 t 1,0");
    EXPECT_EQ(t.FieldByName("KolEd").AsFloat(), 2);
}

TEST_F(DailyUse, TheDemoNodesAreRefusedByAdd) {
    DuctOnOrder o(data.Path());
    StartedWindow& w = o.w;
    for (int node : {8, 14, 19, 20}) {
        SCOPED_TRACE(node);
        // Emptied in each round, so the counts 1 and 2 below belong to this node alone.
        w.prompt.shown.clear();
        SelectNode(w, node);
        // Checks the premise of the round: the node draws through the shared demo routine, which
        // is what makes the add refuse it.
        ASSERT_EQ(w.core().unit.ctx.DrawProductName, "DrawDemoPicture");
        const int lines = o.Lines();
        Click(w.Get("BtnAdd"));
        EXPECT_EQ(w.prompt.Exceptions(), std::vector<std::string>{orders::kDemoNotAdded});
        EXPECT_TRUE(w.prompt.Texts("input").empty()); // no quantity asked
        EXPECT_EQ(o.Lines(), lines);
        // The menu command is refused the same way.
        MenuItem(w.window->menuBar(), "N5")->trigger();
        StartedWindow::Settle();
        // One refusal from the button and one from the menu command.
        EXPECT_EQ(w.prompt.Exceptions().size(), 2u);
        EXPECT_EQ(o.Lines(), lines);
    }
    // A product with its own routine is added again.
    SelectNode(w, 2);
    // The quantity is scripted only after node 2 is picked, because picking it can open the size
    // prompt, as in DuctOnOrder, and would use the answer up.
    w.prompt.Answer("1");
    const int lines = o.Lines();
    Click(w.Get("BtnAdd"));
    EXPECT_EQ(o.Lines(), lines + 1);
}

// While the user types, the model takes the text only as far as it reads as a number. Enter or
// leaving the box hands over the whole text, and only then is a bad one reported.
TEST_F(DailyUse, TheThicknessIsCheckedWhenTheUserLeavesItOrPressesEnter) {
    DuctOnOrder o(data.Path());
    StartedWindow& w = o.w;
    ui::FormControls& f = w.models();
    auto* combo = w.Get<QComboBox>("CmbThickness");
    // The words on the way to a number are no mistakes.
    TypeInto(combo->lineEdit(), "1,0");
    EXPECT_TRUE(w.prompt.Exceptions().empty());
    EXPECT_EQ(f.CmbThickness.text, "1,0");
    // The first key gives "1", which is taken. The second gives "1.", which is no number, so the
    // model keeps "1" without a message.
    TypeInto(combo->lineEdit(), "1.");
    EXPECT_TRUE(w.prompt.Exceptions().empty());
    EXPECT_EQ(f.CmbThickness.text, "1"); // the "1" typed before the point
    // Pulling the models while the user types keeps the typed text.
    w.window->Run([] {});
    // The model holds "1" here. Copying it into the box would delete the point under the user's
    // hands.
    EXPECT_EQ(combo->currentText(), "1.");
    // Enter checks it: one message.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    StartedWindow::Settle();
    ASSERT_EQ(w.prompt.Exceptions().size(), 1u);
    EXPECT_EQ(w.prompt.Exceptions()[0], "'1.' is not a valid floating point value");
    // After Enter the model holds the refused text itself, no longer the last good number.
    EXPECT_EQ(f.CmbThickness.text, "1.");

    // Leaving the box checks it too.
    w.prompt.shown.clear();
    // Neither the unfinished "1," nor the emptied box is reported while the box is being edited.
    TypeInto(combo->lineEdit(), "1,");
    TypeInto(combo->lineEdit(), "");
    EXPECT_TRUE(w.prompt.Exceptions().empty());
    // The event is made by hand, so the check does not depend on the platform moving real focus
    // between windows.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(combo, &leave); // where Qt delivers it: the line edit's focus proxy
    StartedWindow::Settle();
    // The box is empty at this point, and an empty text is no thickness, so leaving it gives one
    // message.
    EXPECT_EQ(w.prompt.Exceptions().size(), 1u);
    TypeInto(combo->lineEdit(), "1,2");
    EXPECT_EQ(f.CmbThickness.text, "1,2");
}


// ---- grids ------------------------------------------------------------------------------

QTableView* Grid(StartedWindow& w, const char* name) { return w.Get<QTableView>(name); }

// A click as the window system delivers it: the press, the event loop
// turning, the release.
void ClickRow(QTableView* grid, int row, int column = 1) {
    // visualRect is in viewport coordinates, which is why the mouse events go to the viewport and
    // not to the grid itself.
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    // The press makes the row current and may queue a refresh. It runs here, before the release on
    // which the view emits its clicked signal, so a refresh that lost the row would show up as a
    // wrong or missing click.
    StartedWindow::Settle();
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    StartedWindow::Settle();
}

// Takes the action by its object name. The second Settle lets the repaint that a view change
// brings finish as well.
void Menu(StartedWindow& w, const char* name) {
    MenuItem(w.window->menuBar(), name)->trigger();
    StartedWindow::Settle();
    StartedWindow::Settle();
}

// The files are written before the window is built, because it reads them at start-up. Each click
// has to act on the row under the mouse, not on the row that was current before it.
TEST_F(DailyUse, OneClickOnAnotherRowActsOnThatRow) {
    data.WriteOrders({{1, "Альфа"}, {2, "Бета"}, {3, "Гамма"}});
    {
        // Both lines belong to order 2 and have NZap 1 and 2, so row 1 of the lines grid is the
        // line with NZap 2.
        store::Catalogue c;
        c.SetDataDir(data.Path());
        for (int nzap : {1, 2}) {
            store::Table& t = c.ClientDataSet1;
            t.Append();
            t.FieldByName("NZap").SetAsInteger(nzap);
            t.FieldByName("Nzakaza").SetAsInteger(2);
            t.FieldByName("IzdName").SetAsString("Строка " + std::to_string(nzap));
            t.FieldByName("KolEd").SetAsInteger(1);
            t.FieldByName("Stoimost").SetAsInteger(10);
            t.Post();
        }
        c.Save(1);
    }
    {
        // Three workers in rising order: row 2 of their grid is the worker 103 expected at the
        // end.
        store::Catalogue c;
        c.SetDataDir(data.Path());
        for (int nomer : {101, 102, 103}) {
            store::Table& t = c.ClientDataSet10;
            t.Append();
            t.FieldByName("Nomer").SetAsInteger(nomer);
            t.FieldByName("Family").SetAsString("Рабочий " + std::to_string(nomer));
            t.Post();
        }
        c.Save(10);
    }
    StartedWindow w(data.Path());
    // Opening an existing order.
    Menu(w, "Cl");
    ClickRow(Grid(w, "DBGrid2"), 1);
    EXPECT_EQ(w.models().LblOrder.caption, "Заказ № 2 \"Бета\"");
    ClickRow(Grid(w, "DBGrid2"), 2);
    EXPECT_EQ(w.models().LblOrder.caption, "Заказ № 3 \"Гамма\"");
    // Back up from row 2 to row 1, so that moves in both directions are covered.
    ClickRow(Grid(w, "DBGrid2"), 1);
    EXPECT_EQ(w.models().LblOrder.caption, "Заказ № 2 \"Бета\"");
    // A row typed into the orders grid without its number opens nothing.
    w.window->Run([&] {
        store::Table& heads = w.core().db.ClientDataSet2;
        heads.Append();
        heads.FieldByName("Firma").SetAsString("Без номера");
        heads.Post();
    });
    StartedWindow::Settle();
    store::Table& heads = w.core().db.ClientDataSet2;
    int blank = -1;
    // The row is searched for by its empty number, since a posted row need not stay where it was
    // appended.
    for (int r = 0; r < heads.RecordCount(); ++r)
        if (heads.TextAt(r, 0).empty()) blank = r;
    ASSERT_GE(blank, 0);
    ClickRow(Grid(w, "DBGrid2"), blank);
    ASSERT_EQ(w.prompt.Exceptions().size(), 1u);
    EXPECT_EQ(w.prompt.Exceptions()[0], "У этой строки списка заказов нет номера заказа: открыть её нельзя.");
    // The refusal leaves the order opened last in place, both in the caption and in the filter of
    // its lines.
    EXPECT_EQ(w.models().LblOrder.caption, "Заказ № 2 \"Бета\"");
    EXPECT_EQ(w.core().db.ClientDataSet1.Filter(), "NZakaza=2");
    w.prompt.shown.clear();
    // The work records of the line clicked.
    Menu(w, "N31");
    // Row 1 is the line with NZap 2 and row 0 the one with NZap 1, so the filter must change with
    // each click.
    ClickRow(Grid(w, "DBGrid1"), 1);
    EXPECT_EQ(w.core().db.ClientDataSet11.Filter(), "Nzap=2");
    ClickRow(Grid(w, "DBGrid1"), 0);
    EXPECT_EQ(w.core().db.ClientDataSet11.Filter(), "Nzap=1");
    // The booking double-click on a worker who is not the current one: the
    // press, the release, then the double click, with the event loop turning.
    Menu(w, "N18");
    // Chooses the line with NZap 2 as the one the booking is made for.
    ClickRow(Grid(w, "DBGrid1"), 1);
    QTableView* workers = Grid(w, "DBGrid10");
    ASSERT_EQ(workers->model()->rowCount(), 3);
    // First half of the double click: it makes worker 103 current, and the event loop turns before
    // the second half arrives.
    ClickRow(workers, 2);
    const QPoint at = workers->visualRect(workers->model()->index(2, 1)).center();
    // Only the double-click event itself is sent here, because ClickRow has already delivered the
    // first press and release.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, workers->viewport()->mapToGlobal(at),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    w.prompt.Answer("1");
    QCoreApplication::sendEvent(workers->viewport(), &dbl);
    QTest::mouseRelease(workers->viewport(), Qt::LeftButton, {}, at);
    StartedWindow::Settle();
    store::Table& work = w.core().db.ClientDataSet11;
    // The booking joins the two choices: the worker of row 2 (103) and the line of row 1 (NZap 2).
    ASSERT_EQ(work.RecordCount(), 1);
    EXPECT_EQ(work.FieldByName("Nomer").AsInteger(), 103);
    EXPECT_EQ(work.FieldByName("NZap").AsInteger(), 2);
    Menu(w, "N19");
    // The grades of the material clicked.
    Menu(w, "N11");
    store::Table& materials = w.core().db.ClientDataSet3;
    // Two different rows, so a filter left over from the first click would fail on the second.
    for (int row : {2, 4}) {
        ClickRow(Grid(w, "DBGrid3"), row);
        EXPECT_EQ(w.core().db.ClientDataSet4.Filter(),
                  "KodMat=" + materials.TextAt(row, materials.FieldIndex("KodMat")));
    }
    EXPECT_TRUE(w.prompt.Exceptions().empty());
}

TEST_F(DailyUse, DownOnTheLastRowAppendsARowDroppedWhenLeftUntouched) {
    StartedWindow w(data.Path());
    Menu(w, "N11");
    store::Table& materials = w.core().db.ClientDataSet3;
    app::TableModel* model = w.window->GridModel("DBGrid3");
    QTableView* grid = Grid(w, "DBGrid3");
    const int rows = materials.RecordCount();
    // Puts the cursor on the last row and presses Down, which must give one row more. ASSERT
    // inside the lambda leaves only the lambda; the test body goes on.
    auto downOnTheLastRow = [&] {
        grid->setFocus();
        grid->setCurrentIndex(model->index(model->rowCount() - 1, 1));
        StartedWindow::Settle();
        QTest::keyClick(grid, Qt::Key_Down);
        StartedWindow::Settle();
        ASSERT_EQ(model->rowCount(), rows + 1);
    };
    // Left by Up: gone.
    downOnTheLastRow();
    QTest::keyClick(grid, Qt::Key_Up);
    StartedWindow::Settle();
    EXPECT_EQ(materials.RecordCount(), rows);
    EXPECT_EQ(model->rowCount(), rows);
    // Record numbers start at 0, so the last real row is rows - 1. Dropping the empty row must not
    // throw the cursor back to the top.
    EXPECT_EQ(materials.RecNo(), rows - 1);
    // Left by a save from the menu: gone, and not in the file.
    downOnTheLastRow();
    Menu(w, "N13");
    EXPECT_EQ(materials.RecordCount(), rows);
    {
        // Loads the file into a table of its own, so the count comes from the disk and not from
        // the window's memory.
        store::Table onFile;
        onFile.LoadFromFile(store::ResolveDataFile(data.Path(), "material.cds"));
        EXPECT_EQ(onFile.RecordCount(), rows);
    }
    // A row typed into is kept.
    downOnTheLastRow();
    // The new row has index rows, since rows start at 0. One value in it is enough to make it
    // worth keeping.
    ASSERT_TRUE(model->setData(model->index(rows, 0), "99", Qt::EditRole));
    QTest::keyClick(grid, Qt::Key_Up);
    StartedWindow::Settle();
    // The two untouched rows before it were dropped, so the count is one above the start, not
    // three.
    EXPECT_EQ(materials.RecordCount(), rows + 1);
    EXPECT_TRUE(w.prompt.Exceptions().empty());
}

TEST_F(DailyUse, ARowBeingTypedStaysWhereItIsUntilTheUserLeavesIt) {
    StartedWindow w(data.Path());
    Menu(w, "N11");
    store::Table& materials = w.core().db.ClientDataSet3;
    app::TableModel* model = w.window->GridModel("DBGrid3");
    QTableView* grid = Grid(w, "DBGrid3");
    const int rows = materials.RecordCount();
    grid->setFocus();
    grid->setCurrentIndex(model->index(rows - 1, 0));
    QTest::keyClick(grid, Qt::Key_Down);
    StartedWindow::Settle();
    // The key sorts the table, but the row typed stays at the bottom until left.
    ASSERT_TRUE(model->setData(model->index(rows, 0), "0,5", Qt::EditRole));
    StartedWindow::Settle();
    // The later cells are addressed by the same index as the first. Had the key 0,5 already moved
    // the row to the top, these values would land in another material.
    ASSERT_TRUE(model->setData(model->index(rows, 1), "Медь", Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(rows, 2), "кг", Qt::EditRole));
    StartedWindow::Settle();
    EXPECT_EQ(model->index(rows, 1).data().toString(), "Медь");
    QTest::keyClick(grid, Qt::Key_Up);
    StartedWindow::Settle();
    // Posted on leaving: sorted by its key, every field in the one row.
    ASSERT_EQ(materials.RecordCount(), rows + 1);
    // 0,5 is below the keys of the built-in materials, so the row comes first once it is posted.
    EXPECT_EQ(materials.TextAt(0, 0), "0,5");
    EXPECT_EQ(materials.TextAt(0, 1), "Медь");
    EXPECT_EQ(materials.TextAt(0, 2), "кг");
    int named = 0;
    // Each match adds 1. A total of 1 shows that the name went neither into a second row nor over
    // another material.
    for (int r = 0; r < materials.RecordCount(); ++r) named += materials.TextAt(r, 1) == "Медь";
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(w.prompt.Exceptions().empty());
}

TEST_F(DailyUse, ANumberColumnRefusesTextNamingTheColumn) {
    StartedWindow w(data.Path());
    Menu(w, "N11");
    store::Table& materials = w.core().db.ClientDataSet3;
    app::TableModel* model = w.window->GridModel("DBGrid3");
    const std::string before = materials.TextAt(1, 3);
    // A refused value makes setData return false, shows one message and leaves the cell as it was.
    EXPECT_FALSE(model->setData(model->index(1, 3), "abc", Qt::EditRole));
    ASSERT_EQ(w.prompt.Exceptions().size(), 1u);
    EXPECT_EQ(w.prompt.Exceptions()[0],
              "Столбец UdVes: \"abc\" не число. Введите число с десятичной запятой.");
    EXPECT_EQ(materials.TextAt(1, 3), before);
    EXPECT_TRUE(model->setData(model->index(1, 3), "7,85", Qt::EditRole));
    EXPECT_TRUE(model->setData(model->index(1, 1), "abc", Qt::EditRole)); // a name is text
    EXPECT_TRUE(model->setData(model->index(1, 3), "", Qt::EditRole));    // no value
    // The grades: weight and material code.
    app::TableModel* grades = w.window->GridModel("DBGrid4");
    // The grades shown are those of the current material; cells of row 0 are edited next, so there
    // must be one.
    ASSERT_GT(grades->rowCount(), 0);
    for (int column : {2, 4}) {
        EXPECT_FALSE(grades->setData(grades->index(0, column), "x1", Qt::EditRole));
        EXPECT_TRUE(grades->setData(grades->index(0, column), "2", Qt::EditRole));
    }
    // One refusal for UdVes and one for each of the two grade columns: 1 + 2 = 3.
    EXPECT_EQ(w.prompt.Exceptions().size(), 3u);
}

TEST_F(DailyUse, TheCursorStaysWhereTheUserLeftItAcrossRepaintsAndSaves) {
    DuctOnOrder o(data.Path());
    StartedWindow& w = o.w;
    store::Catalogue& db = w.core().db;
    // The duct gets a part, so that its composition looks up grades and materials.
    w.window->Run([&] {
        // With the filter off, product 2 can be reached and the count taken after this block
        // covers all products.
        db.ClientDataSet8.SetFiltered(false);
        ASSERT_TRUE(db.ClientDataSet8.RecordCount() > 2);
        // The loop stops only on product 2, which must be in the table. The cursor has to stand
        // there before the part is appended, because the part's row names no product itself.
        for (db.ClientDataSet8.First(); db.ClientDataSet8.FieldByName("KodIzd").AsInteger() != 2;)
            db.ClientDataSet8.Next();
        db.ClientDataSet9.Append();
        db.ClientDataSet9.FieldByName("KodDet").SetAsInteger(10);
        db.ClientDataSet9.FieldByName("NameDet").SetAsString("Хомут");
        db.ClientDataSet9.Post();
        // KodDet 10 ties this row to the part added just above.
        db.ClientDataSet7.Append();
        for (auto [f, v] : {std::pair{"KodProf", 3}, {"KodDet", 10}, {"Kol", 1}, {"MinR", 0},
                            {"MaxR", 5000}})
            db.ClientDataSet7.FieldByName(f).SetAsInteger(v);
        db.ClientDataSet7.Post();
    });
    const int products = db.ClientDataSet8.RecordCount();

    // The products view lists every product, also after the repaint it brings.
    Menu(w, "N15");
    app::TableModel* productModel = w.window->GridModel("DBGrid8");
    EXPECT_EQ(db.ClientDataSet8.RecordCount(), products);
    EXPECT_EQ(productModel->rowCount(), products);
    int deflector = -1;
    // Finds product 8 by its code in column 0, so the test does not depend on its place in the
    // list.
    for (int r = 0; r < db.ClientDataSet8.RecordCount(); ++r)
        if (db.ClientDataSet8.TextAt(r, 0) == "8") deflector = r;
    ASSERT_GE(deflector, 0);
    Grid(w, "DBGrid8")->setCurrentIndex(productModel->index(deflector, 1));
    StartedWindow::Settle();
    ASSERT_EQ(db.ClientDataSet9.RecordCount(), 3);
    // Row 1 and not row 0: a cursor that was reset would land on row 0 and could not be told from
    // one that was kept.
    Grid(w, "DBGrid9")->setCurrentIndex(w.window->GridModel("DBGrid9")->index(1, 1));
    StartedWindow::Settle();
    // Checks the table's cursor and the grid's current row separately, since one can be right
    // while the other has moved.
    auto productsKept = [&] {
        EXPECT_EQ(db.ClientDataSet8.RecordCount(), products);
        EXPECT_EQ(db.ClientDataSet8.RecNo(), deflector);
        EXPECT_EQ(db.ClientDataSet9.RecNo(), 1);
        EXPECT_EQ(db.ClientDataSet9.FieldByName("NameDet").AsString(), "Поворотный мех.");
        EXPECT_EQ(Grid(w, "DBGrid8")->currentIndex().row(), deflector);
        EXPECT_EQ(Grid(w, "DBGrid9")->currentIndex().row(), 1);
    };
    // Asks for a recompute, which looks things up in these same tables and must put their cursors
    // back.
    w.window->DialogClosed();
    StartedWindow::Settle();
    productsKept();
    Menu(w, "N16");
    productsKept();

    // The materials view: a material and its grades stay chosen.
    Menu(w, "N11");
    app::TableModel* materialModel = w.window->GridModel("DBGrid3");
    Grid(w, "DBGrid3")->setCurrentIndex(materialModel->index(3, 1));
    StartedWindow::Settle();
    // The name is kept along with the row number, because the number alone would still match if
    // another material had taken row 3.
    const std::string chosen = db.ClientDataSet3.FieldByName("MatName").AsString();
    const std::string grades = db.ClientDataSet4.Filter();
    auto materialKept = [&] {
        EXPECT_EQ(db.ClientDataSet3.RecNo(), 3);
        EXPECT_EQ(db.ClientDataSet3.FieldByName("MatName").AsString(), chosen);
        EXPECT_EQ(db.ClientDataSet4.Filter(), grades);
        EXPECT_EQ(Grid(w, "DBGrid3")->currentIndex().row(), 3);
    };
    w.window->DialogClosed();
    StartedWindow::Settle();
    materialKept();
    Menu(w, "N13");
    materialKept();
    EXPECT_TRUE(w.prompt.Exceptions().empty());
}

TEST_F(DailyUse, DeletingALineWithBookingsAsksFirstNamingTheLineAndTheirNumber) {
    DuctOnOrder o(data.Path());
    StartedWindow& w = o.w;
    store::Table& lines = w.core().db.ClientDataSet1;
    store::Table& work = w.core().db.ClientDataSet11;
    for (const char* qty : {"3", "4"}) {
        w.prompt.Answer(qty);
        Click(w.Get("BtnAdd"));
    }
    ASSERT_EQ(o.Lines(), 2);
    w.window->Run([&] {
        int key = 1;
        for (double nzap : {1.0, 1.0, 2.0}) {
            work.Append();
            work.FieldByName("KodZp").SetAsInteger(key++);
            work.FieldByName("Nomer").SetAsInteger(101);
            work.FieldByName("NZap").SetAsFloat(nzap);
            work.FieldByName("Kol").SetAsInteger(1);
            work.Post();
        }
        lines.First();
    });
    w.prompt.shown.clear();
    // Refused: the line and its bookings stay.
    w.prompt.AnswerConfirm(false);
    Click(w.Get("BtnDel"));
    ASSERT_EQ(w.prompt.Texts("confirm").size(), 1u);
    const std::string asked = w.prompt.Texts("confirm")[0];
    EXPECT_EQ(asked, "Строка № 1 \"Воздуховод прямошовный d200 t 0,55\" записана в выработку "
                     "рабочих: записей 2. Удалить строку вместе с ними?");
    EXPECT_EQ(o.Lines(), 2);
    EXPECT_EQ(work.RecordCount(), 3);
    // Agreed: the line goes with its two bookings.
    w.prompt.AnswerConfirm(true);
    w.window->Run([&] { lines.First(); });
    Click(w.Get("BtnDel"));
    EXPECT_EQ(o.Lines(), 1);
    w.window->Run([&] { work.SetFiltered(false); });
    EXPECT_EQ(work.RecordCount(), 1);
    // A line without bookings goes at once... after its last booking is gone.
    w.window->Run([&] {
        work.First();
        work.Delete();
    });
    w.prompt.shown.clear();
    Click(w.Get("BtnDel"));
    EXPECT_TRUE(w.prompt.Texts("confirm").empty());
    EXPECT_EQ(o.Lines(), 0);
    EXPECT_TRUE(w.prompt.Exceptions().empty());
}

TEST_F(DailyUse, PlusAndTimesInTheLabourNormsActOnTheChosenOperation) {
    DuctOnOrder o(data.Path());
    StartedWindow& w = o.w;
    store::Table& ops = w.core().db.ClientDataSet15;
    store::Table& productOps = w.core().db.ClientDataSet14;
    Menu(w, "N41");
    ASSERT_GE(ops.RecordCount(), 3);
    Grid(w, "DBGrid15")->setCurrentIndex(w.window->GridModel("DBGrid15")->index(2, 0));
    StartedWindow::Settle();
    // The key identifies the operation, so a jump of the cursor is noticed even if the row number
    // stays the same.
    const double keyOp = ops.FieldByName("KeyOp").AsFloat();
    // Adds up Kol over the rows of product 2 with this operation. The filter is off while it
    // counts, so hidden rows are included, and is put back afterwards because the grid depends on
    // it.
    auto countOf = [&] {
        double kol = 0;
        w.window->Run([&] {
            const std::string filter = productOps.Filter();
            productOps.SetFiltered(false);
            for (productOps.First(); !productOps.Eof(); productOps.Next())
                if (productOps.FieldByName("KeyIzd").AsInteger() == 2 &&
                    productOps.FieldByName("KeyOp").AsFloat() == keyOp)
                    kol += productOps.FieldByName("Kol").AsFloat();
            productOps.SetFilter(filter);
            productOps.SetFiltered(true);
        });
        return kol;
    };
    const double before = countOf();
    // Clicks the model's button inside Run, so the widgets are brought up to date as after a
    // user's click.
    w.window->Run([&] { w.models().BtnAddOp.Click(); });
    StartedWindow::Settle();
    EXPECT_EQ(ops.FieldByName("KeyOp").AsFloat(), keyOp);
    EXPECT_EQ(Grid(w, "DBGrid15")->currentIndex().row(), 2);
    EXPECT_EQ(countOf(), before + 1);
    w.window->Run([&] { w.models().BtnDelOp.Click(); });
    StartedWindow::Settle();
    EXPECT_EQ(ops.FieldByName("KeyOp").AsFloat(), keyOp);
    EXPECT_EQ(countOf(), before);
    EXPECT_TRUE(w.prompt.Exceptions().empty());
}

// ---- what the grids show -------------------------------------------------------------------

TEST(FitNumber, RoundsANumberToTheRoomOfItsColumn) {
    // The rooms are measured with the window's own font, so the cases hold whatever its pixel
    // widths are.
    const QFontMetrics fm(app::WindowFont());
    struct Case {
        const char* text;
        const char* room; // a text as wide as the room
        const char* shown;
    };
    // Decimals are dropped by rounding until the text fits: 12,6 in the room of "13" becomes 13.
    // Zeros at the end go, so 0,1000004 gives 0,1, and so does the minus of a rounded zero. A
    // whole number that is too wide, like 1234, and text that is no number stay as they are.
    const Case cases[] = {
        {"0,0833333333333333", "0,0833", "0,0833"}, {"0,0833333333333333", "0,08", "0,08"},
        {"12,6", "13", "13"},                       {"12,6", "12,6", "12,6"},
        {"1,6666666666667", "2", "2"},              {"Резка", "Р", "Резка"},
        {"0,1000004", "0,12", "0,1"},               {"-0,0004", "0,0", "0"},
        {"1234", "12", "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(app::FitNumber(c.text, fm, fm.horizontalAdvance(c.room)).toStdString(), c.shown);
    }
}

TEST_F(DailyUse, LabourNumbersReadableAndItemNamesTakeTheFreeWidth) {
    StartedWindow w(data.Path());
    auto* labour = w.Get<QTableWidget>("StringGrid2");
    for (int c : {3, 4, 5})
        EXPECT_NE(dynamic_cast<app::NumberFitDelegate*>(labour->itemDelegateForColumn(c)), nullptr);
    // A number cell is drawn rounded to its column rather than cut off.
    labour->setItem(0, 4, new QTableWidgetItem("0,0833333333333333"));
    // Filled in as the view does before painting, so the text to be drawn can be read without
    // painting.
    QStyleOptionViewItem option;
    option.initFrom(labour);
    option.rect = QRect(0, 0, labour->columnWidth(4), 20);
    // initStyleOption is protected in Qt's delegate; the using line makes it callable here.
    struct Peek : app::NumberFitDelegate {
        using NumberFitDelegate::initStyleOption;
    } peek;
    peek.initStyleOption(&option, labour->model()->index(0, 4));
    // Only the beginning is compared, because the number of digits that fit depends on the
    // column's width.
    EXPECT_TRUE(option.text.startsWith("0,08")) << option.text.toStdString();
    EXPECT_LE(option.fontMetrics.horizontalAdvance(option.text), labour->columnWidth(4));
    // The rounding touches the drawn text only; the cell keeps the full number.
    EXPECT_EQ(labour->item(0, 4)->text(), "0,0833333333333333");

    // The order grid: the name column ends where the grid does.
    QTableView* lines = Grid(w, "DBGrid1");
    // Sums up the columns other than the name column, which must take exactly what is left of the
    // viewport.
    int others = 0;
    for (int c = 0; c < lines->model()->columnCount(); ++c)
        if (c != 1) others += lines->columnWidth(c);
    EXPECT_EQ(lines->columnWidth(1), lines->viewport()->width() - others);
}

} // namespace
} // namespace app_test
