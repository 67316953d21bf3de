// Start-up of the window's core: the load order, missing and unreadable table
// files, the grid headers, the order header and the calculator's start state.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/guard.h"
#include "app_fixture.h"
#include "calc/routines.h"
#include "store/catalogue.h"

namespace app_test {
namespace {

// The rows a table file holds, written back as a packet (filter and links off).
std::vector<uint8_t> PacketOfFile(const std::string& path) {
    store::Table t("file");
    t.LoadFromFile(path);
    return t.SaveToPacket();
}

std::vector<uint8_t> PacketOfBuiltIns(int number) {
    const std::vector<uint8_t> stored = store::BuiltInPacket(number);
    store::Table t("built-in");
    t.LoadFromPacket(stored.data() + 4, stored.size() - 4, "built-in");
    return t.SaveToPacket();
}

TEST(StartUp, FreshFolderKeepsTheBuiltInRowsAndWritesEveryFile) {
    DataDir data;
    StartedCore s(data.Path());
    EXPECT_TRUE(s.prompt.shown.empty()) << s.prompt.shown.front().text;
    EXPECT_TRUE(s.form.unreadableTables.empty());
    EXPECT_EQ(s.form.createdFiles, store::StartupLoadOrder());
    for (int n : store::StartupLoadOrder()) {
        SCOPED_TRACE(FileOf(n));
        const std::string path = store::ResolveDataFile(data.Path(), FileOf(n));
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(s.form.db.ByNumber(n).Active());
        EXPECT_EQ(PacketOfFile(path), PacketOfBuiltIns(n));
    }
    // The engineering staff are loaded only by their (disabled) editor.
    EXPECT_FALSE(std::filesystem::exists(data.File("ITR.cds")));
}

TEST(StartUp, SecondStartLoadsTheFilesAndWritesNothing) {
    DataDir data;
    data.FillWithBuiltIns();
    StartedCore s(data.Path());
    EXPECT_TRUE(s.prompt.shown.empty());
    EXPECT_TRUE(s.form.createdFiles.empty());
    EXPECT_TRUE(s.form.unreadableTables.empty());
}

TEST(StartUp, StateAfterStartUp) {
    DataDir data;
    StartedCore s(data.Path());
    const ui::FormControls& f = s.form.form;
    const calc::CalcContext& ctx = s.form.unit.ctx;

    const std::vector<std::string> materials = {"№", "Материал", "Ед.изм.", "Расход", "Цена"};
    const std::vector<std::string> labour = {"№", "Операция", "Описание", "Кол.", "Н/час", "Всего"};
    EXPECT_EQ(f.StringGrid1.colCount, 5);
    EXPECT_EQ(f.StringGrid1.rowCount, 50);
    EXPECT_EQ(f.StringGrid1.cells[0], materials);
    EXPECT_EQ(f.StringGrid2.colCount, 6);
    EXPECT_EQ(f.StringGrid2.rowCount, 20);
    EXPECT_EQ(f.StringGrid2.cells[0], labour);

    // The orders table is empty on a fresh folder: number and firm read empty.
    EXPECT_EQ(f.LblOrder.caption, "Заказ №  \"\"");
    EXPECT_EQ(f.LblTotal.caption, "");
    EXPECT_FALSE(s.form.db.ClientDataSet1.Filtered()); // no order is open

    EXPECT_EQ(ctx.SizeD, 100);
    EXPECT_EQ(ctx.ProductType, 1);
    EXPECT_EQ(ctx.LenNv, 140);
    EXPECT_EQ(ctx.NormaMode, "A");
    EXPECT_FALSE(ctx.D2Edited);
    EXPECT_FALSE(ctx.LengthsEdited);
    EXPECT_FALSE(ctx.SizeDAsked);
    EXPECT_EQ(ctx.DrawProductName, "DrawDemoPicture");
    EXPECT_TRUE(static_cast<bool>(ctx.DrawProduct));

    // The parameter panel after its reset.
    EXPECT_FALSE(f.EdtL.enabled);
    EXPECT_FALSE(f.CmbAngle.enabled);
    using Controls = std::vector<const ui::Control*>;
    for (const ui::Control* c : Controls{&f.EdtNn, &f.EdtNv, &f.EdtD2, &f.Edt5, &f.EdtSmY, &f.LblNn,
                                         &f.LblNv, &f.LblD2, &f.Lbl5, &f.LblSmY})
        EXPECT_FALSE(c->visible);
    for (const ui::Control* c : Controls{&f.EdtD, &f.LblD, &f.LblL, &f.EdtL}) EXPECT_TRUE(c->visible);

    // The product filters: products of ProductType 1 (none), operations of product 0.
    EXPECT_EQ(s.form.db.ClientDataSet8.Filter(), "KodIzd=1");
    EXPECT_TRUE(s.form.db.ClientDataSet8.Filtered());
    EXPECT_EQ(s.form.db.ClientDataSet8.RecordCount(), 0);
    EXPECT_EQ(s.form.db.ClientDataSet14.Filter(), "KeyIzd=0");
    EXPECT_TRUE(s.form.db.ClientDataSet14.Filtered());

    EXPECT_EQ(f.DatePicker1.date, store::Today());
}

TEST(StartUp, HandlersAreBound) {
    DataDir data;
    StartedCore s(data.Path());
    ui::FormControls& f = s.form.form;
    // The parameter panel's handlers come from the calculator.
    for (const ui::Edit* e : {&f.EdtD, &f.EdtD2, &f.EdtL, &f.EdtNn, &f.Edt5, &f.EdtNv, &f.EdtSmY}) {
        EXPECT_TRUE(static_cast<bool>(e->OnClick));
        EXPECT_TRUE(static_cast<bool>(e->OnChange));
    }
    for (const ui::Edit* e : std::vector<const ui::Edit*>{&f.CmbAngle, &f.CmbThickness, &f.EdtKnt})
        EXPECT_TRUE(static_cast<bool>(e->OnChange));
    // A click on EdtD always prompts for the main size.
    s.prompt.Answer("250");
    f.EdtD.Click();
    ASSERT_EQ(s.prompt.Texts("input").size(), 1u);
    EXPECT_EQ(s.prompt.shown.back().caption, "Параметр");
    EXPECT_EQ(s.prompt.shown.back().text, "Введите размер");
    EXPECT_EQ(s.prompt.shown.back().preset, "100");
    EXPECT_EQ(s.form.unit.ctx.SizeD, 250);
    EXPECT_EQ(f.EdtD.text, "250");
}

TEST(StartUp, FirstOrderNamedInTheOrderHeader) {
    DataDir data;
    data.FillWithBuiltIns();
    data.WriteOrders({{2, "Second"}, {1, "Firma"}, {3, "Third"}});
    StartedCore s(data.Path());
    EXPECT_TRUE(s.prompt.shown.empty());
    EXPECT_EQ(s.form.form.LblOrder.caption, "Заказ № 1 \"Firma\"");
    EXPECT_FALSE(s.form.db.ClientDataSet1.Filtered());
}

// A damaged file of each table: the error box names the file, only that table
// stays closed, the rest of start-up runs, and the file is never written over.
class DamagedFile : public ::testing::TestWithParam<int> {};

TEST_P(DamagedFile, OnlyItsTableStaysClosed) {
    const int damaged = GetParam();
    const std::string file = FileOf(damaged);
    DataDir data;
    data.FillWithBuiltIns();
    data.WriteOrders({{1, "Firma"}});
    const std::string garbage = "this is not a table file";
    data.Write(file, garbage);

    StartedCore s(data.Path());
    const std::vector<std::string> errors = s.prompt.Exceptions();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot open file"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_EQ(s.form.unreadableTables, std::vector<int>{damaged});
    for (int n : store::StartupLoadOrder())
        EXPECT_EQ(s.form.db.ByNumber(n).Active(), n != damaged) << FileOf(n);

    // The rest of start-up ran.
    EXPECT_EQ(s.form.form.StringGrid1.cells[0][1], "Материал");
    EXPECT_EQ(s.form.unit.ctx.DrawProductName, "DrawDemoPicture");
    EXPECT_EQ(s.form.form.LblOrder.caption, damaged == 2 ? "" : "Заказ № 1 \"Firma\"");

    // Saving the other tables leaves the damaged file alone; saving the closed
    // table itself is refused.
    for (int n : store::StartupLoadOrder()) {
        if (n != damaged) {
            EXPECT_NO_THROW(s.form.db.Save(n)) << FileOf(n);
        }
    }
    EXPECT_THROW(s.form.db.Save(damaged), store::Error);
    EXPECT_EQ(data.Read(file), garbage);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, DamagedFile, ::testing::ValuesIn(store::StartupLoadOrder()),
                         [](const auto& info) { return std::string("ClientDataSet") + std::to_string(info.param); });

TEST(StartUp, AFolderInPlaceOfAFileIsUnreadable) {
    DataDir data;
    data.FillWithBuiltIns();
    std::filesystem::remove(data.File("profil.cds"));
    std::filesystem::create_directory(data.File("profil.cds"));
    StartedCore s(data.Path());
    // A folder is not a table file: it cannot be read, and it is not replaced.
    ASSERT_EQ(s.prompt.Exceptions().size(), 1u);
    EXPECT_NE(s.prompt.Exceptions()[0].find("profil.cds"), std::string::npos);
    EXPECT_EQ(s.form.unreadableTables, std::vector<int>{4});
    EXPECT_TRUE(std::filesystem::is_directory(data.File("profil.cds")));
    for (int n : store::StartupLoadOrder())
        EXPECT_EQ(s.form.db.ByNumber(n).Active(), n != 4) << FileOf(n);
}

TEST(StartUp, UnwritableFolderReportsOnceAndKeepsBuiltInRows) {
    StartedCore s("/proc/ozmira-no-such-folder");
    EXPECT_EQ(s.prompt.Exceptions().size(), 1u);
    EXPECT_TRUE(s.form.createdFiles.empty());
    for (int n : store::StartupLoadOrder())
        EXPECT_TRUE(s.form.db.ByNumber(n).Active()) << FileOf(n);
    EXPECT_GT(s.form.db.ClientDataSet3.RecordCount(), 0);
    EXPECT_EQ(s.form.form.StringGrid2.cells[0][0], "№");
}

TEST(StartUp, PicturesAreLookedUpInOrderWithoutRegardToCase) {
    DataDir first, second;
    second.Write("DEMO5.BMP", "x");
    first.Write("fon5.bmp", "x");
    second.Write("fon5.bmp", "y");
    ScriptedPrompter prompt;
    app::Form1 form(prompt);
    form.pictureDirs = {first.Path(), second.Path()};
    EXPECT_EQ(form.PicturePath("fon5.bmp"), first.File("fon5.bmp"));
    EXPECT_EQ(form.PicturePath("Demo5.bmp"), second.File("DEMO5.BMP"));
    EXPECT_EQ(form.PicturePath("Spisok1.bmp"), "");
}

TEST(StartUp, DemoPictureDrawsFromTheShippedPictures) {
    DataDir data;
    StartedCore s(data.Path());
    EXPECT_TRUE(app::Guard(s.prompt, [&] { s.form.FormPaint(); }));
    EXPECT_TRUE(s.prompt.Exceptions().empty());
    // The picture lies at (100, 50) on the window-coloured surface.
    const QImage& img = s.form.canvas.Image();
    EXPECT_EQ(img.pixelColor(5, 5), QColor(105, 105, 105));
    bool drawn = false;
    for (int x = 100; x < 400 && !drawn; x += 3)
        for (int y = 50; y < 200 && !drawn; y += 3) drawn = img.pixelColor(x, y) != QColor(105, 105, 105);
    EXPECT_TRUE(drawn);
}

TEST(StartUp, MissingPicturesFailOnlyThePaint) {
    DataDir data;
    StartedCore s(data.Path(), /*pictures=*/false);
    EXPECT_TRUE(s.prompt.shown.empty()); // start-up itself goes on without them
    EXPECT_FALSE(app::Guard(s.prompt, [&] { s.form.FormPaint(); }));
    ASSERT_EQ(s.prompt.Exceptions().size(), 1u);
    EXPECT_NE(s.prompt.Exceptions()[0].find("Demo5.bmp"), std::string::npos);
}

} // namespace
} // namespace app_test
