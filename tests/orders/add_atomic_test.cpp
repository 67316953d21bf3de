// An add that fails part-way leaves every table and every file as it was: no
// line without prices, no consumption records without their line.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "orders/add.h"
#include "orders_fixture.h"
#include "store/error.h"

namespace {

using orders_test::AddRow;
using orders_test::FileBytes;
using orders_test::OrdersFixture;

struct Failure {
    const char* name;
    const char* quantity;
    // A conversion error (a text that is not a number) rather than a file error.
    bool conversion;
    // Breaks the item or the catalogue just before the add.
    std::function<void(calc::Unit1&)> breakIt;
    // Mends what breakIt did to the data folder.
    std::function<void(calc::Unit1&)> repair;
};

void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

void Nothing(calc::Unit1&) {}

// The flexible insert with one part whose rule covers 80 <= d < 1600.
void GiveFlexInsertAPart(store::Catalogue& db, const std::string& kodMat, const std::string& kol,
                         const std::string& udVes) {
    AddRow(db.ClientDataSet3, {{"KodMat", "16"}, {"MatName", "Ткань"}, {"UdVes", udVes}});
    AddRow(db.ClientDataSet4, {{"KodProf", "8"}, {"Profile", "ткань"}, {"KodMat", kodMat}, {"Cena", "2"}});
    AddRow(db.ClientDataSet9, {{"KodDet", "20"}, {"KodIzd", "7"}, {"NameDet", "Ткань"}});
    AddRow(db.ClientDataSet7, {{"KodSost", "50"}, {"KodProf", "8"}, {"KodDet", "20"}, {"Kol", kol},
                               {"MinR", "80"}, {"MaxR", "1600"}, {"Formula", "1"}});
}

void FlexInsert(calc::Unit1& u, double d) {
    u.ctx.ProductType = 7;
    u.ctx.SizeD = d;
    u.ctx.NormaMode = "B";
}

class FailedAdd : public OrdersFixture, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedAdd, LeavesEveryTableAndFileAsItWas) {
    const Failure& f = GetParam();
    NewOrder("Альфа");
    SetItem(2, 300, 0.8, " d300");
    Add("1");
    f.breakIt(u);
    // One complete line with its record is in the tables before the failing add.
    const int numbers[] = {1, 2, 5, 11};
    std::vector<std::vector<uint8_t>> rows;
    for (int n : numbers) rows.push_back(Rows(n));
    const auto zakaz = FileBytes(File("zakaz.cds"));
    const auto norma = FileBytes(File("norma.cds"));
    const store::Money total = order.OrderTotal;
    const std::string label = u.form.LblTotal.caption;

    core.prompt.Answer(f.quantity);
    if (f.conversion) {
        EXPECT_THROW(orders::AddClik(u, order), store::ConversionError);
    } else {
        EXPECT_THROW(orders::AddClik(u, order), store::Error);
    }

    for (size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(Rows(numbers[i]), rows[i]) << "table " << numbers[i];
    EXPECT_EQ(FileBytes(File("zakaz.cds")), zakaz);
    EXPECT_EQ(FileBytes(File("norma.cds")), norma);
    EXPECT_EQ(order.OrderTotal, total);
    EXPECT_EQ(u.form.LblTotal.caption, label);

    // The next add that succeeds takes the next numbers, as if nothing had happened.
    f.repair(u);
    SetItem(2, 300, 0.8, " d300");
    u.form.EdtFot.text = "27,5";
    Add("1");
    core.db.ClientDataSet1.Last();
    EXPECT_EQ(core.db.ClientDataSet1.FieldByName("NZap").AsInteger(), 2);
    core.db.ClientDataSet5.SetFiltered(false);
    core.db.ClientDataSet5.Last();
    EXPECT_EQ(core.db.ClientDataSet5.FieldByName("KodZapisi").AsInteger(), 2);
    EXPECT_EQ(core.db.ClientDataSet5.FieldByName("KodIzd").AsInteger(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedAdd,
    ::testing::Values(
        Failure{"QuantityNotANumber", "два", true, Nothing, Nothing},
        Failure{"QuantityWithAPoint", "1.5", true, Nothing, Nothing},
        Failure{"PercentageNotANumber", "1", true, [](calc::Unit1& u) { u.form.EdtFot.text = "27.5"; }, Nothing},
        Failure{"NoRuleForTheSize", "1", true,
                [](calc::Unit1& u) {
                    GiveFlexInsertAPart(u.db, "16", "1", "1");
                    FlexInsert(u, 1600);
                },
                Nothing},
        Failure{"GradeWithoutMaterial", "1", true,
                [](calc::Unit1& u) {
                    GiveFlexInsertAPart(u.db, "", "1", "1");
                    FlexInsert(u, 300);
                },
                Nothing},
        Failure{"CountNotInteger", "1", true,
                [](calc::Unit1& u) {
                    GiveFlexInsertAPart(u.db, "16", "2,5", "1");
                    FlexInsert(u, 300);
                },
                Nothing},
        Failure{"MaterialWithoutSpecificWeight", "1", true,
                [](calc::Unit1& u) {
                    GiveFlexInsertAPart(u.db, "16", "1", "");
                    FlexInsert(u, 300);
                },
                Nothing},
        Failure{"LinesFileCannotBeWritten", "1", false,
                [](calc::Unit1& u) {
                    // Folders in the way of the lines file, under both the
                    // names it is saved and loaded by: the records are saved
                    // first, then the lines fail; both go back.
                    const auto path = std::filesystem::path(u.db.DataDir());
                    std::filesystem::remove(store::ResolveDataFile(u.db.DataDir(), "zakaz.cds"));
                    for (const char* name : {"zakaz.cds", "Zakaz.cds"})
                        std::filesystem::create_directory(path / name);
                },
                [](calc::Unit1& u) {
                    for (const char* name : {"zakaz.cds", "Zakaz.cds"})
                        std::filesystem::remove(std::filesystem::path(u.db.DataDir()) / name);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
