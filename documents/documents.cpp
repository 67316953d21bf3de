/*
 * Fills a spreadsheet template from the catalogue's tables and saves it under a name that is still
 * free. MakeDocument drives the work: it finds the template, passes the book to the fill function
 * for the kind of document, builds a key for the file name and saves. Order documents take both
 * their rows and the order number from the filter on the lines table, so that filter must be on
 * beforehand. Work orders and payrolls walk the workers and their records, and set their own
 * filters on the same lines table to look up single lines.
 */
#include "documents/documents.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "store/error.h"
#include "store/numtext.h"
#include "store/shipped.h"

namespace docs {

namespace {

namespace fs = std::filesystem;

// Restricts a table to the rows the filter text selects, the way every
// document does it: the old text cleared first, then the new one switched on.
void FilterTo(store::Table& t, const std::string& text, bool switchOffFirst) {
    t.SetFilter("");
    if (switchOffFirst) t.SetFiltered(false);
    t.SetFilter(text);
    t.SetFiltered(true);
}

std::string Text(store::Table& t, const char* field) {
    return t.FieldByName(field).AsString();
}

bool IsFile(const std::string& path) {
    // With an error code the check does not throw for a path that cannot be examined; such a path
    // counts as no file.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Keeps letters, digits, '-' and '_' of a text that goes into a file name.
std::string FileNamePiece(const std::string& text) {
    std::string out;
    // Read as unsigned char because isalnum is undefined for the negative values a plain char can
    // hold.
    for (unsigned char ch : text)
        if (std::isalnum(ch) || ch == '-' || ch == '_') out += static_cast<char>(ch);
    return out;
}

// "15.12.2026" -> "2026-12-15"; "12.2026" -> "2026-12".
std::string IsoKey(const std::string& dotted) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t dot; (dot = dotted.find('.', start)) != std::string::npos; start = dot + 1)
        pieces.push_back(dotted.substr(start, dot - start));
    // The piece after the last dot. A text without a dot consists of this piece alone and comes
    // out without a dash.
    pieces.push_back(dotted.substr(start));
    std::string out;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        out += (out.empty() ? "" : "-") + FileNamePiece(*it);
    return out;
}

// P + x, rounded to a ten-thousandth with halves to even: the sum is rounded,
// as P holds it in currency precision. Rounding x alone gives the same sum
// except when x lies exactly half-way between two ten-thousandths (its
// shortest decimal form ends in a 5 at the fifth decimal) and P is odd in
// ten-thousandths; then the even sum is the other neighbour of x.
store::Money AddRounded(store::Money p, double x) {
    const store::Money alone = store::Money::fromDouble(x);
    // Adding an even P does not change which neighbour of a half is even, so rounding x alone
    // already gives the right sum.
    if (p.units() % 2 == 0) return p + alone;
    // Fixed notation of a finite double fits here: the largest has 309 digits before the point,
    // and the smallest need fewer than 330 characters.
    char buf[400];
    // Without a precision, to_chars writes the shortest text that reads back as x, so 0.00015
    // shows five decimals and not its long binary expansion.
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    const std::string text(buf, res.ptr);
    const size_t point = text.find('.');
    const bool halfWay = point != std::string::npos && text.size() - point - 1 == 5 && text.back() == '5';
    if (!halfWay) return p + alone;
    const store::Money unit = store::Money::fromUnits(1);
    // With P 0.0001 and x 0.00015 the exact sum is 0.00025. Rounded alone, x gives 0.0002 and the
    // sum would be the odd 0.0003; since 0.0002 lies above x, one unit comes off and the result is
    // the even 0.0002.
    return alone.toDouble() > x ? p + alone - unit : p + alone + unit;
}

// The first row the documents fill: rows 1 and 2 hold the title and the
// column captions.
constexpr int kFirstLineRow = 3;

// A total the template keeps over the filled rows (such as SUM(F3:F5000))
// is widened to the last row written when the lines run past its end.
void CoverWrittenRows(Workbook& book, int lines) {
    // Five lines cover rows 3 to 7. Without lines the template's ranges stay untouched, as the
    // last row would come before the first.
    if (lines > 0) book.CoverRows(kFirstLineRow, kFirstLineRow + lines - 1);
}

// What stands in the title for a value the order's row does not have.
constexpr const char* kBlank = "____";

} // namespace

