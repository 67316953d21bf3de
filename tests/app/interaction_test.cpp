// The window at work: the binder pushing user input into the models and
// pulling model changes into the widgets, the guard, the data grids, the
// repaint rule, and start-up seen from the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "app/tablemodel.h"
#include "app/widgets.h"
#include "app_fixture.h"

namespace app_test {
namespace {

// Counts the runs of a model's change handler, keeping the handler.
struct ChangeCounter {
    // Puts a counting handler in front of the model's own, which still runs after the count. The
    // handler holds a pointer to this object, so the counter must stay where it was built.
    explicit ChangeCounter(ui::Edit& e) : edit(e), original(e.OnChange) {
        e.OnChange = [this] {
            ++count;
            if (original) original();
        };
    }
    // Puts the old handler back, since the counting one would point to a dead object. The tests
    // declare the counter after the window, so it is destroyed first, while the model still
    // exists.
    ~ChangeCounter() { edit.OnChange = original; }
    ui::Edit& edit;
    std::function<void()> original;
    int count = 0;
};

// Each test gets a fresh fixture and with it an empty data folder of its own.
class Interaction : public ::testing::Test {
protected:
    DataDir data;
};

// ---- the binder ---------------------------------------------------------------------------------

TEST_F(Interaction, TypedTextReachesTheModelOnceAKey) {
    StartedWindow w(data.Path());
    ui::FormControls& f = w.models();
    auto* knt = w.Get<QLineEdit>("EdtKnt");
    ChangeCounter changes(f.EdtKnt);
    TypeInto(knt, "1,05");
    EXPECT_EQ(f.EdtKnt.text, "1,05");
    EXPECT_EQ(changes.count, 4); // "1", "1,", "1,0", "1,05"
    // Pulling the models back does not echo into them.
    w.window->Run([] {});
    // Setting a widget's text from the model must not be taken for typing, or the count would go
    // past 4.
    EXPECT_EQ(changes.count, 4);
    EXPECT_EQ(knt->text(), "1,05");
    EXPECT_TRUE(w.prompt.Exceptions().empty());
}

TEST_F(Interaction, ModelChangesReachTheWidgets) {
    StartedWindow w(data.Path());
    ui::FormControls& f = w.models();
    ChangeCounter nn(f.EdtNn);
    // The changes are made inside Run, which brings the widgets up to date once the function has
    // returned.
    w.window->Run([&] {
        f.LblArea.caption = "S= 0,314";
        f.LblNn.caption = "R";
        f.EdtNn.visible = f.LblNn.visible = true;
        f.EdtNn.text = "150";
        f.CmbThickness.text = "1,0";
        f.ChkFlanges.checked = true;
        f.StringGrid2.Cell(1, 1) = "Резка";
        f.LblTotal.caption = "215руб.";
        f.DatePicker1.date = store::DayNumber(2024, 3, 5);
    });
    EXPECT_EQ(w.Get<QLabel>("LblArea")->text(), "S= 0,314");
    EXPECT_EQ(w.Get<QLabel>("LblNn")->text(), "R");
    // isHidden looks at the widget's own flag; isVisible would also depend on the windows around
    // it.
    EXPECT_FALSE(w.Get("EdtNn")->isHidden());
    EXPECT_EQ(w.Get<QLineEdit>("EdtNn")->text(), "150");
    EXPECT_EQ(w.Get<QComboBox>("CmbThickness")->currentText(), "1,0");
    EXPECT_TRUE(w.Get<QCheckBox>("ChkFlanges")->isChecked());
    // The model counts its heading line as row 0, while the Qt table keeps its headings apart. Row
    // 1 of the model is therefore row 0 of the widget, and column 1 is the same in both.
    EXPECT_EQ(w.Get<QTableWidget>("StringGrid2")->item(0, 1)->text(), "Резка");
    EXPECT_EQ(w.Get<QDateEdit>("DatePicker")->date(), QDate(2024, 3, 5));
    // The label grows with its text.
    auto* total = w.Get<QLabel>("LblTotal");
    // The caption must not be cut off, so the width is compared with that of the text in the
    // label's own font.
    EXPECT_GE(total->width(), total->fontMetrics().horizontalAdvance("215руб."));
    EXPECT_EQ(nn.count, 0); // pulling never fires a change handler
}

TEST_F(Interaction, ChecksCombosAndDatesPushTheirValues) {
    StartedWindow w(data.Path());
    ui::FormControls& f = w.models();
    auto* keep = w.Get<QCheckBox>("ChkKeepThickness");
    QTest::mouseClick(keep, Qt::LeftButton, {}, keep->rect().center());
    EXPECT_TRUE(f.ChkKeepThickness.checked);

    ChangeCounter thickness(f.CmbThickness);
    auto* combo = w.Get<QComboBox>("CmbThickness");
    combo->setFocus();
    // Down steps to the next entry of the list, 0,7, which counts as one change.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(f.CmbThickness.text, "0,7");
    EXPECT_EQ(thickness.count, 1);
    TypeInto(combo->lineEdit(), "2");
    EXPECT_EQ(f.CmbThickness.text, "2");
    // The single key replaces the selected text, so it adds one change: 1 + 1 = 2.
    EXPECT_EQ(thickness.count, 2);

    // A date set on the widget reaches the model as the store's day number.
    w.Get<QDateEdit>("DatePicker")->setDate(QDate(2025, 1, 31));
    EXPECT_EQ(f.DatePicker1.date, store::DayNumber(2025, 1, 31));
}

TEST_F(Interaction, ClickOnTheMainSizePrompts) {
    StartedWindow w(data.Path());
    auto* d = w.Get<QLineEdit>("EdtD");
    w.prompt.Answer("315");
    QTest::mouseClick(d, Qt::LeftButton, {}, d->rect().center());
    // Stops here if no prompt came up, as the lines below index the list.
    ASSERT_EQ(w.prompt.shown.size(), 1u);
    EXPECT_EQ(w.prompt.shown[0].caption, "Параметр");
    EXPECT_EQ(w.prompt.shown[0].text, "Введите размер");
    // The prompt proposes the size in force, which is 100 after start-up.
    EXPECT_EQ(w.prompt.shown[0].preset, "100");
    EXPECT_EQ(w.core().unit.ctx.SizeD, 315);
    EXPECT_EQ(d->text(), "315");
    // Cancel keeps the proposed value.
    w.prompt.Cancel();
    QTest::mouseClick(d, Qt::LeftButton, {}, d->rect().center());
    // The proposal has followed the first answer, so cancelling now keeps 315 and not the 100 of
    // the start.
    EXPECT_EQ(w.prompt.shown.back().preset, "315");
    EXPECT_EQ(w.core().unit.ctx.SizeD, 315);
}

// ---- the guard ------------------------------------------------------------------------------------

TEST_F(Interaction, NumberTypedWithAPointIsRejected) {
    StartedWindow w(data.Path());
    TypeInto(w.Get<QLineEdit>("EdtD"), "1.5");
    // Each key is checked on its own, so "1." may already have been reported before "1.5". That is
    // why only the last message is compared.
    ASSERT_FALSE(w.prompt.Exceptions().empty());
    EXPECT_EQ(w.prompt.Exceptions().back(), "'1.5' is not a valid floating point value");
    EXPECT_EQ(w.core().unit.ctx.SizeD, 1); // from the "1" typed before the point

    // The same answer in the size prompt.
    w.prompt.Answer("2.5");
    auto* d = w.Get<QLineEdit>("EdtD");
    QTest::mouseClick(d, Qt::LeftButton, {}, d->rect().center());
    EXPECT_EQ(w.prompt.Exceptions().back(), "'2.5' is not a valid floating point value");
    EXPECT_EQ(w.core().unit.ctx.SizeD, 1);

    // The window stays usable.
    MenuItem(w.window->menuBar(), "N11")->trigger();
    EXPECT_FALSE(w.Get("DBGrid3")->isHidden());
    // A good number typed after the two refusals is taken as usual.
    TypeInto(d, "200");
    EXPECT_EQ(w.core().unit.ctx.SizeD, 200);
}

TEST_F(Interaction, HandlerErrorsAreShownAndTheWindowGoesOn) {
    StartedWindow w(data.Path());
    // The hooks make two commands throw, one the store's own error and one a standard exception.
    // The guard has to turn both into messages.
    w.core().hooks.N8Click = [] { throw store::Error("Field 'Firma' not found"); };
    w.core().hooks.N10Click = [] { throw std::runtime_error("out of range"); };
    MenuItem(w.window->menuBar(), "N8")->trigger();
    MenuItem(w.window->menuBar(), "N10")->trigger();
    // Comparing the whole list checks the order, the unchanged texts and that each error was shown
    // once.
    EXPECT_EQ(w.prompt.Exceptions(), (std::vector<std::string>{"Field 'Firma' not found", "out of range"}));
    // A command whose handler does not throw must still switch the view after the two failures.
    MenuItem(w.window->menuBar(), "N21")->trigger();
    EXPECT_FALSE(w.Get("DBGrid10")->isHidden());
}

TEST_F(Interaction, TheVisibleEnabledButtonOfAPlaceReacts) {
    StartedWindow w(data.Path());
    std::vector<std::string> log;
    app::Form1::Hooks& h = w.core().hooks;
    // The hooks only write their names down, so the buttons can be clicked without an open order
    // or a chosen row.
    h.AddClik = [&] { log.push_back("AddClik"); };
    h.AddTr = [&] { log.push_back("AddTr"); };
    h.AddIzd = [&] { log.push_back("AddIzd"); };
    h.DelClik = [&] { log.push_back("DelClik"); };
    h.DelTr = [&] { log.push_back("DelTr"); };
    h.IzdDel = [&] { log.push_back("IzdDel"); };
    QWidget* toolbar = w.Get("PanelToolbar");
    auto clickAt = [&](int x) {
        // The offsets 12 and 13 put the point inside a button whose left edge is at x. childAt
        // passes over hidden widgets, so it finds the one shown at that place.
        QWidget* target = toolbar->childAt(x + 12, 13);
        if (auto* b = qobject_cast<QToolButton*>(target))
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        // The name is returned even if the widget is no tool button, and is empty if nothing is
        // there, so a wrong layout shows in the comparison.
        return target ? target->objectName().toStdString() : std::string();
    };
    struct Step {
        const char* menu; // "" for the start state
        const char* at415;
        const char* at440;
    };
    // The steps build on each other: N43 is chosen in the state N41 left, and N17 in that of N15,
    // to check that the ordinary buttons come back.
    const Step steps[] = {
        {"", "BtnAdd", "BtnDel"},
        {"N41", "BtnAddOp", "BtnDelOp"},   // operations editing
        {"N43", "BtnAdd", "BtnDel"},
        {"N15", "BtnAddProduct", "BtnDelProduct"}, // products view
        {"N17", "BtnAdd", "BtnDel"},
    };
    const std::map<std::string, std::string> handler = {
        {"BtnAdd", "AddClik"}, {"BtnAddOp", "AddTr"}, {"BtnAddProduct", "AddIzd"},
        {"BtnDel", "DelClik"}, {"BtnDelOp", "DelTr"}, {"BtnDelProduct", "IzdDel"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.menu);
        if (*s.menu) MenuItem(w.window->menuBar(), s.menu)->trigger();
        StartedWindow::Settle();
        // Drops what the menu command itself may have logged, so only the two clicks count.
        log.clear();
        EXPECT_EQ(clickAt(415), s.at415);
        EXPECT_EQ(clickAt(440), s.at440);
        EXPECT_EQ(log, (std::vector<std::string>{handler.at(s.at415), handler.at(s.at440)}));
    }
}

// ---- data grids ------------------------------------------------------------------------------------

TEST_F(Interaction, GridFollowsTheTablesRowsFilterAndCursor) {
    StartedWindow w(data.Path());
    store::Table& materials = w.core().db.ClientDataSet3;
    app::TableModel* model = w.window->GridModel("DBGrid3");
    auto* grid = w.Get<QTableView>("DBGrid3");
    // The test later moves to row 4, so there must be enough rows.
    ASSERT_GT(materials.RecordCount(), 5);
    EXPECT_EQ(model->rowCount(), materials.RecordCount());
    for (int r = 0; r < model->rowCount(); ++r)
        EXPECT_EQ(model->index(r, 1).data().toString().toStdString(),
                  materials.TextAt(r, materials.FieldIndex("MatName")));

    w.window->Run([&] {
        materials.SetFilter("KodMat=3");
        materials.SetFiltered(true);
    });
    // The grid refreshes from the event queue, so its row count is right only after the loop has
    // turned.
    StartedWindow::Settle();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), "3");
    w.window->Run([&] { materials.SetFiltered(false); });
    StartedWindow::Settle();
    EXPECT_EQ(model->rowCount(), materials.RecordCount());

