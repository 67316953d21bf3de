// The commercial proposal, the invoice and the goods-release note, read back
// from the written workbooks.
#include <gtest/gtest.h>

#include <string>

#include "tests/documents/docs_fixture.h"

namespace docs_test {
namespace {

using docs::Document;

// Fills the fixture's tables with order lines, opens an order, has docs::MakeDocument write a
// workbook and then checks its cells, the files on disk and the state left in the tables. The
// order of calls matters: OpenOrder picks the order after its lines are added, and a document
// asked for without that step is refused with NoOrderError. Line n of an order lands in row n + 2,
// below the two rows the template brings. Tests that hold for several documents run once per
// Document value, while amounts and column styles are checked on the invoice.
class OrderDocuments : public DocsFixture {
protected:
    // Three lines of order 7 (and one of order 8 that must not show): a
    // round duct sold by area and two elbows.
    void ThreeLines() {
        AddLine(1, 7, 2, "Воздуховод d=200 L=1250", "836,7714", "3");
        // Stands between lines of order 7, so a missed filter would push the elbows down to rows 5
        // and 6 and spoil the numbering.
        AddLine(2, 8, 16, "Отвод чужого заказа", "10", "1");
        AddLine(3, 7, 16, "Отвод d=200 90гр.", "250", "4");
        AddLine(4, 7, 16, "Отвод d=315 45гр.", "412,5", "2");
        OpenOrder(7);
    }
    Sheet Make(Document d) {
        return ReadSheet(docs::MakeDocument(db, d, "", places));
    }
};

// Cells of the three lines in columns 1 to 4, as the three documents share them.
std::map<std::string, SheetCell> SharedColumns() {
    // Column A counts the lines of the document, not their ids: ids 1, 3 and 4 become 1, 2 and 3.
    // The quantity in column D is expected as text.
    return {{"A3", Num("1")}, {"B3", Str("Воздуховод d=200 L=1250")}, {"C3", Str("кв.м")}, {"D3", Str("3")},
            {"A4", Num("2")}, {"B4", Str("Отвод d=200 90гр.")},       {"C4", Str("шт.")},  {"D4", Str("4")},
            {"A5", Num("3")}, {"B5", Str("Отвод d=315 45гр.")},       {"C5", Str("шт.")},  {"D5", Str("2")}};
}

class ProposalAndRelease : public OrderDocuments,
                           public ::testing::WithParamInterface<Document> {};

TEST_P(ProposalAndRelease, ThreeLinesFillRowsThreeToFiveNumberedOneToThree) {
    ThreeLines();
    const Sheet sheet = Make(GetParam());
    ExpectCells(RowsFrom(sheet, 3), SharedColumns());
}

INSTANTIATE_TEST_SUITE_P(Documents, ProposalAndRelease,
                         ::testing::Values(Document::Proposal, Document::Release),
                         [](const auto& info) { return std::string(docs::TemplateName(info.param)); });

TEST_F(OrderDocuments, InvoiceAddsUnitPriceAndAmountInCurrencyPrecision) {
    ThreeLines();
    auto expected = SharedColumns();
    // price passed unchanged with four decimals; amount = price x quantity as a whole number
    expected["E3"] = Num("836.7714");
    // 836.7714 x 3 = 2510.3142, so the amount keeps the four decimals of the price.
    expected["F3"] = Num("2510.3142");
    expected["E4"] = Num("250.0000");
    expected["F4"] = Num("1000.0000");
    expected["E5"] = Num("412.5000");
    expected["F5"] = Num("825.0000");
    ExpectCells(RowsFrom(Make(Document::Invoice), 3), expected);
}

TEST_F(OrderDocuments, FourUnitsAtTwoHundredFiftyGiveTwoHundredFiftyAndOneThousand) {
    AddLine(1, 3, 16, "Отвод", "250,00", "4");
    OpenOrder(3);
    const Sheet sheet = Make(Document::Invoice);
    ASSERT_EQ(sheet.count("E3"), 1u);
    ASSERT_EQ(sheet.count("F3"), 1u);
    EXPECT_EQ(std::stod(sheet.at("E3").value), 250.0);
    EXPECT_EQ(std::stod(sheet.at("F3").value), 1000.0);
    // A cell without a type is a number in spreadsheet XML. Written as text it could look the
    // same, but SUM over the column would leave it out.
    EXPECT_EQ(sheet.at("E3").type, "");
    EXPECT_EQ(sheet.at("F3").type, "");
}

TEST_F(OrderDocuments, WrittenCellsTakeTheTemplateColumnStyles) {
    ThreeLines();
    const Sheet sheet = Make(Document::Invoice);
    const Sheet blank = ReadSheet(std::string(OZMIRA_TEMPLATES_DIR) + "/Schet.xlsx");
    // The money columns keep the two-decimal format of the template's columns.
    const auto parts = ZipParts(std::string(OZMIRA_TEMPLATES_DIR) + "/Schet.xlsx");
    const std::string& xml = parts.at("xl/worksheets/sheet1.xml");
    for (const char* ref : {"E3", "F5"}) {
        const std::string col(1, ref[0]);
        // Turns the letter into the one-based column index: 'E' - 'A' + 1 = 5, so the search is
        // for min="5" max="5". This holds for single letters and for a col element that covers one
        // column alone.
        const int index = col[0] - 'A' + 1;
        const std::string needle = "<col min=\"" + std::to_string(index) + "\" max=\"" +
                                   std::to_string(index) + "\" width=\"";
        const size_t at = xml.find(needle);
        ASSERT_NE(at, std::string::npos);
        // The 7 is the length of style=" and leaves the position at the start of the value.
        const size_t style = xml.find("style=\"", at) + 7;
        EXPECT_EQ(sheet.at(ref).style, xml.substr(style, xml.find('"', style) - style)) << ref;
    }
    // Rows 1 and 2 of the template stay as they were.
    for (const auto& [ref, cell] : blank) {
        ASSERT_EQ(sheet.count(ref), 1u) << ref;
        EXPECT_TRUE(SameValue(sheet.at(ref), cell)) << ref;
        EXPECT_EQ(sheet.at(ref).style, cell.style) << ref;
        EXPECT_EQ(sheet.at(ref).formula, cell.formula) << ref;
    }
}

class EveryOrderDocument : public OrderDocuments,
                           public ::testing::WithParamInterface<Document> {};

TEST_P(EveryOrderDocument, OrderWithoutLinesGivesTheTemplateWithNothingWritten) {
    AddLine(1, 8, 16, "Отвод чужого заказа", "10", "1");
    OpenOrder(9);
    const std::string path = docs::MakeDocument(db, GetParam(), "", places);
    const std::string blank = std::string(OZMIRA_TEMPLATES_DIR) + "/" + docs::TemplateName(GetParam()) + ".xlsx";
    EXPECT_TRUE(RowsFrom(ReadSheet(path), 3).empty());
    const Sheet a = ReadSheet(path), b = ReadSheet(blank);
    // Equal sizes, with each template cell found again in the loop below, rule out added cells as
    // well as lost ones.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [ref, cell] : b) EXPECT_TRUE(SameValue(a.at(ref), cell)) << ref;
    // Every part but the worksheet is the template's, byte for byte.
    auto written = ZipParts(path), original = ZipParts(blank);
    written.erase("xl/worksheets/sheet1.xml");
    original.erase("xl/worksheets/sheet1.xml");
    EXPECT_EQ(written, original);
}

TEST_P(EveryOrderDocument, WithoutAnOpenOrderNothingIsWritten) {
    AddLine(1, 7, 16, "Отвод", "250", "4");
    EXPECT_THROW(docs::MakeDocument(db, GetParam(), "", places), docs::NoOrderError);
    // The second call is there to read the message; EXPECT_THROW above has already required the
    // exception, so this block needs no failure of its own.
    try {
        docs::MakeDocument(db, GetParam(), "", places);
    } catch (const docs::NoOrderError& e) {
        EXPECT_STREQ(e.what(), "Не выбран заказ.");
    }
    EXPECT_TRUE(FilesIn(Documents()).empty());
}

// Pins the state MakeDocument leaves in the shared tables. The first line is product 2 and the
// last is product 16, so the filter KodIzd=16 shows that products were filtered anew on the way
// through the lines.
TEST_P(EveryOrderDocument, LeavesProductsFilteredToTheLastLineAndTheCursorAtTheEnd) {
    ThreeLines();
    docs::MakeDocument(db, GetParam(), "", places);
    EXPECT_TRUE(db.ClientDataSet1.Eof());
    EXPECT_TRUE(db.ClientDataSet1.Filtered());
    EXPECT_EQ(db.ClientDataSet8.Filter(), "KodIzd=16");
    EXPECT_TRUE(db.ClientDataSet8.Filtered());
    // The file is named after the document and the order, in documents/.
    const auto files = FilesIn(Documents());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind(std::string(docs::TemplateName(GetParam())) + "_zakaz7_", 0), 0u) << files[0];
}

INSTANTIATE_TEST_SUITE_P(Documents, EveryOrderDocument,
                         ::testing::Values(Document::Proposal, Document::Invoice, Document::Release),
                         [](const auto& info) { return std::string(docs::TemplateName(info.param)); });

// The invoice needs a whole number to multiply by, so 1,5 stops it at the second line, after a
// good first one. The folder must still be empty then: a half-filled workbook may not stay behind.
TEST_F(OrderDocuments, InvoiceLineWithAFractionalQuantityWritesNoFileAndNamesTheLine) {
    AddLine(1, 7, 16, "Отвод d=200 90гр.", "250", "4");
    AddLine(2, 7, 2, "Воздуховод d=200 L=1250", "100", "1,5");
    AddLine(3, 7, 16, "Отвод d=315 45гр.", "412,5", "2");
    OpenOrder(7);
    try {
        docs::MakeDocument(db, Document::Invoice, "", places);
        // Without this, a call that did not throw would pass over the message checks in the catch
        // block.
        ADD_FAILURE() << "no error";
    } catch (const docs::DocumentError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("строка 2"), std::string::npos) << m;
        EXPECT_NE(m.find("Воздуховод d=200 L=1250"), std::string::npos) << m;
        EXPECT_NE(m.find("'1,5' is not a valid integer value"), std::string::npos) << m;
    }
    EXPECT_TRUE(FilesIn(Documents()).empty());
    // The proposal writes the quantity as text and takes the same line.
    const Sheet sheet = ReadSheet(docs::MakeDocument(db, Document::Proposal, "", places));
    EXPECT_EQ(sheet.at("D4").value, "1,5");
}

TEST_F(OrderDocuments, ClosedOrderLinesWriteNoFile) {
    ThreeLines();
    db.ClientDataSet1.Close();
    // The filter flag is set again after Close, and the error expected is the one about the closed
    // dataset, not the one about a missing order.
    db.ClientDataSet1.SetFiltered(true);
    try {
        docs::MakeDocument(db, Document::Proposal, "", places);
        ADD_FAILURE() << "no error";
    } catch (const docs::DocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("closed dataset"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(FilesIn(Documents()).empty());
}

} // namespace
} // namespace docs_test
