// Documents of many lines: every row found where it belongs however the
// rows are written, and the totals the templates keep over the lines widened
// to cover every line written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/documents/docs_fixture.h"

namespace docs_test {
namespace {

using docs::Document;

// The numbers of the rows of the first worksheet, in the order they are stored.
std::vector<int> StoredRows(const std::string& path) {
    const auto parts = ZipParts(path);
    pugi::xml_document doc;
    const std::string& xml = parts.at("xl/worksheets/sheet1.xml");
    EXPECT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    std::vector<int> rows;
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
        rows.push_back(row.attribute("r").as_int());
    return rows;
}

// The template `name` with its first worksheet replaced by `sheetXml`.
std::string TemplateWithSheet(const fs::path& folder, const char* name, const std::string& sheetXml) {
    std::vector<docs::PackagePart> parts =
        docs::ReadPackage(std::string(OZMIRA_TEMPLATES_DIR) + "/" + name + ".xlsx");
    for (docs::PackagePart& p : parts)
        if (p.name == "xl/worksheets/sheet1.xml") p.data = sheetXml;
    const std::string path = (folder / (std::string(name) + "-own.xlsx")).string();
    docs::WritePackage(path, parts);
    return path;
}

const char* const kSheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

class LargeDocuments : public DocsFixture {};

// Rows written in any order are stored in row order, each once; a row the
// template has is filled, not doubled.
TEST_F(LargeDocuments, RowsWrittenInAnyOrderAreStoredInOrderOnce) {
    struct Case {
        const char* what;
        std::vector<int> written;
        std::vector<int> stored;
    };
    const std::vector<Case> cases = {
        {"downwards", {3, 4, 5}, {1, 2, 3, 4, 5}},
        {"upwards", {9, 6, 4}, {1, 2, 4, 6, 9}},
        {"mixed, into the template's rows too", {7, 2, 3, 5, 1, 4, 7, 3}, {1, 2, 3, 4, 5, 7}},
        {"far below", {10000, 3}, {1, 2, 3, 10000}},
    };
    for (const Case& c : cases) {
        docs::Workbook book(std::string(OZMIRA_TEMPLATES_DIR) + "/KomPr.xlsx");
        for (int row : c.written) book.SetInteger(row, 4, row);
        const std::string out = (dir / (std::string("rows-") + std::to_string(&c - cases.data()) + ".xlsx"));
        ASSERT_TRUE(book.SaveNew(out)) << c.what;
        EXPECT_EQ(StoredRows(out), c.stored) << c.what;
        const Sheet sheet = ReadSheet(out);
        for (int row : c.written) {
            const std::string ref = "D" + std::to_string(row);
            ASSERT_EQ(sheet.count(ref), 1u) << c.what << " " << ref;
            EXPECT_EQ(sheet.at(ref).value, std::to_string(row)) << c.what << " " << ref;
        }
        // The template's captions of row 2 stay beside a value written there.
        EXPECT_EQ(sheet.at("A2").value, "№") << c.what;
    }
}

// Rows without a number follow the row before them: a value for such a row
// goes into it, not into a new row of the same number.
TEST_F(LargeDocuments, RowsWithoutANumberAreFoundByTheirPlace) {
    const std::string sheetXml = std::string(kSheetHead) +
        "<sheetData>"
        "<row><c t=\"inlineStr\"><is><t>заголовок</t></is></c></row>"
        "<row><c t=\"inlineStr\"><is><t>№</t></is></c></row>"
        "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>итог</t></is></c></row>"
        "<row><c t=\"inlineStr\"><is><t>подпись</t></is></c></row>"
        "</sheetData></worksheet>";
    docs::Workbook book(TemplateWithSheet(dir.path(), "KomPr", sheetXml));
    book.SetText(2, 2, "Наименование");
    book.SetInteger(3, 1, 1);
    book.SetText(6, 2, "Иванов");
    ASSERT_TRUE(book.SaveNew(dir / "implicit.xlsx"));
    const auto parts = ZipParts(dir / "implicit.xlsx");
    pugi::xml_document doc;
    const std::string& xml = parts.at("xl/worksheets/sheet1.xml");
    ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    std::vector<std::string> rows;
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
        std::string cells;
        for (pugi::xml_node c : row.children("c"))
            cells += std::string(cells.empty() ? "" : ",") +
                     (c.child("is") ? c.child("is").child("t").text().get() : c.child("v").text().get());
        rows.push_back(std::string(row.attribute("r").value()) + ":" + cells);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{":заголовок", ":№,Наименование", "3:1", "5:итог",
                                              ":подпись,Иванов"}));
}