// The name is used twice: FindTemplate looks for it with .xlsx added, and DocumentFileName begins
// the saved file's name with it. Renaming one here therefore means renaming the template file too.
const char* TemplateName(Document d) {
    switch (d) {
    case Document::Proposal: return "KomPr";
    case Document::Invoice: return "Schet";
    case Document::Release: return "Propusk";
    case Document::WorkOrder: return "Naryad";
    case Document::Payroll: return "Zarplata";
    }
    return "";
}

const char* DocumentTitle(Document d) {
    switch (d) {
    case Document::Proposal: return "Коммерческое предложение";
    case Document::Invoice: return "Счет";
    case Document::Release: return "Отпуск товара";
    case Document::WorkOrder: return "Наряд-заказ";
    case Document::Payroll: return "Ведомость";
    }
    return "";
}

std::string Places::OwnTemplateFolder() const {
    return ownTemplates.empty() ? (fs::path(dataDir) / "templates").string() : ownTemplates;
}

std::string Places::DocumentsFolder() const {
    return (fs::path(dataDir) / "documents").string();
}

std::string InstalledTemplateFolder() { return store::ShippedFolder("templates"); }

std::string FindTemplate(const Places& places, Document d) {
    const std::string file = std::string(TemplateName(d)) + ".xlsx";
    // The own folder comes first, so a template placed there takes precedence over the installed
    // one of the same name.
    const std::string own = store::ResolveDataFile(places.OwnTemplateFolder(), file);
    if (IsFile(own)) return own;
    const std::string installed = store::ResolveDataFile(places.installedTemplates, file);
    if (IsFile(installed)) return installed;
    throw DocumentError("Шаблон \"" + file + "\" не найден: его нет ни в \"" + own +
                        "\", ни в \"" + installed + "\".");
}

// ---- the cells -------------------------------------------------------------------------------

std::string DayKey(int32_t dayNumber) {
    return store::DayToText(dayNumber);
}

std::string MonthKey(const std::string& dateText) {
    // "15.12.2026" gives "12.2026". The length check matters for short or empty dates, where
    // substr would throw on a start past the end; they give an empty key instead.
    return dateText.size() > 3 ? dateText.substr(3, 7) : std::string();
}

std::string FullName(store::Table& workers) {
    return Text(workers, "Family") + " " + Text(workers, "FirstName") + " " +
           Text(workers, "MidlName");
}

OrderHeader OpenOrderHeader(store::Catalogue& db) {
    OrderHeader header;
    header.number = OpenOrderNumber(db.ClientDataSet1);
    int64_t number = 0;
    try {
        number = store::StrToInt(header.number);
    } catch (const store::Error&) {
        // A filter value that is no integer leaves found false, though the number's text is kept
        // in the header.
        return header;
    }
    store::Table& orders = db.ClientDataSet2;
    try {
        if (!orders.Active()) return header;
        const int numberField = orders.FieldIndex("NZakaza");
        const int firmField = orders.FieldIndex("Firma");
        const int dateField = orders.FieldIndex("Dta");
        // Only the number column is indispensable. A missing firm or date column leaves that text
        // empty, and the title then shows the blank for it.
        if (numberField < 0) return header;
        auto matches = [&](int row) {
            const store::Cell& c = orders.CellAt(row, numberField);
            return !c.isNull() && c.num == static_cast<double>(number);
        };
        // The current row is the order's header when the order was opened
        // from the orders grid; otherwise the row with its number.
        int found = orders.RecNo() >= 0 && matches(orders.RecNo()) ? orders.RecNo() : -1;
        // Rows are read by index and not with First and Next, which would move the current row.
        // The first match ends the search.
        for (int row = 0; found < 0 && row < orders.RecordCount(); ++row)
            if (matches(row)) found = row;
        if (found < 0) return header;
        // Set before the texts are read: if reading one of them raises a store error, the header
        // still counts as found and the title shows blanks for what is missing.
        header.found = true;
        if (firmField >= 0) header.firm = orders.TextAt(found, firmField);
        if (dateField >= 0) header.date = orders.TextAt(found, dateField);
    } catch (const store::Error&) {
        // A closed orders table: the title keeps its blanks.
    }
    return header;
}

