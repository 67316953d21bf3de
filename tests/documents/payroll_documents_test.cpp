// The work order of one day and the payroll statement of one month, read
// back from the written workbooks.
#include <gtest/gtest.h>

#include <string>

#include "tests/documents/docs_fixture.h"

namespace docs_test {
namespace {

using docs::Document;

// Books work against order lines, makes the work order or the payroll statement for a given date
// and compares the rows read back. A booking names a worker, an order line, a quantity and a date;
// the worker gives the name in the row, the line gives the product and the labour price. The work
// order lists the bookings of the exact day, while the statement adds up the pay of the whole
// month per worker. Both go through the workers and filter the records to one worker at a time,
// which decides the order of rows and the state the tables are left in.
class PayrollDocuments : public DocsFixture {
protected:
    // The last argument of AddLine is the labour price, which pay is counted from; the sale price
    // before it plays no part. 140 is handy because 140 / 1,4 makes exactly 100 a unit, and 0,01
    // leaves a remainder to round.
    PayrollDocuments() {
        AddLine(1, 1, 16, "Отвод d=200 90гр.", "400", "10", "140");
        AddLine(2, 1, 2, "Воздуховод d=200 L=1250", "836,7714", "6", "70,5");
        AddLine(3, 2, 16, "Отвод d=315 45гр.", "500", "5", "0,01");
        AddWorker(1, "Иванов", "Иван", "Иванович");
        AddWorker(2, "Петров", "Петр", "Петрович");
        AddWorker(3, "Сидоров", "Сидор", "Сидорович");
    }
    Sheet Make(Document d, const std::string& day) {
        return ReadSheet(docs::MakeDocument(db, d, day, places));
    }
};

TEST_F(PayrollDocuments, WorkOrderForADayWithoutBookingsIsTheTitleAlone) {
    Book(1, 1, 1, "3", "14.12.2026");
    const Sheet sheet = Make(Document::WorkOrder, "15.12.2026");
    EXPECT_EQ(sheet.at("A1").value, "Наряд-заказ на 15.12.2026");
    EXPECT_EQ(sheet.at("A1").type, "inlineStr");
    EXPECT_TRUE(RowsFrom(sheet, 3).empty());
}

TEST_F(PayrollDocuments, TwoBookingsOfOneWorkerThatDayGiveTwoRowsWithTheSameName) {
    // The first record belongs to worker 2, yet worker 1 must come first in the sheet, so the rows
    // follow the workers and not the records. The numbers in column A run on across workers.
    Book(1, 2, 1, "3", "15.12.2026");
    Book(2, 1, 2, "1,5", "15.12.2026");
    Book(3, 2, 2, "2", "15.12.2026");
    Book(4, 2, 3, "1", "16.12.2026");  // another day
    Book(5, 3, 1, "1", "15.12.2025");  // the same day of another year
    const Sheet sheet = Make(Document::WorkOrder, "15.12.2026");
    // Workers in their table's order (by personnel number), bookings in theirs.
    ExpectCells(RowsFrom(sheet, 3),
                {{"A3", Num("1")}, {"B3", Str("Иванов Иван Иванович")}, {"C3", Str("Воздуховод d=200 L=1250")}, {"D3", Str("1,5")},
                 {"A4", Num("2")}, {"B4", Str("Петров Петр Петрович")}, {"C4", Str("Отвод d=200 90гр.")},       {"D4", Str("3")},
                 {"A5", Num("3")}, {"B5", Str("Петров Петр Петрович")}, {"C5", Str("Воздуховод d=200 L=1250")}, {"D5", Str("2")}});
    EXPECT_EQ(sheet.at("A1").value, "Наряд-заказ на 15.12.2026");
}

TEST_F(PayrollDocuments, PayIsQuantityTimesLabourPriceOverOnePointFourForTheMonth) {
    Book(1, 1, 1, "3", "02.12.2026");   // 3 x 140,00 / 1,4 = 300
    Book(2, 1, 1, "1", "15.11.2026");   // another month
    Book(3, 1, 1, "2", "20.12.2025");   // the same month of another year
    Book(4, 2, 2, "2", "31.12.2026");   // 2 x 70,50 / 1,4 = 100,714285... -> 100,7143
    Book(5, 2, 1, "1", "01.12.2026");   // + 100
    const Sheet sheet = Make(Document::Payroll, "15.12.2026");
    EXPECT_EQ(sheet.at("A1").value, "Ведомость за 12.2026");
    // Every worker gets a row, 0 without bookings in the month.
    ExpectCells(RowsFrom(sheet, 3),
                {{"A3", Num("1")}, {"B3", Str("Иванов Иван Иванович")},    {"C3", Num("300.0000")},
                 {"A4", Num("2")}, {"B4", Str("Петров Петр Петрович")},    {"C4", Num("200.7143")},
                 {"A5", Num("3")}, {"B5", Str("Сидоров Сидор Сидорович")}, {"C5", Num("0.0000")}});
}

TEST_F(PayrollDocuments, EachAdditionIsRoundedToATenThousandth) {
    // 1 x 0,01 / 1,4 = 0,00714... -> 0,0071 three times: 0,0213 (the unrounded
    // sum would round to 0,0214).
    for (int k = 1; k <= 3; ++k) Book(k, 3, 3, "1", "0" + std::to_string(k) + ".12.2026");
    // The sum is what is rounded: at 0,0021 a unit is worth 0,0015 and half a
    // unit 0,00075, exactly half-way. 0,0015 + 0,00075 = 0,00225 -> 0,0022
    // (even); 0,00075 -> 0,0008 first, then + 0,0015 = 0,0023.
    AddLine(4, 2, 16, "Отвод d=100 90гр.", "1", "2", "0,0021");
    // Workers 1 and 2 get the same two bookings in opposite order and end up with 0.0022 and
    // 0.0023. Records must therefore be added in their stored order, with rounding after each
    // step; sorting them or rounding once at the end would change the totals.
    Book(4, 1, 4, "1", "03.12.2026");
    Book(5, 1, 4, "0,5", "04.12.2026");
    Book(6, 2, 4, "0,5", "03.12.2026");
    Book(7, 2, 4, "1", "04.12.2026");
    const Sheet sheet = Make(Document::Payroll, "15.12.2026");
    EXPECT_EQ(sheet.at("C5").value, "0.0213");
    EXPECT_EQ(sheet.at("C3").value, "0.0022");
    EXPECT_EQ(sheet.at("C4").value, "0.0023");
}

TEST_F(PayrollDocuments, SurnameFilterNarrowsTheStatement) {
    Book(1, 2, 1, "3", "02.12.2026");
    // The filter is set by the caller on the workers table and must survive the making of the
    // document. In lower case it still finds Петров, and the numbering starts at 1 for the first
    // worker shown.
    db.ClientDataSet10.SetFilterCaseInsensitive(true);
    db.ClientDataSet10.SetFilter("Family='пет*'");
    db.ClientDataSet10.SetFiltered(true);
    const Sheet sheet = Make(Document::Payroll, "15.12.2026");
    ExpectCells(RowsFrom(sheet, 3),
                {{"A3", Num("1")}, {"B3", Str("Петров Петр Петрович")}, {"C3", Num("300.0000")}});
}

class BothPayrollDocuments : public PayrollDocuments,
                             public ::testing::WithParamInterface<Document> {};

TEST_P(BothPayrollDocuments, LeaveRecordsOnTheLastWorkerAndOrderLinesUnfiltered) {
    Book(1, 1, 1, "3", "15.12.2026");
    // Opening an order filters the lines to it, but bookings may refer to lines of other orders,
    // so this filter has to be gone afterwards.
    OpenOrder(1);
    docs::MakeDocument(db, GetParam(), "15.12.2026", places);
    EXPECT_EQ(db.ClientDataSet11.Filter(), "Nomer=3");
    EXPECT_TRUE(db.ClientDataSet11.Filtered());
    EXPECT_EQ(db.ClientDataSet1.Filter(), "");
    EXPECT_FALSE(db.ClientDataSet1.Filtered());
}

TEST_P(BothPayrollDocuments, ClosedWorkersOrRecordsWriteNoFile) {
    for (store::Table* closed : {&db.ClientDataSet10, &db.ClientDataSet11}) {
        SCOPED_TRACE(closed->Name());
        store::Catalogue fresh;
        // With a worker present there is someone to look up records for, so a closed records table
        // is reached too. The tables of db serve here just to choose which one of the fresh
        // catalogue to close.
        AddRow(fresh.ClientDataSet10, {{"Nomer", "1"}, {"Family", "Иванов"}});
        (closed == &db.ClientDataSet10 ? fresh.ClientDataSet10 : fresh.ClientDataSet11).Close();
        try {
            docs::MakeDocument(fresh, GetParam(), "15.12.2026", places);
            ADD_FAILURE() << "no error";
        } catch (const docs::DocumentError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("Cannot perform this operation on a closed dataset"), std::string::npos) << m;
            EXPECT_EQ(m.rfind(docs::DocumentTitle(GetParam()), 0), 0u) << m;
        }
        EXPECT_TRUE(FilesIn(Documents()).empty());
    }
}

TEST_P(BothPayrollDocuments, FileIsNamedAfterTheDayOrMonth) {
    docs::MakeDocument(db, GetParam(), "15.12.2026", places);
    const auto files = FilesIn(Documents());
    ASSERT_EQ(files.size(), 1u);
    // The date is turned round to start with the year: 15.12.2026 gives 2026-12-15 for the day and
    // 2026-12 for the month.
    const std::string key = GetParam() == Document::WorkOrder ? "_2026-12-15_" : "_2026-12_";
    EXPECT_EQ(files[0].rfind(std::string(docs::TemplateName(GetParam())) + key, 0), 0u) << files[0];
}

INSTANTIATE_TEST_SUITE_P(Documents, BothPayrollDocuments,
                         ::testing::Values(Document::WorkOrder, Document::Payroll),
                         [](const auto& info) { return std::string(docs::TemplateName(info.param)); });

// The key takes up to seven characters after the first three, so a time behind the date is cut
// off, and a text of three characters gives an empty key.
TEST(MonthKey, IsCharactersFourToTenOrWhatTheTextHas) {
    EXPECT_EQ(docs::MonthKey("15.12.2026"), "12.2026");
    EXPECT_EQ(docs::MonthKey("15.12.20"), "12.20");
    EXPECT_EQ(docs::MonthKey("15."), "");
    EXPECT_EQ(docs::MonthKey("15.12.2026 10:00"), "12.2026");
}

} // namespace
} // namespace docs_test
