#pragma once
// Reading a table back from the CSV that `ozmira-tables dump` prints: ";"
// between fields, a field quoted when it holds ";", a quote or a line break
// (quotes inside doubled), the field names on the first line, numbers with a
// decimal comma, dates as dd.mm.yyyy, an empty field for no value.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/catalogue.h"
#include "store/error.h"

namespace store {

// A CSV the table layout does not accept; the message names the line (1 is
// the line of field names), the field and the fault.
class ImportError : public Error {
public:
    using Error::Error;
};

// The catalogue table stored under a file name (its last path component,
// compared without regard to case); nullptr for a name no table has.
const TableSpec* TableForFileName(const std::string& path);

// Checks every row of `csv` against the fields of table `number` (names and
// order of the columns, number of fields on each line, numbers, dates, text
// widths and characters a table file can hold) and returns the table file's
// bytes with the rows in CSV order. Raises ImportError before anything is
// built when a row does not fit.
std::vector<uint8_t> ImportCsv(std::string_view csv, int number);

} // namespace store
