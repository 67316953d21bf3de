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
// a prefix match. With case-insensitivity on, text comparisons ignore case,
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

} // namespace store