    // The table's cursor shows as the grid's current row and row marker.
    w.window->Run([&] { materials.MoveTo(4); });
    StartedWindow::Settle();
    EXPECT_EQ(grid->currentIndex().row(), 4);
    // Only the current row has a marker in its vertical header; row 3 just above must have none.
    EXPECT_FALSE(model->headerData(4, Qt::Vertical, Qt::DisplayRole).toString().isEmpty());
    EXPECT_TRUE(model->headerData(3, Qt::Vertical, Qt::DisplayRole).toString().isEmpty());
    // A row chosen in the grid moves the table's cursor.
    grid->setCurrentIndex(model->index(2, 1));
    // No Settle comes before this: the table's cursor moves at once when the grid's row changes.
    EXPECT_EQ(materials.RecNo(), 2);
}

TEST_F(Interaction, DetailGridFollowsItsMaster) {
    StartedWindow w(data.Path());
    store::Table& ops = w.core().db.ClientDataSet15;
    store::Table& norms = w.core().db.ClientDataSet16;
    ASSERT_GE(ops.RecordCount(), 2);
    auto* grid = w.Get<QTableView>("DBGrid15");
    // Two masters in turn, so a detail grid stuck on the first one would be noticed.
    for (int r = 0; r < 2; ++r) {
        grid->setCurrentIndex(w.window->GridModel("DBGrid15")->index(r, 0));
        StartedWindow::Settle();
        EXPECT_EQ(ops.RecNo(), r);
        EXPECT_EQ(w.window->GridModel("DBGrid16")->rowCount(), norms.RecordCount());
    }
    // A row appended in the detail grid gets its master's key.
    const int64_t keyOp = ops.FieldByName("KeyOp").AsInteger();
    const int before = norms.RecordCount();
    w.window->GridModel("DBGrid16")->appendRow();
    StartedWindow::Settle();
    EXPECT_EQ(norms.RecordCount(), before + 1);
    EXPECT_EQ(w.window->GridModel("DBGrid16")->rowCount(), before + 1);
    // The cursor stands on the new row, and KeyOp was not set by the test, so the value must come
    // from the current operation.
    EXPECT_EQ(norms.FieldByName("KeyOp").AsInteger(), keyOp);
}