void FillOrderTitle(store::Catalogue& db, Workbook& book) {
    const OrderHeader header = OpenOrderHeader(db);
    // Without the order's row the title stays as the template has it.
    if (!header.found) return;
    auto orBlank = [](const std::string& v) { return v.empty() ? std::string(kBlank) : v; };
    book.FillPlaceholders({{kPlaceholderNumber, orBlank(header.number)},
                           {kPlaceholderFirm, orBlank(header.firm)},
                           {kPlaceholderDate, orBlank(header.date)}});
}

void FillOrderDocument(store::Catalogue& db, Document d, Workbook& book) {
    store::Table& lines = db.ClientDataSet1;
    store::Table& products = db.ClientDataSet8;
    if (!lines.Filtered()) throw NoOrderError();
    const std::string title = DocumentTitle(d);
    FillOrderTitle(db, book);
    int n = 1;
    try {
        lines.First();
    } catch (const store::Error& e) {
        throw DocumentError(title + ": " + e.what());
    }
    while (!lines.Eof()) {
        const int row = n + 2;
        // Declared outside the try so that the error text can quote it; it is still empty when
        // reading the name itself fails.
        std::string name;
        try {
            name = Text(lines, "IzdName");
            FilterTo(products, "KodIzd=" + Text(lines, "KodIzd"), false);
            book.SetInteger(row, 1, n);
            book.SetText(row, 2, name);
            book.SetText(row, 3, Text(products, "EdIzm"));
            const std::string quantity = Text(lines, "KolEd");
            book.SetText(row, 4, quantity);
            if (d == Document::Invoice) {
                const store::Money price = lines.FieldByName("Stoimost").AsMoney();
                book.SetMoney(row, 5, price);
                // The invoice alone needs the quantity as a whole number: a text StrToInt refuses
                // ends the document with this line named, while the other order documents copy the
                // text as it is. A price of 120.50 and a quantity of 3 give 361.50.
                const int64_t whole = store::StrToInt(quantity);
                book.SetMoney(row, 6, price * static_cast<double>(whole));
            }
            // Kept inside the try so that an error in moving on is also reported with a line
            // number.
            lines.Next();
        } catch (const store::Error& e) {
            throw DocumentError(title + ": строка " + std::to_string(n) + " заказа (\"" + name +
                                "\"): " + e.what());
        }
        ++n;
    }
    // The counter ends one past the last line: after three lines n is 4, and rows 3 to 5 are
    // covered.
    CoverWrittenRows(book, n - 1);
}

void FillWorkOrder(store::Catalogue& db, const std::string& day, Workbook& book) {
    store::Table& workers = db.ClientDataSet10;
    store::Table& records = db.ClientDataSet11;
    store::Table& lines = db.ClientDataSet1;
    book.SetText(1, 1, "Наряд-заказ на " + day);
    int n = 1;
    try {
        for (workers.First(); !workers.Eof(); workers.Next()) {
            FilterTo(records, "Nomer=" + Text(workers, "Nomer"), true);
            for (records.First(); !records.Eof(); records.Next()) {
                // Compared as text, so day must be written exactly as the table gives its dates. A
                // worker with no record of that day gets no row, and one with three gets three.
                if (Text(records, "Dta") != day) continue;
                FilterTo(lines, "NZap=" + Text(records, "NZap"), true);
                const int row = n + 2;
                book.SetInteger(row, 1, n);
                book.SetText(row, 2, FullName(workers));
                book.SetText(row, 3, Text(lines, "IzdName"));
                book.SetText(row, 4, Text(records, "Kol"));
                ++n;
            }
        }
    } catch (const store::Error& e) {
        throw DocumentError(std::string(DocumentTitle(Document::WorkOrder)) + ": " + e.what());
    }
    CoverWrittenRows(book, n - 1);
    // The lines table served for lookups, so the filter of an open order is gone by now. Order
    // documents raise NoOrderError until the table is filtered again.
    lines.SetFilter("");
    lines.SetFiltered(false);
}

