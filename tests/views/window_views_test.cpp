// The views in the Qt window, offscreen: the grids of each view shown with
// titles that fit their columns, cell editing refused with the engine's
// message, a detail row appended through its grid taking its master's link,
// deleting through the grid after a confirmation. With OZMIRA_VIEWS_SHOTS set
// to a folder, each view is also saved there as a picture to look at.
#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QStyle>
#include <QTableView>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/tablemodel.h"
#include "ui/tablework.h"
#include "app/tform1.h"
#include "views_fixture.h"

namespace views_test {
namespace {

// Drives the real Qt window from a test. The prompter collects the errors and questions the window
// raises, so tests read `prompt` rather than watching for message boxes. It is declared before
// `w`, so it is built first and outlives the window that uses it.
struct Window {
    explicit Window(const std::string& dir) {
        app::StartOptions options;
        options.dataDir = dir;
        options.pictureDirs = {OZMIRA_PICTURES_DIR};
        w = std::make_unique<app::TForm1>(prompt, options);
        w->show();
        Settle();
    }
    // Handling one event can queue others, such as a layout or a repaint, so several passes are
    // made. The count is fixed, so the call returns without needing an event loop.
    static void Settle() {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    app::Form1& core() { return w->core(); }
    // Gives null both for an unknown widget and for one that is not a table view, so callers that
    // may get a wrong name assert on the result.
    QTableView* Grid(const std::string& name) { return qobject_cast<QTableView*>(w->Widget(name)); }
    // Goes through the window's own Run instead of calling the core directly, then settles, so
    // grids and geometry can be checked as soon as it returns.
    void Run(void (app::Form1::*command)()) {
        w->Run([this, command] { (core().*command)(); });
        Settle();
    }
    calc::ScriptedPrompter prompt;
    std::unique_ptr<app::TForm1> w;
};

// Workers with long names, an order line and its bookings, a grade of a
// second material: something to read in every grid.
void FillData(app::Form1& f) {
    AddRow(f.db.ClientDataSet10, {{"Nomer", "101"}, {"Family", "Константинопольский"},
                                  {"FirstName", "Александр"}, {"MidlName", "Вениаминович"}});
    AddRow(f.db.ClientDataSet10, {{"Nomer", "102"}, {"Family", "Петров"}, {"FirstName", "Иван"},
                                  {"MidlName", "Сергеевич"}});
    f.db.Save(10);
    AddRow(f.db.ClientDataSet1, {{"NZap", "1"}, {"Nzakaza", "1"}, {"KodIzd", "2"},
                                 {"IzdName", "Воздуховод прямошовный d200 t 0,55"},
                                 {"EdIzm", "кв.м"}, {"CenaMat1Ed", "380,5"},
                                 {"CenaWork1ed", "76,1"}, {"Stoimost", "836,7714"}, {"KolEd", "12"}});
    f.db.Save(1);
    AddRow(f.db.ClientDataSet11, {{"KodZp", "1"}, {"Nomer", "101"}, {"NZap", "1"}, {"Kol", "7,5"},
                                  {"Dta", "15.12.2026"}});
    f.db.Save(11);
}

// One case of the parameterised test: `name` becomes both the test's suffix and the picture's file
// name, `open` is the command that shows the view, and `grids` are the controls to measure.
struct ViewShot {
    const char* name;
    void (app::Form1::*open)();
    std::vector<std::string> grids;
};
// GoogleTest finds this by argument-dependent lookup and prints the view's name for a parameter
// instead of its raw bytes.
void PrintTo(const ViewShot& v, std::ostream* os) { *os << v.name; }

class WindowViews : public ::testing::TestWithParam<ViewShot> {
protected:
    TempDir dir;
};

TEST_P(WindowViews, ShowTheirGridsWithTitlesThatFit) {
    const ViewShot& v = GetParam();
    {
        // The inner block ends this core before the window starts on the same folder.
        Core c(dir.path());
        FillData(c.f);
    }
    Window win(dir.path());
    win.Run(&app::Form1::N18Click); // the payroll view reloads what FillData wrote
    // Closes the workers and work tables again, so the view under test opens them itself if it
    // needs them.
    win.Run(&app::Form1::N19Click);
    win.Run(v.open);
    if (std::string(v.name) == "payroll") {
        // Every grid must have rows further down, and the bookings grid follows the chosen order
        // line. The cursor is put on the first line, which has a booking, and its click handler is
        // run.
        win.core().db.ClientDataSet1.First();
        win.Run(&app::Form1::DBGrid1CellClick);
    }
    if (std::string(v.name) == "products") {
        // The product with parts and rules.
        ASSERT_TRUE(Seek(win.core().db.ClientDataSet8, "KodIzd", 8));
        Window::Settle();
    }
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(win.prompt.errors.empty()) << win.prompt.errors.front();
    QWidget* surface = win.w->Surface();
    const QRect client(QPoint(0, 0), surface->size());
    for (const std::string& name : v.grids) {
        SCOPED_TRACE(name);
        QTableView* grid = win.Grid(name);
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->isVisible());
        // A widget's geometry is in its parent's coordinates, so this comparison takes each grid
        // to be a direct child of the surface.
        EXPECT_TRUE(client.contains(grid->geometry())) << "the grid lies beyond the window";
        const QHeaderView* header = grid->horizontalHeader();
        const QFontMetrics fm(header->font());
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            // Four pixels of slack: a title 60 pixels wide needs a column of at least 64.
            EXPECT_GE(header->sectionSize(c), fm.horizontalAdvance(title) + 4)
                << "title cut off: " << title.toStdString();
        }
        // Without rows the cell check below would pass with nothing measured.
        EXPECT_GT(grid->model()->rowCount(), 0);
        // The order lines keep the designed widths of their columns; every
        // grid of the views shows all its columns and whole cell texts.
        if (name == "DBGrid1") continue;
        // A scroll range of zero means that the columns fit the viewport together.
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "columns beyond the grid";
        const QFontMetrics cells(grid->font());
        // The item delegate leaves a focus-frame margin and one pixel each side.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            for (int c = 0; c < header->count(); ++c) {
                const QString text = grid->model()->index(r, c).data().toString();
                // Hidden columns are not skipped here. Their section size is 0, so hiding a column
                // in one of these grids fails the test even where its cells are empty.
                EXPECT_GE(header->sectionSize(c), cells.horizontalAdvance(text) + margins)
                    << "cell cut off: " << text.toStdString();
            }
        }
    }
    // The folder must already exist, since saving a picture does not create it, and a failed save
    // fails the test.
    if (const char* shots = std::getenv("OZMIRA_VIEWS_SHOTS")) {
        const QString file = QString::fromLocal8Bit(shots) + "/" + v.name + ".png";
        EXPECT_TRUE(win.w->grab().save(file)) << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, WindowViews,
    ::testing::Values(ViewShot{"materials", &app::Form1::N11Click, {"DBGrid3", "DBGrid4"}},
                      ViewShot{"products", &app::Form1::N15Click, {"DBGrid8", "DBGrid9", "DBGrid7"}},
                      ViewShot{"payroll", &app::Form1::N18Click, {"DBGrid1", "DBGrid10", "DBGrid11"}},
                      ViewShot{"workers", &app::Form1::N21Click, {"DBGrid10"}}),
    [](const auto& info) { return std::string(info.param.name); });

