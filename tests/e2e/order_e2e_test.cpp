// From a fresh data folder to a priced order line on file: the window's core
// starts as the window starts it, an order is created, a straight duct is
// selected and added with a quantity; after a restart the order is opened
// again and the line, the records in the files and the total are checked.
#include <gtest/gtest.h>

#include <string>

#include "app/form1.h"
#include "core/headless.h"
#include "store/catalogue.h"
#include "store/money.h"
#include "tests/common/temp_dir.h"
#include "tests/e2e/e2e_window.h"

namespace {

using store::Money;

using e2e::Window;

// Every row of a table file as the engine reads it back.
struct FileTable {
    FileTable(const std::string& dir, const std::string& name) {
        t.LoadFromFile(store::ResolveDataFile(dir, name));
    }
    store::Table t;
};

TEST(OrderEndToEnd, FreshFolderToAPricedLineOnFile) {
    TempDir dir;
    const Money unitPrice = Money::fromUnits(8367714); // 836,7714
    const Money total = unitPrice * 3;

    {
        Window w(dir.path());
        // A fresh folder: every start-up table is written from its built-in rows.
        EXPECT_EQ(w.f.createdFiles.size(), store::StartupLoadOrder().size());
        EXPECT_TRUE(w.f.unreadableTables.empty());
        EXPECT_FALSE(w.f.db.ClientDataSet1.Filtered());

        w.prompt.Answer("Вентмонтаж");
        w.f.N8Click();
        EXPECT_EQ(w.f.form.LblOrder.caption, "Заказ № 1 \"Вентмонтаж\"");

        // "Прямошовный", d 200: thickness 0,55, coefficient 1,2.
        w.prompt.Answer("200");
        w.f.unit.TreeView1Change(2);
        w.f.FormPaint();
        EXPECT_EQ(w.f.form.CmbThickness.text, "0,55");
        EXPECT_DOUBLE_EQ(w.f.unit.ctx.NormaArea, 0.761);

        w.prompt.Answer("3");
        w.f.N5Click(); // "Добаить"
        EXPECT_TRUE(w.prompt.errors.empty()) << w.prompt.errors.front();
        EXPECT_EQ(w.prompt.asked.back().prompt, "Введите количество в кв.м");
        EXPECT_EQ(w.f.order.OrderTotal, total);
        EXPECT_EQ(w.f.form.LblTotal.caption, "2510,3142руб.");
    }

    // What the add wrote is on file.
    {
        FileTable heads(dir.path(), "ZakazOpen.cds");
        ASSERT_EQ(heads.t.RecordCount(), 1);
        EXPECT_EQ(heads.t.FieldByName("Firma").AsString(), "Вентмонтаж");
        FileTable records(dir.path(), "norma.cds");
        records.t.SetFilter("KodIzd=1");
        records.t.SetFiltered(true);
        ASSERT_EQ(records.t.RecordCount(), 1);
        EXPECT_EQ(records.t.FieldByName("KodZapisi").AsInteger(), 1);
        EXPECT_EQ(records.t.FieldByName("NZakaza").AsInteger(), 1);
        EXPECT_EQ(records.t.FieldByName("KodMat").AsString(), "1");
        EXPECT_EQ(records.t.FieldByName("KodProf").AsString(), "1");
        EXPECT_EQ(records.t.FieldByName("Norma").AsString(), "0,761");
    }

    // A restart, and the order opened again from the orders grid.
    Window w(dir.path());
    EXPECT_TRUE(w.f.createdFiles.empty());
    EXPECT_EQ(w.f.form.LblOrder.caption, "Заказ № 1 \"Вентмонтаж\"");
    EXPECT_FALSE(w.f.db.ClientDataSet1.Filtered()); // no order open after start-up
    w.f.ClClick();
    w.f.db.ClientDataSet2.First();
    w.f.DBGrid2CellClick();
    w.f.DBGrid2TitleClick();
    EXPECT_FALSE(w.f.form.DBGrid2.visible);
    EXPECT_EQ(w.f.form.LblOrder.caption, "Заказ № 1 \"Вентмонтаж\"");
    EXPECT_EQ(w.f.order.OrderTotal, total);
    EXPECT_EQ(w.f.form.LblTotal.caption, "2510,3142руб.");

    store::Table& lines = w.f.db.ClientDataSet1;
    ASSERT_EQ(lines.RecordCount(), 1);
    lines.First();
    EXPECT_EQ(lines.FieldByName("NZap").AsInteger(), 1);
    EXPECT_EQ(lines.FieldByName("Nzakaza").AsInteger(), 1);
    EXPECT_EQ(lines.FieldByName("KodIzd").AsInteger(), 2);
    EXPECT_EQ(lines.FieldByName("IzdName").AsString(), "Воздуховод прямошовный d200 t 0,55");
    EXPECT_EQ(lines.FieldByName("EdIzm").AsString(), "кв.м");
    EXPECT_EQ(lines.FieldByName("KolEd").AsString(), "3");
    EXPECT_EQ(lines.FieldByName("CenaMat1Ed").AsMoney(), Money::fromDouble(380.5));
    EXPECT_EQ(lines.FieldByName("CenaWork1ed").AsMoney(), Money::fromDouble(76.1));
    EXPECT_EQ(lines.FieldByName("Stoimost").AsMoney(), unitPrice);

    // Removing the line empties the order and takes its record off the file.
    w.f.DBGrid1CellClick();
    w.f.N6Click(); // "Удалить"
    EXPECT_EQ(w.f.order.OrderTotal, Money());
    EXPECT_EQ(w.f.form.LblTotal.caption, "0руб.");
    FileTable linesOnFile(dir.path(), "zakaz.cds");
    EXPECT_EQ(linesOnFile.t.RecordCount(), 0);
    FileTable records(dir.path(), "norma.cds");
    records.t.SetFilter("KodIzd=1");
    records.t.SetFiltered(true);
    EXPECT_EQ(records.t.RecordCount(), 0);
}

} // namespace
