#pragma once
// The takeoff file: the list of fittings a job needs, to price, one a row, as a
// CSV in the layout of the tables (UTF-8, ";" between fields and a decimal
// comma; or "," between fields and a decimal point, told by the header).
// Columns by header name, in any order:
//   node     the part: its tree number, its own text ("Отвод", "Переход пр")
//            or "group/text" for a text two nodes share ("Круглые/Заглушка")
//   d d2 L Nn 5 Nv SmY   the panel's slots (empty: the part's own value)
//   angle t knt          the angle, the thickness (empty: by size), the coefficient
//   qty      the quantity (required, above zero)
//   flanges  yes/no (да/нет, 1/0); empty: the part's default
//   note     free text, not priced
// Reading collects every fault with its line and column; nothing is thrown
// for the content of the file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/error.h"

namespace store {

// The longest cell accepted, in bytes.
inline constexpr std::size_t kTakeoffCellLimit = 1000;
// The node text of an order line exported without its sizes.
inline constexpr const char* kNoSizesMark = "без размеров: ";

// A fault of one row: its line in the file (1 is the header), the column by
// its header name ("" for the row as a whole) and what is wrong.
struct TakeoffIssue {
    std::size_t line = 0;
    std::string column;
    std::string message;
    // "строка 3, столбец d: ..." or "строка 3: ...".
    std::string Text() const;
};

struct TakeoffRow {
    std::size_t line = 0;
    int node = -1;
    // Slot name -> text with a decimal comma, panel order, filled cells only.
    std::vector<std::pair<std::string, std::string>> slotValues;
    std::string angle, t, knt; // decimal comma; "" when empty
    std::string qty;           // decimal comma
    std::optional<bool> flanges;
    std::string note;
};

struct Takeoff {
    std::vector<TakeoffRow> rows;      // the rows without a fault
    std::vector<TakeoffIssue> issues;  // every fault, in file order
    bool Ok() const { return issues.empty(); }
};

// A takeoff that cannot be used as a whole; the message lists every fault.
class TakeoffError : public Error {
public:
    using Error::Error;
};

Takeoff ReadTakeoff(std::string_view csv);
// The whole text of a takeoff file; raises Error "Файл "<path>" не прочитан."
// when it cannot be read.
std::string ReadTakeoffFile(const std::string& path);

// The message of a list of faults: a count, then one fault a line.
std::string IssuesText(const std::vector<TakeoffIssue>& issues);

// The tree node a node cell names (see above), or a message why none.
struct NodeLookup {
    int node = -1;
    std::string error;
};
NodeLookup FindNode(std::string_view text);

// The header and the rows of a takeoff as written by an export (";" and a
// decimal comma, fields quoted where needed).
struct TakeoffLine {
    std::string node; // a number, or kNoSizesMark + item text
    std::vector<std::pair<std::string, std::string>> slotValues;
    std::string angle, t, knt, qty;
    bool flanges = false;
    std::string note;
};
std::string WriteTakeoff(const std::vector<TakeoffLine>& lines);

} // namespace store