TEST_F(Interaction, GridEditingGoesThroughTheTable) {
    StartedWindow w(data.Path());
    store::Table& materials = w.core().db.ClientDataSet3;
    app::TableModel* model = w.window->GridModel("DBGrid3");
    const QModelIndex kod = model->index(1, 0), name = model->index(1, 1);
    EXPECT_TRUE(model->flags(kod) & Qt::ItemIsEditable);

    // The point is refused as in the edits: false is returned, one message is shown, and the cell
    // can be edited again.
    EXPECT_FALSE(model->setData(kod, "1.5", Qt::EditRole));
    ASSERT_EQ(w.prompt.Exceptions().size(), 1u);
    EXPECT_EQ(w.prompt.Exceptions()[0], "'1.5' is not a valid floating point value");

    // The new key 1,5 leaves the row in second place in the key order, so the name goes into the
    // same row and MoveTo(1) finds it again.
    EXPECT_TRUE(model->setData(kod, "1,5", Qt::EditRole));
    EXPECT_TRUE(model->setData(name, "Сталь", Qt::EditRole));
    StartedWindow::Settle();
    w.window->Run([&] { materials.MoveTo(1); });
    EXPECT_EQ(materials.FieldByName("KodMat").AsString(), "1,5");
    EXPECT_EQ(materials.FieldByName("MatName").AsString(), "Сталь");
    EXPECT_EQ(model->index(1, 1).data().toString(), "Сталь");
}

