// The window's document commands over a headless window core: the no-order
// box, the picker's date, the opener and the message when nothing opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/headless.h"
#include "documents/commands.h"
#include "tests/documents/docs_fixture.h"

namespace docs_test {
namespace {

// Each test gets its own data folder with one order line, one worker and one work record. The
// opener is a stub, so commands run to the end without starting a program.
class Commands : public ::testing::Test {
protected:
    Commands() {
        calc::EnsureGuiApplication();
        core.db.SetDataDir(dir.path());
        session.installedTemplates = OZMIRA_TEMPLATES_DIR;
        // The path is recorded before the result is returned, so a refused opening still shows in
        // `opened`. `opens` is read at each call, so a test can change it after construction.
        session.open = [this](const std::string& path) {
            opened.push_back(path);
            return opens;
        };
        AddRow(core.db.ClientDataSet1, {{"NZap", "1"}, {"Nzakaza", "2"}, {"KodIzd", "16"},
                                        {"IzdName", "Отвод"}, {"Stoimost", "250"},
                                        {"CenaWork1ed", "140"}, {"KolEd", "4"}});
        AddRow(core.db.ClientDataSet10, {{"Nomer", "1"}, {"Family", "Иванов"},
                                         {"FirstName", "Иван"}, {"MidlName", "Иванович"}});
        AddRow(core.db.ClientDataSet11, {{"KodZp", "1"}, {"Nomer", "1"}, {"NZap", "1"},
                                         {"Kol", "3"}, {"Dta", "15.12.2026"}});
        // Same day as the work record's Dta, so the day sheet and the month's sheet both find it.
        store::TextToDay("15.12.2026", core.form.DatePicker1.date);
    }
    // The filter on the order lines is what makes an order open; without it the order commands
    // answer with the error box.
    void OpenOrder() {
        core.db.ClientDataSet1.SetFilter("NZakaza=2");
        core.db.ClientDataSet1.SetFiltered(true);
    }

    // Order matters: `dir` is declared first so that it outlives `core`, whose tables use the
    // folder, and `desk` holds references into `core`.
    TempDir dir;
    calc::HeadlessCore core;
    docs::Session session;
    const docs::Desk desk{core.db, core.prompt, core.form.DatePicker1};
    std::vector<std::string> opened;
    bool opens = true;
};

using Command = void (*)(const docs::Desk&, const docs::Session&);

TEST_F(Commands, OrderCommandsWithoutAnOpenOrderShowTheErrorBoxOnly) {
    for (Command c : {Command(docs::N33Click), Command(docs::N34Click), Command(docs::N35Click)}) {
        core.prompt.errors.clear();
        c(desk, session);
        EXPECT_EQ(core.prompt.errors, std::vector<std::string>{"Не выбран заказ."});
    }
    EXPECT_TRUE(opened.empty());
    // FilesIn gives an empty list for an absent folder too, so this holds whether or not the
    // folder was made.
    EXPECT_TRUE(FilesIn(dir / "documents").empty());
}

TEST_F(Commands, OrderCommandsWriteTheirTemplateAndOpenIt) {
    OpenOrder();
    const std::vector<std::pair<Command, std::string>> cases = {
        {docs::N33Click, "KomPr_zakaz2_"}, {docs::N34Click, "Schet_zakaz2_"},
        {docs::N35Click, "Propusk_zakaz2_"}};
    for (const auto& [command, prefix] : cases) {
        OpenOrder();
        command(desk, session);
        ASSERT_FALSE(opened.empty());
        // rfind from position 0 matches only at the start; the rest of the name is left unchecked.
        EXPECT_EQ(fs::path(opened.back()).filename().string().rfind(prefix, 0), 0u) << opened.back();
        EXPECT_EQ(ReadSheet(opened.back()).at("B3").value, "Отвод");
    }
    // Three commands leave three files, so none overwrites another's.
    EXPECT_EQ(FilesIn(dir / "documents").size(), 3u);
    EXPECT_TRUE(core.prompt.messages.empty());
}

// No order is opened here: the payroll commands work from the date alone.
TEST_F(Commands, PayrollButtonsTakeThePickersDayAndMonth) {
    docs::Naryad(desk, session);
    docs::Zarplata(desk, session);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(ReadSheet(opened[0]).at("A1").value, "Наряд-заказ на 15.12.2026");
    EXPECT_EQ(ReadSheet(opened[0]).at("D3").value, "3");
    EXPECT_EQ(ReadSheet(opened[1]).at("A1").value, "Ведомость за 12.2026");
    EXPECT_EQ(ReadSheet(opened[1]).at("C3").value, "300.0000");
}

TEST_F(Commands, SaveToSpreadsheetClicksThePayrollButton) {
    int clicks = 0;
    core.form.BtnPayroll.OnClick = [&] { ++clicks; };
    docs::xl1Click(core.form.BtnPayroll);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Commands, WhenNothingOpensTheDocumentAMessageSaysWhereItIs) {
    opens = false;
    OpenOrder();
    docs::N34Click(desk, session);
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(core.prompt.messages.size(), 1u);
    EXPECT_NE(core.prompt.messages[0].find(opened[0]), std::string::npos);
}

TEST_F(Commands, AFaultIsRaisedForTheErrorBoxAndOpensNothing) {
    // This folder is never created, so no template can be found there.
    session.installedTemplates = dir / "none";
    EXPECT_THROW(docs::Naryad(desk, session), docs::DocumentError);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(FilesIn(dir / "documents").empty());
}

} // namespace
} // namespace docs_test
