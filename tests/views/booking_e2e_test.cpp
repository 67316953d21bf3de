// From a fresh data folder to a booking on file: a worker is added in the
// workers' editing view, an order with a line is made, part of the line is
// booked to the worker in the payroll view, and after a restart the booking
// is read back from "Zarplata.cds" and listed for its line.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "views_fixture.h"

namespace views_test {
namespace {

TEST(BookingEndToEnd, FreshFolderToABookingFoundAfterARestart) {
    TempDir dir;
    const int32_t day = store::DayNumber(2026, 12, 15);
    {
        Core c(dir.path());
        app::Form1& f = c.f;
        EXPECT_TRUE(c.prompt.errors.empty());

        // "Список Рабочих" -> "Редактировать": a worker typed into the grid,
        // then "Сохранить и закрыть".
        f.N21Click();
        AddRow(f.db.ClientDataSet10, {{"Nomer", "17"}, {"Family", "Соколов"},
                                     {"FirstName", "Пётр"}, {"MidlName", "Ильич"}});
        f.N22Click();
        EXPECT_FALSE(f.db.ClientDataSet10.Active());

        // A new order with one line: "Прямошовный" d 200, 8 square metres.
        c.prompt.Answer("Вентмонтаж");
        f.N8Click();
        c.prompt.Answer("200");
        f.unit.TreeView1Change(2);
        f.FormPaint();
        c.prompt.Answer("8");
        f.N5Click();
        ASSERT_TRUE(c.prompt.errors.empty()) << c.prompt.errors.front();
        ASSERT_EQ(f.db.ClientDataSet1.RecordCount(), 1);

        // "Зарплата" -> "Начислить"; the line clicked, the worker double-clicked.
        f.N18Click();
        ASSERT_EQ(f.db.ClientDataSet10.RecordCount(), 1);
        f.db.ClientDataSet1.First();
        f.DBGrid1CellClick();
        f.form.DatePicker1.date = day;
        c.prompt.Answer("5,5");
        f.DBGrid10DblClick();
        EXPECT_TRUE(c.prompt.errors.empty()) << c.prompt.errors.front();
        EXPECT_EQ(f.db.ClientDataSet11.RecordCount(), 1);
    }

    OnFile work(dir.path(), "Zarplata.cds");
    ASSERT_EQ(work.t.RecordCount(), 1);
    work.t.First();
    EXPECT_EQ(work.t.FieldByName("KodZp").AsFloat(), 1);
    EXPECT_EQ(work.t.FieldByName("Nomer").AsFloat(), 17);
    EXPECT_EQ(work.t.FieldByName("NZap").AsFloat(), 1);
    EXPECT_EQ(work.t.FieldByName("Kol").AsFloat(), 5.5);
    EXPECT_EQ(work.t.FieldByName("Dta").AsString(), "15.12.2026");

    // The restarted program lists the booking under its line, and the rest of
    // the line can still be booked, no more.
    Core c(dir.path());
    app::Form1& f = c.f;
    EXPECT_TRUE(f.createdFiles.empty());
    f.N18Click();
    f.db.ClientDataSet1.First();
    f.DBGrid1CellClick();
    EXPECT_EQ(Column(f.db.ClientDataSet11, "Kol"), std::vector<double>{5.5});
    f.form.DatePicker1.date = day;
    c.prompt.Answer("3");
    f.DBGrid10DblClick();
    EXPECT_EQ(c.prompt.errors, std::vector<std::string>{"В данном представлении достаточно записей."});
    c.prompt.Answer("2,5");
    f.DBGrid10DblClick();
    OnFile after(dir.path(), "Zarplata.cds");
    EXPECT_EQ(Column(after.t, "KodZp"), (std::vector<double>{1, 2}));
}

} // namespace
} // namespace views_test