TEST_F(Interaction, GridAppendsAndDeletesRowsWithConfirmation) {
    StartedWindow w(data.Path());
    store::Table& grades = w.core().db.ClientDataSet4;
    // With the filter off the grid shows the grades of all materials, which gives the test more
    // than one row to work with.
    w.window->Run([&] { grades.SetFiltered(false); });
    StartedWindow::Settle();
    app::TableModel* model = w.window->GridModel("DBGrid4");
    auto* grid = w.Get<QTableView>("DBGrid4");
    const int rows = grades.RecordCount();
    ASSERT_GT(rows, 1);

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    StartedWindow::Settle();
    EXPECT_EQ(grades.RecordCount(), rows + 1);
    EXPECT_EQ(model->rowCount(), rows + 1);

    // Deleting acts on the current row, so an existing row is chosen. The row made with Insert
    // stays although it is left untouched, as the count of rows + 1 below shows.
    grid->setCurrentIndex(model->index(0, 0));
    w.prompt.AnswerConfirm(false);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    StartedWindow::Settle();
    // The whole list is compared, so the question must have been asked exactly once; a refusal
    // deletes nothing.
    EXPECT_EQ(w.prompt.Texts("confirm"), std::vector<std::string>{"Удалить запись?"});
    EXPECT_EQ(grades.RecordCount(), rows + 1);

    w.prompt.AnswerConfirm(true);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    StartedWindow::Settle();
    // One row inserted and one deleted, so the count is back at its start, in the table and in the
    // grid.
    EXPECT_EQ(grades.RecordCount(), rows);
    EXPECT_EQ(model->rowCount(), rows);
}