// A total over a column of lines ("F3:F5000") reaches the last line written
// when the lines run past its end; other ranges and formulas stay.
TEST_F(LargeDocuments, TotalsOverTheLinesReachTheLastLine) {
    struct Case {
        std::string formula;
        int lastRow;
        std::string widened;
    };
    const std::vector<Case> cases = {
        {"SUM(F3:F5000)", 5001, "SUM(F3:F5001)"},
        {"SUM(F3:F5000)", 12002, "SUM(F3:F12002)"},
        {"SUM(F3:F5000)", 5000, "SUM(F3:F5000)"},       // already reaches it
        {"SUM(F3:F5000)", 40, "SUM(F3:F5000)"},         // never narrowed
        {"SUM($F$3:$F$5000)", 6000, "SUM($F$3:$F$6000)"},
        {"sum(c3:c100)*2", 150, "sum(c3:c150)*2"},
        {"SUM(F3:F100)+SUM(E3:E100)", 101, "SUM(F3:F101)+SUM(E3:E101)"},
        {"SUM(F4:F100)", 200, "SUM(F4:F100)"},          // starts below the first line
        {"SUM(E3:F100)", 200, "SUM(E3:F100)"},          // more than one column
        {"SUM(F1:F2)", 200, "SUM(F1:F2)"},
        {"'Лист 2'!F3:F10+\"F3:F10\"", 200, "'Лист 2'!F3:F200+\"F3:F10\""},
        {"LOG10(F3:F10)", 20, "LOG10(F3:F20)"},
        {"XF3:XF9", 20, "XF3:XF20"},
    };
    for (const Case& c : cases) {
        const std::string sheetXml = std::string(kSheetHead) + "<sheetData><row r=\"1\"><c r=\"F1\"><f>" +
                                     c.formula + "</f></c></row></sheetData></worksheet>";
        docs::Workbook book(TemplateWithSheet(dir.path(), "Schet", sheetXml));
        EXPECT_EQ(book.CoverRows(3, c.lastRow), c.widened == c.formula ? 0 : 1) << c.formula;
        const std::string out = dir / "total.xlsx";
        fs::remove(out);
        ASSERT_TRUE(book.SaveNew(out));
        EXPECT_EQ(ReadSheet(out).at("F1").formula, c.widened) << c.formula << " to row " << c.lastRow;
    }
}

// An invoice of more lines than the template's total covers: every line is
// written, and the total covers them all. A short invoice keeps the
// template's total as it is.
TEST_F(LargeDocuments, InvoiceTotalCoversEveryLine) {
    constexpr int kLines = 5100;
    for (int i = 1; i <= kLines; ++i)
        AddLine(i, 2, 16, "Отвод " + std::to_string(i), "10", "1");
    OpenOrder(2);
    const Sheet sheet = ReadSheet(docs::MakeDocument(db, Document::Invoice, "", places));
    EXPECT_EQ(sheet.at("F1").formula, "SUM(F3:F" + std::to_string(kLines + 2) + ")");
    EXPECT_EQ(sheet.at("A" + std::to_string(kLines + 2)).value, std::to_string(kLines));
    EXPECT_EQ(sheet.at("F" + std::to_string(kLines + 2)).value, "10.0000");
    EXPECT_EQ(RowsFrom(sheet, 3).size(), 6u * kLines);

    db.ClientDataSet1.SetFiltered(false);
    AddLine(kLines + 1, 3, 16, "Отвод", "10", "1");
    OpenOrder(3);
    EXPECT_EQ(ReadSheet(docs::MakeDocument(db, Document::Invoice, "", places)).at("F1").formula,
              "SUM(F3:F5000)");
}

TEST_F(LargeDocuments, PayrollTotalCoversEveryWorker) {
    constexpr int kWorkers = 5050;
    for (int i = 1; i <= kWorkers; ++i) AddWorker(i, "Работник" + std::to_string(i), "Имя", "Отчество");
    const Sheet sheet = ReadSheet(docs::MakeDocument(db, Document::Payroll, "15.12.2026", places));
    EXPECT_EQ(sheet.at("C1").formula, "SUM(C3:C" + std::to_string(kWorkers + 2) + ")");
    EXPECT_EQ(sheet.at("B" + std::to_string(kWorkers + 2)).value,
              "Работник" + std::to_string(kWorkers) + " Имя Отчество");
}

} // namespace
} // namespace docs_test
