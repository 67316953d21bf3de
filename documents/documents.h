#pragma once
// The order documents (commercial proposal, invoice, goods-release note) and
// the payroll documents (work order, payroll statement): the cells each one
// writes, read straight from the tables, and the folders the templates come
// from and the filled workbooks go to.
#include <ctime>
#include <string>
#include <vector>

#include "documents/workbook.h"
#include "store/catalogue.h"

namespace docs {

enum class Document { Proposal, Invoice, Release, WorkOrder, Payroll };

// The template's name without ".xlsx" ("KomPr", "Schet", "Propusk", "Naryad",
// "Zarplata") and the document's name as the user calls it.
const char* TemplateName(Document d);
const char* DocumentTitle(Document d);
inline bool IsOrderDocument(Document d) {
    return d == Document::Proposal || d == Document::Invoice || d == Document::Release;
}

// The message when no order is open.
inline constexpr const char* kNoOrderText = "Не выбран заказ.";
// Raised by an order document while no order is open.
class NoOrderError : public DocumentError {
public:
    NoOrderError() : DocumentError(kNoOrderText) {}
};

// Where templates are looked for and documents written.
struct Places {
    // The data folder: a workshop's own templates in templates/, the filled
    // documents in documents/.
    std::string dataDir = ".";
    // The templates installed beside the program.
    std::string installedTemplates;
    // When set, taken instead of templates/ of the data folder.
    std::string ownTemplates;

    std::string OwnTemplateFolder() const;
    std::string DocumentsFolder() const;
};

// The templates that ship with the program: "templates" beside it in the
// build tree, share/ozmira/templates of an installation.
std::string InstalledTemplateFolder();

// The path of the template: the data folder's own first, then the installed
// one. DocumentError naming both paths when neither exists.
std::string FindTemplate(const Places& places, Document d);

// ---- the cells -------------------------------------------------------------------------
// The day key: the date in the short form dd.mm.yyyy.
std::string DayKey(int32_t dayNumber);
// The month key of a date text: its characters 4 to 10 (fewer when it is shorter).
std::string MonthKey(const std::string& dateText);
// The full name of the current worker: surname, first name and middle name.
std::string FullName(store::Table& workers);

// The names in braces an order document's template may hold in its texts
// ("Счет на оплату № {номер} от {дата}"): the order's number, its firm and its
// date, filled from the open order's header row. An empty firm or date is
// written as "____"; without the order's row in the orders table the texts
// stay as the template has them.
inline constexpr const char* kPlaceholderNumber = "номер";
inline constexpr const char* kPlaceholderFirm = "фирма";
inline constexpr const char* kPlaceholderDate = "дата";

// The header of the open order: its number (from the order lines' filter),
// firm and date (from its row of the orders table, the current row when that
// is the order; `found` false and empty texts when there is none). Moves no
// cursor.
struct OrderHeader {
    std::string number, firm, date;
    bool found = false;
};
OrderHeader OpenOrderHeader(store::Catalogue& db);

// Each fills the opened template as the document requires and leaves the
// tables as the document leaves them. A fault raises DocumentError naming the
// document, the order line where there is one, and the fault.
void FillOrderDocument(store::Catalogue& db, Document d, Workbook& book);
void FillWorkOrder(store::Catalogue& db, const std::string& day, Workbook& book);
void FillPayroll(store::Catalogue& db, const std::string& day, Workbook& book);

// ---- the whole document -------------------------------------------------------------------
// The file name of a new document: the template name, the order ("zakaz5") or
// the date ("2026-12-15", "2026-12" for the month of a payroll statement), and
// the time stamp ("20261215-113622"); `attempt` > 1 adds "-<attempt>".
std::string DocumentFileName(Document d, const std::string& key, std::time_t when, int attempt = 1);

// The order number the order lines are filtered to ("5" from "NZakaza=5").
std::string OpenOrderNumber(store::Table& lines);

// Fills the document and writes it. `day` is the day key for the payroll
// documents. Without `outFile` the workbook goes to a new file in the
// documents folder (created when missing); with it, to exactly that file,
// which must not exist. Returns the path written. On any fault nothing is
// written and DocumentError (NoOrderError for an order document without an
// open order) is raised.
std::string MakeDocument(store::Catalogue& db, Document d, const std::string& day,
                         const Places& places, const std::string& outFile = {});

} // namespace docs
