// Takeoffs end to end: an order built through the window's add path, written
// out by `ozmira-docs export` and read into a new order by `ozmira-docs
// import`, gives the same lines, prices, consumption records and sizes; an
// import with a faulty row changes no file; `ozmira-calc --batch` prices
// each row exactly as `ozmira-calc K --quote` does; the sizes a line keeps
// compute the line again and go with the line when it is removed.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "app/form1.h"
#include "app/takeoff_command.h"
#include "core/headless.h"
#include "core/replay.h"
#include "labour/labour.h"
#include "orders/displays.h"
#include "orders/composition.h"
#include "orders/cost.h"
#include "orders/line_sizes.h"
#include "orders/takeoff_run.h"
#include "store/catalogue.h"
#include "store/cdsfile.h"
#include "store/shipped.h"
#include "store/startup.h"
#include "store/takeoff.h"
#include "tests/common/calc_tool.h"
#include "tests/common/failing_writer.h"
#include "tests/common/process_run.h"
#include "tests/common/temp_dir.h"
#include "tests/e2e/e2e_window.h"

namespace {

using ProgramRun = test_common::ProcessRun;
using test_common::RunProcess;

namespace fs = std::filesystem;

ProgramRun Docs(const QStringList& args) { return RunProcess(OZMIRA_DOCS_EXE, args); }
ProgramRun Calc(const QStringList& args) { return RunProcess(OZMIRA_CALC_EXE, args); }

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every file of a folder with its bytes.
std::map<std::string, std::vector<uint8_t>> Files(const TempDir& dir) {
    std::map<std::string, std::vector<uint8_t>> all;
    for (const std::string& name : dir.Names())
        if (fs::is_regular_file(dir / name)) all[name] = dir.Read(name);
    return all;
}

using e2e::Window;

// One order line with its consumption records, as on file.
struct Line {
    int KodIzd = 0;
    std::string IzdName, EdIzm, KolEd, material, work, price;
    std::vector<std::string> records; // KodMat/KodProf/Norma
    std::optional<calc::PartInputs> sizes;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& l, std::ostream* os) {
    *os << l.KodIzd << " " << l.IzdName << " " << l.EdIzm << " x" << l.KolEd << " " << l.material << "/"
        << l.work << "/" << l.price << " records:";
    for (const std::string& r : l.records) *os << " " << r;
    if (l.sizes) {
        *os << " sizes: node " << l.sizes->node;
        for (const auto& [n, v] : l.sizes->slotValues) *os << " " << n << "=" << v;
        *os << " t=" << l.sizes->thickness << " knt=" << l.sizes->knt << " angle=" << l.sizes->angle
            << " flanges=" << l.sizes->flanges;
    }
}

std::vector<Line> OrderLines(const std::string& dir, int order) {
    store::Table lines, records;
    lines.LoadFromFile(store::ResolveDataFile(dir, "zakaz.cds"));
    records.LoadFromFile(store::ResolveDataFile(dir, "norma.cds"));
    std::vector<Line> out;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (lines.FieldByName("Nzakaza").AsInteger() != order) continue;
        Line l;
        l.KodIzd = static_cast<int>(lines.FieldByName("KodIzd").AsInteger());
        l.IzdName = lines.FieldByName("IzdName").AsString();
        l.EdIzm = lines.FieldByName("EdIzm").AsString();
        l.KolEd = lines.FieldByName("KolEd").AsString();
        l.material = lines.FieldByName("CenaMat1Ed").AsString();
        l.work = lines.FieldByName("CenaWork1ed").AsString();
        l.price = lines.FieldByName("Stoimost").AsString();
        const double nzap = lines.FieldByName("NZap").AsFloat();
        for (records.First(); !records.Eof(); records.Next())
            if (records.FieldByName("KodIzd").AsFloat() == nzap) {
                EXPECT_EQ(records.FieldByName("NZakaza").AsInteger(), order);
                l.records.push_back(records.FieldByName("KodMat").AsString() + "/" +
                                    records.FieldByName("KodProf").AsString() + "/" +
                                    records.FieldByName("Norma").AsString());
            }
        l.sizes = orders::LineInputs(dir, nzap);
        out.push_back(l);
    }
    return out;
}

