// The spreadsheet layer: a workshop's own template with styles, another
// sheet, formulas and a picture; where templates are found; files written
// whole, under a new name, never over another file.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/documents/docs_fixture.h"

namespace docs_test {
namespace {

using docs::Document;

// Writes a zip file from names and bytes with libzip.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts) {
    // The ASSERT checks here leave only this helper; the calling test goes on with the failure
    // recorded.
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : parts) {
        // The last argument, 0, leaves the bytes with the caller. libzip reads them no earlier
        // than zip_close, so parts must stay alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    // The archive is written to disk by this call, so most write errors show up only here.
    ASSERT_EQ(zip_close(z), 0);
}

const char* const kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A template made by another program: the first sheet in the workbook is
// stored as sheet2.xml and reached through rId3; it has a styled cell where
// the first line goes, a total formula, a merged heading; a second sheet, a
// picture, and no recompute flag.
std::vector<std::pair<std::string, std::string>> OwnTemplate() {
    const std::string ct =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "</Types>";
    // This target is an absolute path inside the package, while those in the workbook's
    // relationships are relative to xl/. Code that opens the template has to resolve both.
    const std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"/xl/workbook.xml\"/>"
        "</Relationships>";
    // The order of the sheet elements decides which sheet is first, not sheetId or a file name.
    // There is no calcPr element either, so the recompute flag has to be added when the document
    // is made.
    const std::string workbook =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRel + "\">"
        "<sheets><sheet name=\"Счет\" sheetId=\"1\" r:id=\"rId3\"/><sheet name=\"Реквизиты\" sheetId=\"2\" r:id=\"rId1\"/></sheets>"
        "</workbook>";
    // rId3 leads to sheet2.xml and rId1 to sheet1.xml. Code that simply took sheet1.xml would put
    // the lines on the wrong sheet.
    const std::string wbRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
        "</Relationships>";
    // Columns 5 and 6 (E and F) carry style 2, which new cells there should take. Row 3 holds only
    // B3, so one cell has to be put in before it and others after it. Row 10, the signature, must
    // stay below the lines.
    const std::string first =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"") + kMain + "\">"
        "<cols><col min=\"5\" max=\"6\" width=\"14\" style=\"2\" customWidth=\"1\"/></cols>"
        "<sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ООО Вентиляция: счет</t></is></c><c r=\"G1\" s=\"2\"><f>SUM(F3:F100)</f><v>0</v></c></row>"
        "<row r=\"3\" spans=\"2:2\"><c r=\"B3\" s=\"1\" t=\"inlineStr\"><is><t>заполнить</t></is></c></row>"
        "<row r=\"10\"><c r=\"A10\" t=\"inlineStr\"><is><t>Руководитель ________</t></is></c></row>"
        "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"A1:D1\"/></mergeCells></worksheet>";
    // B1 refers to the first sheet and has no stored value, so it depends on a recompute on
    // opening.
    const std::string second =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"") + kMain + "\">"
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ИНН 7700000000</t></is></c><c r=\"B1\"><f>Счет!G1*2</f></c></row></sheetData></worksheet>";
    // A cell's s attribute is an index into cellXfs counted from 0: 1 is the italic font of B3,
    // and 2 is the number format 170 with two decimals.
    const std::string styles =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<styleSheet xmlns=\"") + kMain + "\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"170\" formatCode=\"#,##0.00&quot;р.&quot;\"/></numFmts>"
        "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font><font><i/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
        "<xf numFmtId=\"170\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
        "</styleSheet>";
    // The length is given because the text holds zero bytes, at which the plain constructor would
    // stop. It is 8 bytes of signature, 4 of chunk length and 4 of chunk name, 16 in all.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    return {{"[Content_Types].xml", ct}, {"_rels/.rels", rels},      {"xl/workbook.xml", workbook},
            {"xl/_rels/workbook.xml.rels", wbRels}, {"xl/worksheets/sheet2.xml", first},
            {"xl/worksheets/sheet1.xml", second},   {"xl/styles.xml", styles},
            {"xl/media/image1.png", png}};
}

class Spreadsheet : public DocsFixture {
protected:
    void InstallOwnInvoice() {
        fs::create_directories(dir / "templates");
        // The name differs in case from Schet.xlsx, so the template is found only if the search
        // ignores case.
        WriteZip(dir / "templates/schet.XLSX", OwnTemplate());
    }
};