class GridEditing : public ::testing::Test {
protected:
    TempDir dir;
};

// The refused text leaves the table in the Edit state, and the next cell typed in the same row
// carries on that edit. Model row 1 is the material with KodMat 2, which is why the saved file is
// searched for that key.
TEST_F(GridEditing, ALetterInANumberCellIsRefusedWithTheEnginesMessage) {
    Window win(dir.path());
    win.Run(&app::Form1::N11Click);
    app::TableModel* model = win.w->GridModel("DBGrid3");
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->setData(model->index(1, 0), QString("abc"), Qt::EditRole));
    EXPECT_EQ(win.prompt.errors, std::vector<std::string>{"'abc' is not a valid floating point value"});
    EXPECT_EQ(win.core().db.ClientDataSet3.GetState(), store::Table::State::Edit);
    EXPECT_TRUE(model->setData(model->index(1, 1), QString("Шина медная"), Qt::EditRole));
    win.core().form.material.Click();
    OnFile on(dir.path(), "material.cds");
    ASSERT_TRUE(Seek(on.t, "KodMat", 2));
    EXPECT_EQ(on.t.FieldByName("MatName").AsString(), "Шина медная");
}

TEST_F(GridEditing, ARuleAppendedInItsGridTakesThePartsKodDet) {
    Window win(dir.path());
    win.Run(&app::Form1::N15Click);
    store::Catalogue& db = win.core().db;
    // The order matters: the product decides which parts are visible, and the part decides which
    // rules are, so the product is sought first.
    ASSERT_TRUE(Seek(db.ClientDataSet8, "KodIzd", 8));
    ASSERT_TRUE(Seek(db.ClientDataSet9, "KodDet", 3));
    Window::Settle();
    app::TableModel* rules = win.w->GridModel("DBGrid7");
    ASSERT_EQ(rules->rowCount(), 3);
    rules->appendRow();
    Window::Settle();
    EXPECT_EQ(rules->rowCount(), 4);
    EXPECT_EQ(db.ClientDataSet7.FieldByName("KodDet").AsFloat(), 3);
    // A deletion asks first; refused, the row stays.
    win.prompt.confirmAnswer = false;
    // Rows count from 0, so with four rules index 3 is the appended one. The same call is made
    // twice, and only the confirmation answer differs.
    rules->deleteRow(3);
    Window::Settle();
    EXPECT_EQ(rules->rowCount(), 4);
    win.prompt.confirmAnswer = true;
    rules->deleteRow(3);
    Window::Settle();
    EXPECT_EQ(rules->rowCount(), 3);
    EXPECT_TRUE(win.prompt.errors.empty());

    // A product without parts: its parts grid has nothing to delete.
    ASSERT_TRUE(Seek(db.ClientDataSet8, "KodIzd", 2));
    Window::Settle();
    app::TableModel* parts = win.w->GridModel("DBGrid9");
    ASSERT_EQ(parts->rowCount(), 0);
    // The list of errors was empty until here, so the comparison also proves that this call raised
    // just one.
    parts->deleteRow(parts->cursorRow());
    EXPECT_EQ(win.prompt.errors, std::vector<std::string>{calc::kNothingToDelete});
}

