#pragma once
// Table filters: one comparison, or several joined by "and".
//
//   filter     := [ comparison { "and" comparison } ]
//   comparison := field-name operator literal
//   operator   := "=" | "<>" | "<" | "<=" | ">" | ">="
//   literal    := number | 'quoted text'
//
// Spaces around operators are optional and "and" may follow a number with no
// space ("NZakaza =12and KodProf =3"). Field names ignore case. A number is
// written with a decimal comma; against a float field it compares by value,
// against a string field as the text it is written with. Quoted text doubles
// a quote to hold one ('O''Neil'); a trailing * inside the quotes makes "="
// a prefix match. The empty quoted text '' against a number or date field
// stands for no value: "=" keeps the rows whose field is null, "<>" those
// whose field holds a value. With case-insensitivity on, text comparisons ignore case,
// Cyrillic included. A filter is parsed once against the field list; each
// comparison keeps its field index so that a pass over the rows does no
// lookups and no allocation.
#include <string>
#include <string_view>
#include <vector>

#include "store/table.h"

namespace store {

class FilterExpr {
public:
    enum class Op : uint8_t { Eq, Ne, Lt, Le, Gt, Ge };

    FilterExpr() = default; // the empty filter: every row passes

    // Raises FilterError for a malformed text and for a field name the table
    // lacks ("Field '<name>' not found").
    static FilterExpr Parse(std::string_view text, const std::vector<FieldDef>& fields, bool caseInsensitive);

    bool Empty() const { return conds_.empty(); }
    bool Matches(const Row& row) const;

private:
    enum class Kind : uint8_t {
        Number,      // numeric field against a number
        Text,        // string field against text (a quoted text or a number's own text)
        NumberText,  // numeric field against a prefix, compared as the field's text
        Null,        // numeric field against '' (no value)
    };
    struct Cond {
        int field = 0;
        FieldType type = FieldType::Float;
        Op op = Op::Eq;
        Kind kind = Kind::Number;
        bool prefix = false;
        double number = 0;
        std::string text;
    };
    bool Test(const Cond& c, const Row& row) const;

    std::vector<Cond> conds_;
    bool caseInsensitive_ = false;
};

// The value of a field written as the literal of a comparison: its text, as
// the handlers have always written it, or '' when the field has no value, so
// that a filter built from a null value finds the rows without one instead
// of failing as malformed.
std::string FilterValue(const Field& field);

} // namespace store