TEST_F(Spreadsheet, OwnTemplateWinsAndKeepsStylesSheetsFormulasAndPictures) {
    InstallOwnInvoice();
    AddLine(1, 4, 16, "Отвод d=200 90гр.", "250", "4");
    OpenOrder(4);
    const std::string path = docs::MakeDocument(db, Document::Invoice, "", places);
    const auto written = ZipParts(path);
    std::map<std::string, std::string> original;
    // OwnTemplate returns the same bytes on each call, so a second call can stand for the file as
    // it was installed.
    for (const auto& [n, d] : OwnTemplate()) original[n] = d;
    // Equal counts, together with the check that each name is present, prove that no part was lost
    // or added.
    ASSERT_EQ(written.size(), original.size());
    for (const auto& [name, data] : original) {
        ASSERT_EQ(written.count(name), 1u) << name;
        // Only these two parts may differ: the sheet gets the line and the workbook gets the
        // recompute flag. All others must match byte for byte.
        if (name == "xl/worksheets/sheet2.xml" || name == "xl/workbook.xml") continue;
        EXPECT_EQ(written.at(name), data) << name << " changed";
    }
    // The first sheet of the workbook (sheet2.xml) got the line.
    const Sheet sheet = ReadSheet(path, "xl/worksheets/sheet2.xml");
    // G1 still shows the stored 0 although F3 now holds 1000. Filling a sheet doesn't calculate
    // its formulas, which is why the recompute flag is needed.
    ExpectCells(sheet, {{"A1", Str("ООО Вентиляция: счет")}, {"G1", Num("0")},
                        {"A3", Num("1")}, {"B3", Str("Отвод d=200 90гр.")}, {"C3", Str("шт.")},
                        {"D3", Str("4")}, {"E3", Num("250.0000")}, {"F3", Num("1000.0000")},
                        {"A10", Str("Руководитель ________")}});
    EXPECT_EQ(sheet.at("G1").formula, "SUM(F3:F100)");
    EXPECT_EQ(sheet.at("B3").style, "1");  // the template's own style of that cell
    EXPECT_EQ(sheet.at("E3").style, "2");  // a new cell takes its column's style
    // Column A has no style in the template, so the new cell gets none.
    EXPECT_EQ(sheet.at("A3").style, "");
    const std::string& xml = written.at("xl/worksheets/sheet2.xml");
    EXPECT_NE(xml.find("<mergeCell ref=\"A1:D1\"/>"), std::string::npos);
    // The other sheet is untouched; the workbook now asks for a recompute on opening.
    EXPECT_NE(written.at("xl/workbook.xml").find("fullCalcOnLoad=\"1\""), std::string::npos);
    EXPECT_NE(written.at("xl/workbook.xml").find("r:id=\"rId3\""), std::string::npos);
}

// The template with a calculation chain, and an amount formula in F3 where
// the first line's amount goes when `formulaOnLine` (else in F12, below the lines).
std::vector<std::pair<std::string, std::string>> TemplateWithCalcChain(bool formulaOnLine) {
    auto parts = OwnTemplate();
    const std::string cell = formulaOnLine ? "F3" : "F12";
    for (auto& [name, data] : parts) {
        // Puts text before the first place where before occurs. The marker must be there, as
        // insert throws when find gives npos.
        auto insertBefore = [&data](const std::string& before, const std::string& text) {
            data.insert(data.find(before), text);
        };
        // A calculation chain is tied into the package in three places: its content type, the
        // workbook's relationship to it, and the part itself, added at the end.
        if (name == "[Content_Types].xml")
            insertBefore("</Types>", "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>");
        if (name == "xl/_rels/workbook.xml.rels")
            insertBefore("</Relationships>", "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/>");
        if (name == "xl/worksheets/sheet2.xml") {
            // substr(1) drops the column letter, so F12 gives the formula D12*E12 and F3 gives
            // D3*E3.
            const std::string formula = "<c r=\"" + cell + "\"><f>D" + cell.substr(1) + "*E" +
                                        cell.substr(1) + "</f><v>0</v></c>";
            if (formulaOnLine)  // beside the styled B3 of row 3
                data.insert(data.find("</row>", data.find("<row r=\"3\"")), formula);
            else                // a row of its own after the last one
                insertBefore("</sheetData>", "<row r=\"12\">" + formula + "</row>");
        }
    }
    // The chain lists each cell with a formula on the first sheet. If F3 becomes a plain number,
    // its entry here points to a cell without a formula, which a spreadsheet program may report as
    // damage.
    parts.push_back({"xl/calcChain.xml", std::string("<?xml version=\"1.0\"?>\n<calcChain xmlns=\"") + kMain +
                                             "\"><c r=\"G1\" i=\"1\"/><c r=\"" + cell + "\"/></calcChain>"});
    return parts;
}