TEST_F(Interaction, GridEventsReachTheirHandlers) {
    StartedWindow w(data.Path());
    std::vector<std::string> log;
    app::Form1::Hooks& h = w.core().hooks;
    h.DBGrid1CellClick = [&] { log.push_back("DBGrid1CellClick"); };
    h.DBGrid2CellClick = [&] { log.push_back("DBGrid2CellClick"); };
    h.DBGrid3CellClick = [&] { log.push_back("DBGrid3CellClick"); };
    h.DBGrid10DblClick = [&] { log.push_back("DBGrid10DblClick"); };
    h.DBGrid15CellClick = [&] { log.push_back("DBGrid15CellClick"); };
    h.DBGrid16TitleClick = [&] { log.push_back("DBGrid16TitleClick"); };
    auto* materials = w.Get<QTableView>("DBGrid3");
    // The signals are emitted directly, so grids that are hidden in the current view can be tested
    // as well.
    emit materials->clicked(materials->model()->index(0, 0));
    auto* ops = w.Get<QTableView>("DBGrid15");
    emit ops->clicked(ops->model()->index(0, 0));
    auto* norms = w.Get<QTableView>("DBGrid16");
    emit norms->horizontalHeader()->sectionClicked(0);
    auto* workers = w.Get<QTableView>("DBGrid10");
    emit workers->doubleClicked(workers->model()->index(0, 0));
    // The fresh folder holds no orders, so an invalid index stands in for a cell; the handler must
    // be reached even then.
    emit w.Get<QTableView>("DBGrid1")->clicked({});
    emit w.Get<QTableView>("DBGrid2")->clicked({});
    EXPECT_EQ(log, (std::vector<std::string>{"DBGrid3CellClick", "DBGrid15CellClick",
                                             "DBGrid16TitleClick", "DBGrid10DblClick",
                                             "DBGrid1CellClick", "DBGrid2CellClick"}));
}

