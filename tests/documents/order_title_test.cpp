// The title of the order documents: the order's number, date and firm filled
// into the names in braces the templates hold, from the order's row of the
// orders table, without moving a cell or a cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/documents/docs_fixture.h"

namespace docs_test {
namespace {

using docs::Document;

class OrderTitle : public DocsFixture {
protected:
    void AddOrder(int number, const std::string& firm, const std::string& date) {
        AddRow(db.ClientDataSet2, {{"NZakaza", std::to_string(number)}, {"Firma", firm}, {"Dta", date}});
    }
    // Orders 4, 7 and 9 with a line each; the orders table's cursor on order 4.
    void ThreeOrders() {
        AddOrder(4, "ООО Север", "01.12.2026");
        AddOrder(7, "ИП Петров", "15.12.2026");
        AddOrder(9, "", "");
        AddLine(1, 4, 16, "Отвод d=200 90гр.", "250", "4");
        AddLine(2, 7, 16, "Отвод d=315 45гр.", "412,5", "2");
        AddLine(3, 9, 16, "Отвод d=100", "100", "1");
        db.ClientDataSet2.First();
    }
    Sheet Make(Document d) { return ReadSheet(docs::MakeDocument(db, d, "", places)); }
};

TEST_F(OrderTitle, EachOrderDocumentNamesTheOrderItsDateAndItsFirm) {
    ThreeOrders();
    struct Case {
        Document document;
        int order;
        std::string title;
    };
    const std::vector<Case> cases = {
        {Document::Proposal, 7, "Коммерческое предложение № 7 от 15.12.2026 для \"ИП Петров\""},
        {Document::Invoice, 7, "Счет на оплату № 7 от 15.12.2026, покупатель \"ИП Петров\""},
        {Document::Release, 7, "Накладная на отпуск товара № 7 от 15.12.2026, получатель \"ИП Петров\""},
        {Document::Invoice, 4, "Счет на оплату № 4 от 01.12.2026, покупатель \"ООО Север\""},
        // An order row without a firm or a date keeps blanks in their place.
        {Document::Invoice, 9, "Счет на оплату № 9 от ____, покупатель \"____\""},
    };
    for (const Case& c : cases) {
        OpenOrder(c.order);
        const Sheet sheet = Make(c.document);
        ASSERT_EQ(sheet.count("A1"), 1u);
        EXPECT_EQ(sheet.at("A1").value, c.title);
        EXPECT_EQ(sheet.at("A1").type, "inlineStr");
        // The lines stay where they were, the header of the columns too.
        EXPECT_EQ(sheet.at("A2").value, "№");
        EXPECT_EQ(sheet.at("A3").value, "1");
        EXPECT_EQ(sheet.count("A4"), 0u);
        // The orders table keeps its cursor on the first order.
        EXPECT_EQ(db.ClientDataSet2.RecNo(), 0) << c.title;
    }
}

// The same number twice (a table edited by hand): the current row is the
// order's header, as the orders grid leaves it.
TEST_F(OrderTitle, TheCurrentOrderRowIsTakenFirst) {
    AddOrder(5, "Первая", "01.12.2026");
    AddOrder(5, "Вторая", "02.12.2026");
    AddLine(1, 5, 16, "Отвод", "10", "1");
    OpenOrder(5);
    for (bool last : {true, false}) {
        if (last) db.ClientDataSet2.Last();
        else db.ClientDataSet2.First();
        const std::string firm = db.ClientDataSet2.FieldByName("Firma").AsString();
        const std::string date = db.ClientDataSet2.FieldByName("Dta").AsString();
        EXPECT_EQ(Make(Document::Invoice).at("A1").value,
                  "Счет на оплату № 5 от " + date + ", покупатель \"" + firm + "\"");
    }
}

// The header, read without moving the orders table: its number from the
// lines' filter; nothing found for an order the orders table lacks.
TEST_F(OrderTitle, HeaderOfTheOpenOrder) {
    ThreeOrders();
    db.ClientDataSet2.Last();
    OpenOrder(4);
    docs::OrderHeader h = docs::OpenOrderHeader(db);
    EXPECT_TRUE(h.found);
    EXPECT_EQ(h.number, "4");
    EXPECT_EQ(h.firm, "ООО Север");
    EXPECT_EQ(h.date, "01.12.2026");
    EXPECT_EQ(db.ClientDataSet2.RecNo(), 2);
    OpenOrder(12);
    h = docs::OpenOrderHeader(db);
    EXPECT_FALSE(h.found);
    EXPECT_EQ(h.number, "12");
    EXPECT_EQ(h.firm, "");
}

// A template of a workshop's own, with the names in a formatted text and
// twice in one text, gets them filled; a text without them stays.
TEST_F(OrderTitle, NamesInAWorkshopsOwnTemplate) {
    AddOrder(3, "ООО Юг", "10.12.2026");
    AddLine(1, 3, 16, "Отвод", "10", "1");
    OpenOrder(3);
    std::vector<docs::PackagePart> parts =
        docs::ReadPackage(std::string(OZMIRA_TEMPLATES_DIR) + "/Propusk.xlsx");
    for (docs::PackagePart& p : parts)
        if (p.name == "xl/worksheets/sheet1.xml")
            p.data =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>Пропуск № {номер}</t></r>"
                "<r><t xml:space=\"preserve\"> ({номер}/{дата}) </t></r></is></c>"
                "<c r=\"B1\" t=\"inlineStr\"><is><t>{другое}</t></is></c></row>"
                "<row r=\"40\"><c r=\"A40\" t=\"inlineStr\"><is><t>Получил: {фирма}</t></is></c></row>"
                "</sheetData></worksheet>";
    fs::create_directories(dir / "templates");
    docs::WritePackage(dir / "templates/Propusk.xlsx", parts);
    const std::string path = docs::MakeDocument(db, Document::Release, "", places);
    const std::string xml = ZipParts(path).at("xl/worksheets/sheet1.xml");
    EXPECT_NE(xml.find("<t>Пропуск № 3</t>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<t xml:space=\"preserve\"> (3/10.12.2026) </t>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<t>{другое}</t>"), std::string::npos) << xml;
    EXPECT_EQ(ReadSheet(path).at("A40").value, "Получил: ООО Юг");
}

} // namespace
} // namespace docs_test