TEST_F(Spreadsheet, CalculationChainGoesOnlyWhenAWrittenCellHeldAFormula) {
    for (bool onLine : {true, false}) {
        SCOPED_TRACE(onLine ? "formula on the line" : "formula below the lines");
        // The template of the round before must go, since both rounds use the same name.
        fs::remove_all(dir / "templates");
        fs::create_directories(dir / "templates");
        WriteZip(dir / "templates/Schet.xlsx", TemplateWithCalcChain(onLine));
        // The order opened in the first round leaves its filter on. It is taken off so that
        // IsEmpty looks at the whole table, and the line is added once, not once per round.
        db.ClientDataSet1.SetFiltered(false);
        if (db.ClientDataSet1.IsEmpty()) AddLine(1, 4, 16, "Отвод", "250", "4");
        OpenOrder(4);
        const std::string path = docs::MakeDocument(db, Document::Invoice, "", places);
        const auto written = ZipParts(path);
        std::map<std::string, std::string> original;
        for (const auto& [n, d] : TemplateWithCalcChain(onLine)) original[n] = d;
        // When the formula in F3 is overwritten, the part, its content type and its relationship
        // must go together: a mention of a part that isn't there makes the package invalid.
        EXPECT_EQ(written.count("xl/calcChain.xml"), onLine ? 0u : 1u);
        EXPECT_EQ(written.at("[Content_Types].xml").find("calcChain") == std::string::npos, onLine);
        EXPECT_EQ(written.at("xl/_rels/workbook.xml.rels").find("calcChain") == std::string::npos, onLine);
        // Taking out the chain's relationship must leave the one to the worksheet.
        EXPECT_NE(written.at("xl/_rels/workbook.xml.rels").find("worksheets/sheet2.xml"), std::string::npos);
        if (!onLine) {
            // With the formula below the lines no chain entry goes stale, so both parts stay byte
            // for byte as they were.
            EXPECT_EQ(written.at("[Content_Types].xml"), original.at("[Content_Types].xml"));
            EXPECT_EQ(written.at("xl/calcChain.xml"), original.at("xl/calcChain.xml"));
        }
        const Sheet sheet = ReadSheet(path, "xl/worksheets/sheet2.xml");
        EXPECT_EQ(sheet.at("F3").value, "1000.0000");
        // The amount, 4 * 250, replaces the formula; a cell that kept both would be calculated
        // again on opening.
        EXPECT_EQ(sheet.at("F3").formula, "");
        if (!onLine) {
            EXPECT_EQ(sheet.at("F12").formula, "D12*E12");
        }
    }
}

TEST_F(Spreadsheet, TemplateMissingFromBothPlacesNamesBothPaths) {
    // The data folder has no templates folder in this test, so with this path neither place can
    // supply one.
    places.installedTemplates = dir / "nowhere";
    AddLine(1, 4, 16, "Отвод", "250", "4");
    OpenOrder(4);
    try {
        docs::MakeDocument(db, Document::Invoice, "", places);
        // Reached only if nothing was thrown. An exception of another type isn't caught here and
        // fails the test as well.
        ADD_FAILURE() << "no error";
    } catch (const docs::DocumentError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find(dir / "templates/Schet.xlsx"), std::string::npos) << m;
        EXPECT_NE(m.find(dir / "nowhere/Schet.xlsx"), std::string::npos) << m;
    }
    EXPECT_TRUE(FilesIn(Documents()).empty());
}