// ---- repainting -------------------------------------------------------------------------------------

TEST_F(Interaction, DialogsClosingRecomputeOnce) {
    StartedWindow w(data.Path());
    // The drawing routine is replaced by a counter, since a recompute ends in one call of it.
    int draws = 0;
    w.core().unit.ctx.DrawProduct = [&] { ++draws; };
    w.window->DialogClosed();
    w.window->DialogClosed();
    w.window->DialogClosed();
    EXPECT_EQ(draws, 0); // queued, not run inside the dialog's close
    StartedWindow::Settle();
    // The three requests were merged into one queued recompute.
    EXPECT_EQ(draws, 1);

    // A recompute asked for while a handler runs (its dialog's loop turning)
    // waits until the handler is done.
    w.window->Run([&] {
        w.window->DialogClosed();
        // Turns the event loop inside the handler, as a dialog opened by it would, so the queued
        // recompute gets its chance to run too early.
        StartedWindow::Settle();
        EXPECT_EQ(draws, 1);
    });
    StartedWindow::Settle();
    EXPECT_EQ(draws, 2);

    // A drop-down list closing repaints too.
    auto* combo = qobject_cast<app::PopupCombo*>(w.Get("CmbAngle"));
    ASSERT_NE(combo, nullptr);
    emit combo->popupClosed();
    StartedWindow::Settle();
    EXPECT_EQ(draws, 3);
}

TEST_F(Interaction, ViewChangesRepaintWithTheNewColour) {
    StartedWindow w(data.Path());
    std::vector<ui::WindowColor> drawnWith;
    // The colour is read at the moment of drawing. If the repaint ran before the change was in the
    // model, the old colour would be recorded.
    w.core().unit.ctx.DrawProduct = [&] { drawnWith.push_back(w.models().Color); };
    w.window->Run([&] { w.core().N21Click(); });
    StartedWindow::Settle();
    EXPECT_EQ(drawnWith, std::vector<ui::WindowColor>{ui::WindowColor::GradientInactiveCaption});
    // A handler that changes nothing of the form does not repaint it.
    w.window->Run([] {});
    StartedWindow::Settle();
    // Still one entry: Run compares the form before and after, and an empty function leaves it as
    // it was.
    EXPECT_EQ(drawnWith.size(), 1u);
    w.window->Run([&] { w.core().N22Click(); });
    StartedWindow::Settle();
    EXPECT_EQ(drawnWith.back(), ui::WindowColor::DkShadow3D);
    EXPECT_EQ(drawnWith.size(), 2u);
}

TEST_F(Interaction, RecomputeDrawsIntoTheSketchSurface) {
    StartedWindow w(data.Path());
    w.core().unit.ctx.DrawProduct = [&] {
        // Fills the sketch area from corner to corner with white, so any point inside it can be
        // tested.
        w.core().canvas.Brush.color = calc::colors::clWhite;
        w.core().canvas.FillRect(0, 0, 510, 249);
    };
    w.window->DialogClosed();
    StartedWindow::Settle();
    // Takes the picture from the widget, not from the canvas, so the way from the one to the other
    // is covered too.
    const QImage shown = w.Get("PaintBox1")->grab().toImage();
    EXPECT_EQ(shown.pixelColor(200, 100), QColor(255, 255, 255));
}

TEST_F(Interaction, FailingRecomputeShowsItsErrorOncePerUserAction) {
    // Without the picture folder the drawing of the start node fails, which gives the test an
    // error that comes back with each recompute.
    StartedWindow w(data.Path(), /*pictures=*/false);
    StartedWindow::Settle();
    // Showing the window repainted it: the missing demo picture is reported...
    ASSERT_EQ(w.prompt.Exceptions().size(), 1u);
    // Only the file name is looked for, so the rest of the message may vary.
    EXPECT_NE(w.prompt.Exceptions()[0].find("Demo5.bmp"), std::string::npos);
    // ...and its error box closing does not bring the same error back.
    w.window->DialogClosed();
    StartedWindow::Settle();
    StartedWindow::Settle();
    EXPECT_EQ(w.prompt.Exceptions().size(), 1u);
    // A drop-down closed by the user repaints, and reports again.
    emit qobject_cast<app::PopupCombo*>(w.Get("CmbThickness"))->popupClosed();
    StartedWindow::Settle();
    // The same error is shown a second time, because a new user action ends the silence after the
    // first.
    EXPECT_EQ(w.prompt.Exceptions().size(), 2u);
    // The window works: the toolbar buttons were built without their pictures.
    MenuItem(w.window->menuBar(), "N11")->trigger();
    EXPECT_FALSE(w.Get("DBGrid3")->isHidden());
    EXPECT_TRUE(w.Get<QToolButton>("BtnAdd")->icon().isNull());
}