void FillPayroll(store::Catalogue& db, const std::string& day, Workbook& book) {
    store::Table& workers = db.ClientDataSet10;
    store::Table& records = db.ClientDataSet11;
    store::Table& lines = db.ClientDataSet1;
    const std::string month = MonthKey(day);
    book.SetText(1, 1, "Ведомость за " + month);
    int n = 1;
    try {
        for (workers.First(); !workers.Eof(); workers.Next()) {
            FilterTo(records, "Nomer=" + Text(workers, "Nomer"), true);
            // Declared inside the loop so that each worker's sum starts afresh. A worker without
            // records in the month still gets a row.
            store::Money pay;
            for (records.First(); !records.Eof(); records.Next()) {
                if (MonthKey(Text(records, "Dta")) != month) continue;
                FilterTo(lines, "NZap=" + Text(records, "NZap"), true);
                const double units = records.FieldByName("Kol").AsFloat();
                const double price = lines.FieldByName("CenaWork1ed").AsMoney().toDouble();
                // Rounded at each record, not once at the end, which can change the total: two
                // records of 3 units at 10 add 21.4286 each and make 42.8572, where rounding their
                // sum once would give 42.8571.
                pay = AddRounded(pay, units * price / 1.4);
            }
            const int row = n + 2;
            book.SetInteger(row, 1, n);
            book.SetText(row, 2, FullName(workers));
            book.SetMoney(row, 3, pay);
            ++n;
        }
    } catch (const store::Error& e) {
        throw DocumentError(std::string(DocumentTitle(Document::Payroll)) + ": " + e.what());
    }
    CoverWrittenRows(book, n - 1);
    lines.SetFilter("");
    lines.SetFiltered(false);
}

// ---- the whole document ---------------------------------------------------------------------

std::string DocumentFileName(Document d, const std::string& key, std::time_t when, int attempt) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string name = std::string(TemplateName(d)) + "_" + key + "_" + stamp;
    // The first attempt carries no number. A second one in the same second ends in "-2", as in
    // "Schet_zakaz15_20261215-093005-2.xlsx".
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".xlsx";
}

std::string OpenOrderNumber(store::Table& lines) {
    const std::string& filter = lines.Filter();
    const size_t eq = filter.find('=');
    // The open order's number exists here only as the text after the first '=' of the filter.
    // Characters unfit for a file name, such as quotes or spaces, are dropped, and a filter
    // without '=' gives an empty number.
    return eq == std::string::npos ? std::string() : FileNamePiece(filter.substr(eq + 1));
}

std::string MakeDocument(store::Catalogue& db, Document d, const std::string& day,
                         const Places& places, const std::string& outFile) {
    // Checked before the template is looked for, so a missing order is reported as such even when
    // the template is missing too.
    if (IsOrderDocument(d) && !db.ClientDataSet1.Filtered()) throw NoOrderError();
    Workbook book(FindTemplate(places, d));
    std::string key;
    switch (d) {
    case Document::WorkOrder:
        FillWorkOrder(db, day, book);
        key = IsoKey(day);
        break;
    case Document::Payroll:
        FillPayroll(db, day, book);
        key = IsoKey(MonthKey(day));
        break;
    default:
        FillOrderDocument(db, d, book);
        // Read after the fill, which leaves the filter of the lines table in place for order
        // documents.
        key = "zakaz" + OpenOrderNumber(db.ClientDataSet1);
        break;
    }
    if (!outFile.empty()) {
        // A name given by the caller is used as it stands: no folder is created for it and no
        // other name is tried when it is taken.
        if (!book.SaveNew(outFile))
            throw DocumentError("Файл \"" + outFile + "\" уже есть; документ не записан.");
        return outFile;
    }
    const fs::path folder = places.DocumentsFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw DocumentError("Папка \"" + folder.string() + "\" не создана: " + ec.message());
    // Taken once, so the names tried below differ only in their attempt number.
    const std::time_t now = std::time(nullptr);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string path = (folder / DocumentFileName(d, key, now, attempt)).string();
        if (book.SaveNew(path)) return path;
    }
    throw DocumentError("В папке \"" + folder.string() + "\" нет свободного имени для документа.");
}

} // namespace docs
