#pragma once
// The spreadsheet the documents are filled into: an Office Open XML workbook
// (.xlsx) read whole from a template, values written into cells of its first
// worksheet, and the result written as a new file. Every part of the package
// other than that worksheet is written back exactly as it was read (styles,
// merged cells, pictures, formulas, other sheets); the workbook part alone
// may gain the flag that makes the spreadsheet recompute formulas on opening.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/money.h"

namespace docs {

// Any fault of a document: a template that is missing or cannot be read, a
// table that refuses, a file that cannot be written. The text is the message
// the user sees.
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One part of a zip package: its name inside the package and its bytes.
struct PackagePart {
    std::string name;
    std::string data;
};

// The parts of a zip file, in the order they are stored.
std::vector<PackagePart> ReadPackage(const std::string& path);
// Writes the parts, in order, as a zip file at `path` (which must not exist).
void WritePackage(const std::string& path, const std::vector<PackagePart>& parts);

// "A", "B", ... "Z", "AA": the letters of a column numbered from 1.
std::string ColumnLetters(int column);

class Workbook {
public:
    // Reads the template; DocumentError names the file and the fault when it
    // is not a workbook this layer can fill.
    explicit Workbook(const std::string& templatePath);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Cell values of the first worksheet; rows and columns count from 1. A
    // written cell keeps the style the template gave it (or, for a cell the
    // template does not have, the style of its row or column).
    void SetInteger(int row, int column, int64_t value);   // a number cell
    void SetText(int row, int column, const std::string& text); // an inline string
    void SetMoney(int row, int column, store::Money value);     // a number, four decimals

    // Widens every range of one column in the formulas of the first worksheet
    // that starts on `firstRow` and ends above `lastRow` ("F3:F5000" with
    // firstRow 3) so that it reaches `lastRow`: a total the template keeps
    // over the written rows covers them all, however many there are. A range
    // already reaching `lastRow` stays as the template has it. Returns the
    // number of formulas changed.
    int CoverRows(int firstRow, int lastRow);

    // Replaces each "{name}" of `values` in the inline texts of the first
    // worksheet by its value (a title such as "Счет № {номер} от {дата}");
    // texts without such a name stay as they are. Returns the number of
    // texts changed.
    int FillPlaceholders(const std::vector<std::pair<std::string, std::string>>& values);

    // The package name of the first worksheet ("xl/worksheets/sheet1.xml").
    const std::string& SheetPart() const;

    // Writes the filled workbook to `path`: a temporary file in the same
    // folder, flushed to disk, then linked into place. An existing file at
    // `path` is never replaced: false is returned and nothing is left behind.
    bool SaveNew(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace docs