// ---- start-up seen from the window --------------------------------------------------------------

TEST_F(Interaction, StartsOnAFreshFolder) {
    StartedWindow w(data.Path());
    EXPECT_TRUE(w.prompt.Exceptions().empty());
    // With no order the number and the firm are both empty, which leaves two spaces before the
    // quotes.
    EXPECT_EQ(w.Get<QLabel>("LblOrder")->text(), "Заказ №  \"\"");
    EXPECT_FALSE(w.Get<QToolButton>("BtnAdd")->icon().isNull());
    EXPECT_EQ(w.window->GridModel("DBGrid3")->rowCount(), w.core().db.ClientDataSet3.RecordCount());
}

TEST_F(Interaction, StartsWithEveryFilePresent) {
    data.FillWithBuiltIns();
    // Written after the built-in tables, so the orders file read at start-up is this one. The
    // first of the two orders is the one shown as open.
    data.WriteOrders({{1, "Firma"}, {2, "Второй"}});
    StartedWindow w(data.Path());
    EXPECT_TRUE(w.prompt.Exceptions().empty());
    EXPECT_EQ(w.Get<QLabel>("LblOrder")->text(), "Заказ № 1 \"Firma\"");
    MenuItem(w.window->menuBar(), "Cl")->trigger();
    StartedWindow::Settle();
    EXPECT_EQ(w.window->GridModel("DBGrid2")->rowCount(), 2);
    EXPECT_EQ(w.window->GridModel("DBGrid2")->index(1, 1).data().toString(), "Второй");
}

TEST_F(Interaction, StartsWithADamagedFile) {
    data.FillWithBuiltIns();
    // Replaces the good file just written; the other tables keep their built-in rows.
    data.Write("material.cds", "damaged");
    StartedWindow w(data.Path());
    ASSERT_EQ(w.prompt.Exceptions().size(), 1u);
    EXPECT_NE(w.prompt.Exceptions()[0].find("material.cds"), std::string::npos);
    MenuItem(w.window->menuBar(), "N11")->trigger();
    StartedWindow::Settle();
    // The materials stay empty. The built-in rows must not take their place, or the damage would
    // be hidden from the user.
    EXPECT_EQ(w.window->GridModel("DBGrid3")->rowCount(), 0);
    store::Table& grades = w.core().db.ClientDataSet4;
    // Without the filter the grades are counted whichever material they belong to, as no material
    // is left to choose.
    w.window->Run([&] { grades.SetFiltered(false); });
    StartedWindow::Settle();
    EXPECT_GT(w.window->GridModel("DBGrid4")->rowCount(), 0);
    // An edit of another table is saved; the damaged file stays as it was.
    EXPECT_TRUE(w.window->GridModel("DBGrid4")->setData(w.window->GridModel("DBGrid4")->index(0, 1), "0,5",
                                                        Qt::EditRole));
    EXPECT_TRUE(w.window->Run([&] { w.core().db.Save(4); }));
    EXPECT_EQ(data.Read("material.cds"), "damaged");
    // Run returns false when the function ended in an error. Saving the table whose file could not
    // be read is refused, so the old bytes are not overwritten with an empty table.
    EXPECT_FALSE(w.window->Run([&] { w.core().db.Save(3); }));
    EXPECT_EQ(data.Read("material.cds"), "damaged");
}

} // namespace
} // namespace app_test
