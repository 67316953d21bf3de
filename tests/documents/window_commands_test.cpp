// The window core's menu commands and toolbar buttons reach the documents:
// "Счет" without and with an open order, "Сохранить в  xl" through "З/п",
// and "Н/з". Headless, nothing can open a document, so a message says where
// it was written.
#include <gtest/gtest.h>

#include <string>

#include "app/form1.h"
#include "core/headless.h"
#include "tests/documents/docs_fixture.h"

namespace docs_test {
namespace {

// Runs the window's commands without a screen. Form1 works on a temporary data folder and reports
// through a scripted prompter, so a test clicks, takes the path from the recorded message and
// reads the workbook found there.
class WindowCommands : public ::testing::Test {
protected:
    WindowCommands() {
        calc::EnsureGuiApplication();
        // The data folder's own templates: the ones beside the program.
        fs::create_directories(dir / "templates");
        // The three templates behind the commands tested here; a missing one throws and fails the
        // test during setup.
        for (const char* name : {"Schet", "Zarplata", "Naryad"})
            fs::copy_file(std::string(OZMIRA_TEMPLATES_DIR) + "/" + name + ".xlsx",
                          dir / ("templates/" + std::string(name) + ".xlsx"));
        f.SetDataDir(dir.path());
        f.FormCreate();
        AddRow(f.db.ClientDataSet1, {{"NZap", "1"}, {"Nzakaza", "3"}, {"KodIzd", "16"},
                                     {"IzdName", "Отвод d=200"}, {"Stoimost", "250"},
                                     {"CenaWork1ed", "140"}, {"KolEd", "4"}});
        AddRow(f.db.ClientDataSet10, {{"Nomer", "7"}, {"Family", "Орлов"}, {"FirstName", "Олег"},
                                      {"MidlName", "Олегович"}});
        AddRow(f.db.ClientDataSet11, {{"KodZp", "1"}, {"Nomer", "7"}, {"NZap", "1"}, {"Kol", "3"},
                                      {"Dta", "15.12.2026"}});
        // The payroll takes its month from this picker, which gives the heading "12.2026".
        store::TextToDay("15.12.2026", f.form.DatePicker1.date);
    }
    // The path named by the last message.
    std::string LastWritten() const {
        if (prompt.messages.empty()) return {};
        const std::string& m = prompt.messages.back();
        // Takes the text between the first two double quotes. In `a "bc" d` they stand at 2 and 5,
        // so substr(3, 2) gives bc.
        const size_t a = m.find('"'), b = m.find('"', a + 1);
        return m.substr(a + 1, b - a - 1);
    }

    // The order matters: f is built with prompt and uses it, so prompt must come first.
    // Destruction runs backwards, and the folder goes last.
    TempDir dir;
    calc::ScriptedPrompter prompt;
    app::Form1 f{prompt};
};

TEST_F(WindowCommands, InvoiceMenuCommand) {
    // No order is open yet, so the click must give exactly one error and no message about a
    // written file.
    f.N34Click();
    EXPECT_EQ(prompt.errors, std::vector<std::string>{"Не выбран заказ."});
    EXPECT_TRUE(prompt.messages.empty());
    // An order counts as open when the lines table is filtered to its number.
    f.db.ClientDataSet1.SetFilter("NZakaza=3");
    f.db.ClientDataSet1.SetFiltered(true);
    f.N34Click();
    const std::string path = LastWritten();
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(dir / "documents"));
    ExpectCells(RowsFrom(ReadSheet(path), 3),
                {{"A3", Num("1")}, {"B3", Str("Отвод d=200")}, {"C3", Str("шт.")},
                 {"D3", Str("4")}, {"E3", Num("250.0000")}, {"F3", Num("1000.0000")}});
}

TEST_F(WindowCommands, SaveToSpreadsheetAndTheWorkOrderButton) {
    f.xl1Click();
    const std::string payroll = LastWritten();
    ExpectCells(RowsFrom(ReadSheet(payroll), 1),
                {{"A1", Str("Ведомость за 12.2026")}, {"C1", SheetCell{"", "", "", ""}},
                 {"A2", Str("№")}, {"B2", Str("Фамилия, имя, отчество")},
                 {"C2", Str("Начислено, руб.")}, {"D2", Str("Подпись")},
                 {"A3", Num("1")}, {"B3", Str("Орлов Олег Олегович")}, {"C3", Num("300.0000")}});
    // Goes through the button's own click, which also checks that the button is connected to the
    // command.
    f.form.BtnWorkOrder.Click();
    const std::string workOrder = LastWritten();
    // LastWritten reads the newest message, so an equal path would mean that the button reported
    // no document of its own.
    EXPECT_NE(workOrder, payroll);
    ExpectCells(RowsFrom(ReadSheet(workOrder), 3),
                {{"A3", Num("1")}, {"B3", Str("Орлов Олег Олегович")},
                 {"C3", Str("Отвод d=200")}, {"D3", Str("3")}});
    EXPECT_TRUE(prompt.errors.empty());
}

} // namespace
} // namespace docs_test