// Sets the uncompressed size the central directory gives for every part of a
// zip file, as a damaged or hostile file might.
void ClaimSizeInCentralDirectory(const fs::path& path, uint32_t size) {
    // The inner block closes the input before the same path is opened for writing.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    int patched = 0;
    // PK\x01\x02 starts each central directory entry, and the uncompressed size is the four bytes
    // at offset 24, lowest byte first. For 0xD7000000 they become 00 00 00 D7. Nothing is
    // inserted, so the offsets stored in the archive stay right.
    for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4)) {
        for (int i = 0; i < 4; ++i) bytes[at + 24 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
        ++patched;
    }
    // Without an entry found the file would be unchanged, and the test using it would prove
    // nothing.
    ASSERT_GT(patched, 0);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(Spreadsheet, UnreadableTemplateNamesTheFileAndWritesNothing) {
    fs::create_directories(dir / "templates");
    const fs::path file = dir / "templates/Naryad.xlsx";
    // Only the workbook part is replaced, so the archive stays readable and the one fault is that
    // no sheet is listed.
    auto withWorkbook = [&](const std::string& workbook) {
        auto parts = OwnTemplate();
        for (auto& [n, d] : parts)
            if (n == "xl/workbook.xml") d = workbook;
        WriteZip(file, parts);
    };
    // make puts the damaged template in place when its turn comes, as the cases share one file
    // name.
    struct Case {
        std::string what;
        std::function<void()> make;
        std::string fault; // what the message must say beyond the file name
    };
    const std::vector<Case> cases = {
        {"not a zip", [&] { std::ofstream(file) << "PK? no"; }, ""},
        {"no worksheet", [&] { withWorkbook("<workbook/>"); }, ""},
        // Its parts claim 3.6 GB each: refused on the claim, before memory is
        // taken for them or a byte is read.
        {"parts claim gigabytes",
         [&] {
             WriteZip(file, OwnTemplate());
             ClaimSizeInCentralDirectory(file, 0xD7000000u);
         },
         "too large"},
    };
    for (const auto& [what, make, fault] : cases) {
        SCOPED_TRACE(what);
        // Each case starts without the file of the one before; removing a file that isn't there is
        // no error.
        fs::remove(file);
        make();
        try {
            // No booking is added for this day, so the template is the only thing that differs
            // between the cases.
            docs::MakeDocument(db, Document::WorkOrder, "15.12.2026", places);
            ADD_FAILURE() << "no error";
        } catch (const docs::DocumentError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
        EXPECT_TRUE(FilesIn(Documents()).empty());
    }
}

TEST_F(Spreadsheet, NeverWritesOverAFileAndLeavesNoTemporaryFile) {
    docs::Workbook book(std::string(OZMIRA_TEMPLATES_DIR) + "/Zarplata.xlsx");
    book.SetText(1, 1, "Ведомость за 12.2026");
    const std::string target = dir / "taken.xlsx";
    std::ofstream(target) << "the user's own file";
    // A name already in use gives false, not an exception, and the file there keeps its content,
    // as the next lines check.
    EXPECT_FALSE(book.SaveNew(target));
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's own file");
    // The refused save leaves the workbook usable: the same object is then saved under a free name
    // with the text set earlier.
    EXPECT_TRUE(book.SaveNew(dir / "new.xlsx"));
    EXPECT_EQ(ReadSheet(dir / "new.xlsx").at("A1").value, "Ведомость за 12.2026");
    // Lists the whole folder, so a temporary file left by either save would show up. Directory
    // order isn't fixed, hence the sort.
    auto names = FilesIn(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"new.xlsx", "taken.xlsx"}));
}

TEST_F(Spreadsheet, TwoDocumentsInOneSecondGetTwoFiles) {
    // The same document for the same date is made twice in a row, so the second call must find
    // another name; it may neither fail nor replace the first file.
    const std::string a = docs::MakeDocument(db, Document::Payroll, "15.12.2026", places);
    const std::string b = docs::MakeDocument(db, Document::Payroll, "15.12.2026", places);
    EXPECT_NE(a, b);
    EXPECT_EQ(FilesIn(Documents()).size(), 2u);
}

TEST_F(Spreadsheet, CellsPastZAndBeforeExistingOnesKeepTheirOrder) {
    docs::Workbook book(std::string(OZMIRA_TEMPLATES_DIR) + "/KomPr.xlsx");
    // Arguments are row, column and value, counted from 1; column 28 is AB, as 28 = 1 * 26 + 2.
    // Row 3 is filled from right to left, so each new cell has to go in before those already
    // there.
    book.SetText(3, 28, "AB");
    book.SetInteger(3, 2, 2);
    book.SetInteger(3, 1, 1);
    book.SetText(2, 5, "E2");
    book.SetText(1, 1, " с пробелом ");
    ASSERT_TRUE(book.SaveNew(dir / "order.xlsx"));
    const auto xml = ZipParts(dir / "order.xlsx").at("xl/worksheets/sheet1.xml");
    // The file format wants the cells of a row in column order. Comparing the names as text would
    // put AB3 before B3, so the columns must be compared by number.
    EXPECT_LT(xml.find("r=\"A3\""), xml.find("r=\"B3\""));
    EXPECT_LT(xml.find("r=\"B3\""), xml.find("r=\"AB3\""));
    EXPECT_LT(xml.find("r=\"D2\""), xml.find("r=\"E2\""));
    // XML readers may drop spaces at the ends of a text unless the element asks to keep them, so
    // this value checks that they survive a save.
    EXPECT_EQ(ReadSheet(dir / "order.xlsx").at("A1").value, " с пробелом ");
    // Column letters have no zero digit, so the carry comes one step later than in ordinary
    // counting: 26 is still Z, 27 is AA, 702 = 26 * 26 + 26 is ZZ, and 703 needs a third letter.
    EXPECT_EQ(docs::ColumnLetters(26), "Z");
    EXPECT_EQ(docs::ColumnLetters(27), "AA");
    EXPECT_EQ(docs::ColumnLetters(702), "ZZ");
    EXPECT_EQ(docs::ColumnLetters(703), "AAA");
}

} // namespace
} // namespace docs_test