TEST_F(GridEditing, ClickingALineAndDoubleClickingAWorkerBooksIt) {
    {
        Core c(dir.path());
        FillData(c.f);
    }
    Window win(dir.path());
    win.Run(&app::Form1::N18Click);
    // Set before the booking is made, and a day later than the date FillData wrote, so the new row
    // can be told apart by its Dta.
    win.core().form.DatePicker1.date = store::DayNumber(2026, 12, 16);
    QTableView* lines = win.Grid("DBGrid1");
    QTableView* workers = win.Grid("DBGrid10");
    // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
    // grid itself.
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                      lines->visualRect(lines->model()->index(0, 1)).center());
    Window::Settle();
    EXPECT_EQ(win.Grid("DBGrid11")->model()->rowCount(), 1); // the line's booking of 7,5
    // Queued beforehand, because the quantity is asked for while the double click is still being
    // handled.
    win.prompt.Answer("4,5");
    const QPoint second = workers->visualRect(workers->model()->index(1, 1)).center();
    // A plain click on the second worker, number 102, comes first, as it does with a real mouse.
    QTest::mouseClick(workers->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(workers->viewport(), Qt::LeftButton, {}, second);
    Window::Settle();
    EXPECT_TRUE(win.prompt.errors.empty()) << win.prompt.errors.front();
    ASSERT_EQ(win.prompt.asked.size(), 1u);
    EXPECT_EQ(win.Grid("DBGrid11")->model()->rowCount(), 2);
    // The test saves nothing itself, so the booking must have reached the file on its own. The new
    // row is the last one: KodZp 2 follows the existing 1, and the typed 4,5 reads back as 4.5.
    OnFile on(dir.path(), "Zarplata.cds");
    on.t.Last();
    EXPECT_EQ(on.t.FieldByName("KodZp").AsFloat(), 2);
    EXPECT_EQ(on.t.FieldByName("Nomer").AsFloat(), 102);
    EXPECT_EQ(on.t.FieldByName("Kol").AsFloat(), 4.5);
    EXPECT_EQ(on.t.FieldByName("Dta").AsString(), "16.12.2026");
}

} // namespace
} // namespace views_test