// Order 1 built in the window: a straight duct, an elbow at 45°, a
// rectangular duct and a transition with their flanges, a plug.
void BuildOrder(const std::string& dir) {
    Window w(dir);
    w.prompt.Answer("Вентмонтаж");
    w.f.N8Click();
    w.Select(2, "200");
    w.Add("3");
    w.Select(16, "250", {}, "45");
    w.Add("2");
    w.Select(36, "500", {{&w.f.form.EdtD2, "300"}});
    ASSERT_TRUE(w.f.form.ChkFlanges.checked);
    w.Add("4");
    w.Select(46, "400", {{&w.f.form.EdtD2, "300"}});
    w.Add("1");
    w.Select(10, "315");
    w.Add("5");
}

TEST(TakeoffEndToEnd, ExportedOrderImportsBackToTheSameLines) {
    TempDir dir;
    BuildOrder(dir.path());
    const std::vector<Line> built = OrderLines(dir.path(), 1);
    ASSERT_EQ(built.size(), 7u); // two flange lines
    EXPECT_EQ(built[2].IzdName, "500 * 300 t 0,7");
    EXPECT_EQ(built[1].sizes->angle, "45");
    for (const Line& l : built) ASSERT_TRUE(l.sizes.has_value()) << l.IzdName;

    const std::string takeoff = dir / "order1.csv";
    const ProgramRun exported = Docs({"export", "1", "--data", QString::fromStdString(dir.path()), "--out",
                               QString::fromStdString(takeoff)});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const ProgramRun imported = Docs({"import", "2", QString::fromStdString(takeoff), "--data",
                               QString::fromStdString(dir.path()), "--firm", "Новая фирма"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("добавлено строк 7"), std::string::npos) << imported.out;

    std::vector<Line> again = OrderLines(dir.path(), 2);
    ASSERT_EQ(again.size(), built.size());
    for (size_t i = 0; i < built.size(); ++i) {
        // A product's flanges come back as the line of their own that
        // follows it, so the product line itself is imported without them.
        if (built[i].sizes->flanges) {
            ASSERT_LT(i + 1, built.size());
            EXPECT_EQ(built[i + 1].KodIzd, 37);
            EXPECT_FALSE(again[i].sizes->flanges);
            again[i].sizes->flanges = true;
        }
        EXPECT_EQ(again[i], built[i]) << built[i].IzdName;
    }

    // The new order is on file under its number and firm; order 1 is untouched.
    store::Table heads;
    heads.LoadFromFile(store::ResolveDataFile(dir.path(), "ZakazOpen.cds"));
    ASSERT_EQ(heads.RecordCount(), 2);
    heads.Last();
    EXPECT_EQ(heads.FieldByName("Nzakaza").AsInteger(), 2);
    EXPECT_EQ(heads.FieldByName("Firma").AsString(), "Новая фирма");
    EXPECT_EQ(OrderLines(dir.path(), 1), built);
    EXPECT_EQ(again[0].IzdName, "Воздуховод прямошовный d200 t 0,55");

    // Exporting the new order gives the same takeoff.
    const ProgramRun second = Docs({"export", "2", "--data", QString::fromStdString(dir.path())});
    ASSERT_EQ(second.status, 0) << second.err;
    std::ifstream in(takeoff, std::ios::binary);
    EXPECT_EQ(second.out, std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST(TakeoffEndToEnd, AFaultyRowChangesNoFile) {
    TempDir dir;
    BuildOrder(dir.path());
    const auto before = Files(dir);
    const std::string takeoff = dir / "bad.csv";
    WriteText(takeoff,
              "node;d;d2;L;angle;qty\n"
              "2;200;;;;1\n"
              "Дефлектор;200;;;;1\n"        // a demo node: no calculation
              "36;0;300;;;2\n"              // a size the part refuses
              "2;200;;1500;;1\n"            // a slot the part does not open
              "16;200;;;45;1\n");
    const auto afterWrite = Files(dir);
    for (const QString order : {"1", "3"}) {
        const ProgramRun r = Docs({"import", order, QString::fromStdString(takeoff), "--data",
                            QString::fromStdString(dir.path()), "--firm", "Х"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("ошибок: 3"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("строка 3, столбец node: у изделия «Дефлектор» нет расчёта"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("строка 4, столбец d: Сторона A должна быть больше 0"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("строка 5, столбец L: у этого изделия L не вводится"), std::string::npos) << r.err;
        EXPECT_EQ(Files(dir), afterWrite);
    }
    EXPECT_EQ(before.size() + 1, afterWrite.size());
}

TEST(TakeoffEndToEnd, AFailedSaveWhileAddingPutsEverythingBack) {
    TempDir dir;
    BuildOrder(dir.path());
    const auto before = Files(dir);
    calc::EnsureGuiApplication();
    store::Catalogue db;
    db.SetDataDir(dir.path());
    store::LoadStartupTables(db, store::StartupLoad::ReadOnly({}));
    db.ClientDataSet2.First();
    db.ClientDataSet1.SetFilter("NZakaza=1");
    db.ClientDataSet1.SetFiltered(true);
    const std::vector<uint8_t> lines = db.ClientDataSet1.SaveToPacket();
    const std::vector<uint8_t> records = db.ClientDataSet5.SaveToPacket();
    orders::TakeoffWorker w(
        db,
        orders::BindDisplays,
        OZMIRA_DEMO_DIR);
    const store::Takeoff t = store::ReadTakeoff("node;d;qty\n2;200;1\n2;300;1\n");
    ASSERT_TRUE(t.Ok());
    // The first add saves the consumption table: that save fails.
    test_common::FailingWriter writer(test_common::SaveStep::Rename, EIO);
    db.SetFileWriter(writer);
    EXPECT_THROW(orders::ImportTakeoff(w, t, false), store::Error);
    EXPECT_TRUE(writer.Failed());
    db.SetFileWriter(store::SystemFileWriter());
    EXPECT_EQ(Files(dir), before);
    EXPECT_EQ(db.ClientDataSet1.SaveToPacket(), lines);
    EXPECT_EQ(db.ClientDataSet5.SaveToPacket(), records);
    EXPECT_EQ(db.DataDir(), dir.path());
    // The order stays open on its lines and its row.
    EXPECT_TRUE(db.ClientDataSet1.Filtered());
    EXPECT_EQ(db.ClientDataSet1.RecordCount(), 7);
    EXPECT_EQ(db.ClientDataSet2.FieldByName("Nzakaza").AsInteger(), 1);

    // Without the fault the same import goes in whole.
    const orders::ImportSummary s = orders::ImportTakeoff(w, t, false);
    EXPECT_EQ(s.lines, 2u);
    EXPECT_EQ(OrderLines(dir.path(), 1).size(), 9u);
}

TEST(TakeoffEndToEnd, BatchRowsAreExactlyTheQuotesOfTheirNodes) {
    TempDir dir;
    const std::string takeoff = dir / "batch.csv";
    // Different nodes one after the other: nothing of a row may reach the next.
    struct Row {
        const char* csv;
        QStringList args;
    };
    const std::vector<Row> rows = {
        {"36;500;300;;;;;2", {"36", "--d", "500", "--d2", "300"}},
        {"16;200;;;45;;;3", {"16", "--d", "200", "--angle", "45"}},
        {"2;200;;;;0,7;1,3;1,5", {"2", "--d", "200", "--t", "0,7", "--knt", "1,3"}},
        {"Переход пр;400;300;;;;;1", {"46", "--d", "400", "--d2", "300"}},
        // The round transition asks its smaller size as it is selected.
        {"18;400;200;;;;;1", {"18", "--d", "400", "--answer", "200"}},
        {"10;315;;;;;;4", {"10", "--d", "315"}},
        {"36;500;300;;;;;2", {"36", "--d", "500", "--d2", "300"}},
    };
    std::string csv = "node;d;d2;L;angle;t;knt;qty\n";
    for (const Row& r : rows) csv += std::string(r.csv) + "\n";
    WriteText(takeoff, csv);

    const ProgramRun batch = Calc({"--batch", QString::fromStdString(takeoff), "--profit", "20", "--json"});
    ASSERT_EQ(batch.status, 0) << batch.err;
    const QJsonObject out = QJsonDocument::fromJson(QByteArray::fromStdString(batch.out)).object();
    const QJsonArray got = out["rows"].toArray();
    ASSERT_EQ(got.size(), static_cast<int>(rows.size()));
    store::Money total;
    for (size_t i = 0; i < rows.size(); ++i) {
        QStringList args = rows[i].args;
        args << "--quote" << "--profit" << "20";
        const ProgramRun one = Calc(args);
        ASSERT_EQ(one.status, 0) << one.err;
        const QJsonObject want = QJsonDocument::fromJson(QByteArray::fromStdString(one.out)).object();
        const QJsonObject row = got[static_cast<int>(i)].toObject();
        EXPECT_EQ(row["line"].toInt(), static_cast<int>(i) + 2);
        EXPECT_EQ(row["node"].toInt(), args[0].toInt());
        EXPECT_EQ(row["ItemSpec"], want["ItemSpec"]) << rows[i].csv;
        EXPECT_EQ(row["quote"].toObject(), want["quote"].toObject()) << rows[i].csv;
        EXPECT_EQ(row["AreaS"], want["AreaS"]);
        EXPECT_EQ(row["NormaArea"], want["NormaArea"]);
        EXPECT_EQ(row["MassKg"], want["MassKg"]);
        // The sum is the unit price times the quantity, as an order line's value.
        const store::Money unit =
            store::Money::fromDouble(want["quote"].toObject()["Stoimost"].toString().toDouble());
        const store::Money sum = unit * row["qty"].toDouble();
        EXPECT_EQ(row["sum"].toString().toStdString(), sum.toFixed4());
        total += sum;
    }
    EXPECT_EQ(out["total"].toString().toStdString(), total.toFixed4());

    // Faulty rows: every one listed, the others still priced, status 1.
    WriteText(takeoff, "node;d;d2;L;qty\n8;200;;;1\n2;200;;;1\n36;-5;300;;1\n2;200;;900;1\nКолено;1;;;1\n");
    const ProgramRun bad = Calc({"--batch", QString::fromStdString(takeoff)});
    EXPECT_EQ(bad.status, 1);
    for (const char* want : {"ошибок: 4", "строка 2, столбец node: у изделия «Дефлектор» нет расчёта",
                             "строка 4, столбец d: ", "строка 5, столбец L: у этого изделия L не вводится",
                             "строка 6, столбец node: неизвестное изделие «Колено»"})
        EXPECT_NE(bad.err.find(want), std::string::npos) << want << "\n" << bad.err;
    EXPECT_NE(bad.out.find("строка 3: Воздуховод прямошовный d200 t 0,55"), std::string::npos) << bad.out;
}

TEST(TakeoffEndToEnd, LineSizesComputeTheLineAgainAndGoWithIt) {
    TempDir dir;
    Window w(dir.path());
    w.prompt.Answer("Фирма");
    w.f.N8Click();
    w.Select(44, "600", {{&w.f.form.EdtD2, "400"}}, "60");
    w.f.form.ChkFlanges.checked = false;
    const std::string item = w.f.unit.ctx.ItemSpec;
    w.Add("2");
    store::Table& lines = w.f.db.ClientDataSet1;
    lines.Last();
    const double nzap = lines.FieldByName("NZap").AsFloat();
    const std::optional<calc::PartInputs> kept = orders::LineInputs(dir.path(), nzap);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->node, 44);
    EXPECT_EQ(kept->Slot("d"), "600");
    EXPECT_EQ(kept->Slot("d2"), "400");
    EXPECT_EQ(kept->angle, "60");
    EXPECT_FALSE(kept->flanges);

    // Replayed on a calculator of its own, the sizes give the line's item and price.
    calc::HeadlessCore core;
    core.unit.pictureDir = OZMIRA_DEMO_DIR;
    calc::Replay(core, *kept, orders::BindDisplays);
    EXPECT_EQ(core.unit.ctx.ItemSpec, item);
    EXPECT_EQ(orders::QuoteUnit(core.unit).cost.Stoimost, lines.FieldByName("Stoimost").AsMoney());
    EXPECT_EQ(core.unit.ctx.Inputs, *kept); // the replay read what the line keeps

    w.f.DBGrid1CellClick();
    w.f.N6Click(); // "Удалить"
    EXPECT_FALSE(orders::LineInputs(dir.path(), nzap).has_value());
}

// The calculator of the takeoff rows leaves the views of the part on the
// panel as it found them: filters, their switches and the cursors.
TEST(TakeoffEndToEnd, TheRowsCalculatorPutsTheTablesViewsBack) {
    TempDir dir;
    Window w(dir.path());
    w.Select(16, "250", {}, "45");
    store::Catalogue& db = w.f.db;
    const std::vector<store::Table*> tables = {&db.ClientDataSet3,  &db.ClientDataSet4,  &db.ClientDataSet7,
                                               &db.ClientDataSet8,  &db.ClientDataSet9,  &db.ClientDataSet14,
                                               &db.ClientDataSet15, &db.ClientDataSet16};
    // The last row of each view, so that a cursor put on the first row shows.
    for (store::Table* t : tables) t->Last();
    struct View {
        std::string filter;
        bool filtered;
        int recNo;
        int rows;
        bool operator==(const View&) const = default;
    };
    auto views = [&] {
        std::vector<View> v;
        for (store::Table* t : tables) v.push_back({t->Filter(), t->Filtered(), t->RecNo(), t->RecordCount()});
        return v;
    };
    const std::vector<View> before = views();
    {
        orders::TakeoffWorker worker(db, orders::BindDisplays, OZMIRA_DEMO_DIR);
        const orders::BatchResult r =
            orders::PriceTakeoff(worker, store::ReadTakeoff("node;d;d2;qty\n2;200;;1\n36;500;300;2\n10;315;;1\n"));
        ASSERT_TRUE(r.issues.empty()) << store::IssuesText(r.issues);
        ASSERT_EQ(r.rows.size(), 3u);
        EXPECT_NE(views(), before); // the rows' computations moved them
    }
    const std::vector<View> after = views();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(after[i].filter, before[i].filter) << tables[i]->Name();
        EXPECT_EQ(after[i].filtered, before[i].filtered) << tables[i]->Name();
        EXPECT_EQ(after[i].recNo, before[i].recNo) << tables[i]->Name();
        EXPECT_EQ(after[i].rows, before[i].rows) << tables[i]->Name();
    }
}

// The window's command: the rows go into the open order with the panel's
// percentages, the panel keeps its part, and the order's total follows.
TEST(TakeoffEndToEnd, TheWindowsImportKeepsThePanelAndUpdatesTheTotal) {
    TempDir dir;
    Window w(dir.path());
    // No order open: the error box of order handling, nothing added.
    EXPECT_EQ(app::ImportTakeoffIntoOrder(w.f, "node;d;qty\n2;200;1\n").lines, 0u);
    ASSERT_EQ(w.prompt.errors.size(), 1u);
    w.prompt.errors.clear();

    w.prompt.Answer("Фирма");
    w.f.N8Click();
    w.Select(16, "250", {}, "45");
    w.Add("1");
    const std::string item = w.f.unit.ctx.ItemSpec;
    w.f.form.EdtProfit.SetText("20");

    std::vector<std::size_t> steps;
    const orders::ImportSummary s = app::ImportTakeoffIntoOrder(
        w.f, "node;d;qty\n2;200;3\n",
        [&steps](std::size_t done, std::size_t total) {
            steps.push_back(done);
            EXPECT_EQ(total, 2u);
            return true;
        });
    EXPECT_EQ(s.lines, 1u);
    EXPECT_EQ(steps, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(w.f.unit.ctx.ItemSpec, item);
    EXPECT_EQ(w.f.form.EdtProfit.text, "20");

    // The line is priced with profit 20, as ozmira-calc prices it.
    const ProgramRun quote = Calc({"2", "--d", "200", "--quote", "--profit", "20"});
    ASSERT_EQ(quote.status, 0);
    const QJsonObject q = QJsonDocument::fromJson(QByteArray::fromStdString(quote.out)).object()["quote"].toObject();
    store::Table& lines = w.f.db.ClientDataSet1;
    lines.Last();
    EXPECT_EQ(lines.FieldByName("Stoimost").AsMoney().toFixed4(), q["Stoimost"].toString().toStdString());
    store::Money total;
    for (lines.First(); !lines.Eof(); lines.Next()) total += lines.FieldByName("Stoimost").AsMoney() *
                                                             lines.FieldByName("KolEd").AsFloat();
    EXPECT_EQ(w.f.order.OrderTotal, total);
    EXPECT_EQ(w.f.form.LblTotal.caption, total.toText() + "руб.");
    EXPECT_EQ(app::ImportedText(s), "Добавлено строк: 1 на " + s.total.toText() + "руб.");

    // The order written out holds both lines; the cursor stays on its line.
    lines.First();
    const std::string exported = app::ExportOpenOrder(w.f);
    EXPECT_EQ(store::ReadTakeoff(exported).rows.size(), 2u) << exported;
    EXPECT_EQ(lines.RecNo(), 0);
}

} // namespace
