// Filter parsing and evaluation.
#include "store/filter.h"

#include <cmath>

#include "store/codepage.h"
#include "store/error.h"
#include "store/numtext.h"

namespace store {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes from 0x80 up count as name characters, so Cyrillic field names parse in a single-byte code
// page or in UTF-8. The cast matters where char is signed: such bytes would be negative there and
// fail the comparison.
bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_' || u >= 0x80;
}

// A cursor over the filter text. It keeps only a view, so the text must outlive the parser. Each
// reading method starts at p_ and leaves it just past what it took; spaces are skipped by the
// caller, except in And.
class Parser {
public:
    Parser(std::string_view text) : s_(text) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw FilterError("Invalid filter '" + std::string(s_) + "': " + what + " at position " +
                          std::to_string(p_ + 1));
    }
    void SkipSpaces() { while (p_ < s_.size() && IsSpace(s_[p_])) ++p_; }
    bool AtEnd() const { return p_ >= s_.size(); }
    // Yields a zero character at the end, which matches no digit, sign, quote or operator, so
    // callers can test the result without a bounds check.
    char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
    size_t Pos() const { return p_; }

    std::string_view Name() {
        const size_t start = p_;
        while (p_ < s_.size() && IsNameChar(s_[p_])) ++p_;
        if (p_ == start) Fail("a field name is expected");
        return s_.substr(start, p_ - start);
    }

    // The two-character operators are tested before their one-character beginnings. Otherwise
    // "<=5" would be read as Lt, and Number would then fail on the "=" left behind.
    FilterExpr::Op Operator() {
        using Op = FilterExpr::Op;
        const char c = Peek();
        const char d = p_ + 1 < s_.size() ? s_[p_ + 1] : '\0';
        if (c == '=') { ++p_; return Op::Eq; }
        if (c == '<' && d == '=') { p_ += 2; return Op::Le; }
        if (c == '<' && d == '>') { p_ += 2; return Op::Ne; }
        if (c == '<') { ++p_; return Op::Lt; }
        if (c == '>' && d == '=') { p_ += 2; return Op::Ge; }
        if (c == '>') { ++p_; return Op::Gt; }
        Fail("an operator (=, <>, <, <=, >, >=) is expected");
    }

    // A number as the float-to-text conversion writes it: [-]digits[,digits][E[-]digits].
    std::string_view Number() {
        const size_t start = p_;
        if (Peek() == '-' || Peek() == '+') ++p_;
        if (!IsDigit(Peek())) Fail("a number or a quoted text is expected");
        while (IsDigit(Peek())) ++p_;
        // The comma is taken only when a digit follows. In "12,5" the whole text is the number; in
        // "12, " the number ends at 12 and And then rejects the comma.
        if (Peek() == ',' && p_ + 1 < s_.size() && IsDigit(s_[p_ + 1])) {
            ++p_;
            while (IsDigit(Peek())) ++p_;
        }
        if (Peek() == 'E' || Peek() == 'e') {
            // Looks ahead with q and moves p_ only once a digit of the exponent is found, so "3E-"
            // yields 3 and leaves "E-" for And to reject.
            size_t q = p_ + 1;
            if (q < s_.size() && (s_[q] == '-' || s_[q] == '+')) ++q;
            if (q < s_.size() && IsDigit(s_[q])) {
                p_ = q;
                while (IsDigit(Peek())) ++p_;
            }
        }
        return s_.substr(start, p_ - start);
    }

    // A quoted text; '' stands for one quote.
    std::string Quoted() {
        // The caller must already have seen the opening quote, as it is skipped unchecked.
        ++p_; // opening quote
        std::string out;
        for (;;) {
            if (AtEnd()) Fail("the closing quote is missing");
            const char c = s_[p_++];
            if (c == '\'') {
                // For 'O''Neil' the first inner quote sees another after it, so one quote is
                // stored and both are passed; the last quote has no partner and ends the text.
                if (Peek() == '\'') { out.push_back('\''); ++p_; continue; }
                return out;
            }
            out.push_back(c);
        }
    }

    // "and" (any case) followed by a space; false at the end of the text.
    bool And() {
        SkipSpaces();
        if (AtEnd()) return false;
        if (p_ + 3 <= s_.size()) {
            std::string_view w = s_.substr(p_, 3);
            const bool isAnd = (w[0] == 'a' || w[0] == 'A') && (w[1] == 'n' || w[1] == 'N') && (w[2] == 'd' || w[2] == 'D');
            // A space must follow the word, so a filter ending in a bare "and" fails here, while
            // "and " with nothing after it fails in the next call of Name.
            if (isAnd && p_ + 3 < s_.size() && IsSpace(s_[p_ + 3])) {
                p_ += 3;
                return true;
            }
        }
        Fail("\"and\" or the end of the filter is expected");
    }

private:
    std::string_view s_;
    size_t p_ = 0;
};

int FindField(const std::vector<FieldDef>& fields, std::string_view name) {
    const std::string folded = FoldCase(name);
    for (size_t i = 0; i < fields.size(); ++i)
        if (FoldCase(fields[i].name) == folded) return static_cast<int>(i);
    return -1;
}

template <typename T>
bool Compare(FilterExpr::Op op, const T& a, const T& b) {
    using Op = FilterExpr::Op;
    switch (op) {
    case Op::Eq: return a == b;
    case Op::Ne: return a != b;
    case Op::Lt: return a < b;
    case Op::Le: return a <= b;
    case Op::Gt: return a > b;
    case Op::Ge: return a >= b;
    }
    return false;
}

// Turns a three-way result into the operator's answer by comparing it with zero: a cmp of -1
// satisfies Lt, Le and Ne.
bool CompareResult(FilterExpr::Op op, int cmp) { return Compare(op, cmp, 0); }

} // namespace

FilterExpr FilterExpr::Parse(std::string_view text, const std::vector<FieldDef>& fields, bool caseInsensitive) {
    FilterExpr expr;
    expr.caseInsensitive_ = caseInsensitive;
    Parser p(text);
    p.SkipSpaces();
    // A blank text gives an expression without conditions, which Matches accepts for every row.
    if (p.AtEnd()) return expr;
    do {
        p.SkipSpaces();
        const std::string_view name = p.Name();
        const int index = FindField(fields, name);
        if (index < 0) throw FilterError("Field '" + std::string(name) + "' not found");
        p.SkipSpaces();
        Cond c;
        c.field = index;
        c.type = fields[static_cast<size_t>(index)].type;
        c.op = p.Operator();
        p.SkipSpaces();
        const bool isText = c.type == FieldType::String;
        if (p.Peek() == '\'') {
            std::string lit = p.Quoted();
            // The star is special only with = and <>. With < or > it stays in the literal, so a
            // numeric field then rejects '12*' as not a number.
            if (!lit.empty() && lit.back() == '*' && (c.op == Op::Eq || c.op == Op::Ne)) {
                lit.pop_back();
                c.prefix = true;
            }
            if (isText) {
                c.kind = Kind::Text;
                c.text = std::move(lit);
            } else if (lit.empty() && !c.prefix && (c.op == Op::Eq || c.op == Op::Ne)) {
                c.kind = Kind::Null;
            } else if (c.prefix) {
                c.kind = Kind::NumberText;
                c.text = std::move(lit);
            } else {
                c.kind = Kind::Number;
                int32_t day = 0;
                if (c.type == FieldType::Date && TextToDay(lit, day)) {
                    // Day numbers are shifted by kDateZeroDay, and Test shifts the cell the same
                    // way, so a date field can be compared with a date text or a plain number
                    // alike.
                    c.number = day - kDateZeroDay;
                } else {
                    try {
                        c.number = StrToFloat(lit);
                    } catch (const ConversionError&) {
                        p.Fail("'" + lit + "' is not a number for the field " + fields[static_cast<size_t>(index)].name);
                    }
                }
            }
        } else {
            const std::string_view num = p.Number();
            if (isText) {
                c.kind = Kind::Text;
                c.text = std::string(num);
            } else {
                c.kind = Kind::Number;
                try {
                    // Number has already checked the shape, but a value beyond the range of a
                    // double, such as 1E999, still raises ConversionError here.
                    c.number = StrToFloat(num);
                } catch (const ConversionError&) {
                    p.Fail("'" + std::string(num) + "' is not a valid number");
                }
            }
        }
        expr.conds_.push_back(std::move(c));
    } while (p.And());
    return expr;
}

bool FilterExpr::Test(const Cond& c, const Row& row) const {
    const Cell& cell = row[static_cast<size_t>(c.field)];
    switch (c.kind) {
    case Kind::Number: {
        // A null cell fails every numeric comparison, <> included; only Kind::Null can select it.
        if (cell.isNull()) return false;
        const double v = c.type == FieldType::Date ? static_cast<double>(static_cast<int64_t>(cell.day) - kDateZeroDay) : cell.num;
        return Compare(c.op, v, c.number);
    }
    case Kind::Text: {
        // A string without a value compares as the empty text.
        const std::string_view v = cell.isNull() ? std::string_view() : std::string_view(cell.str);
        if (c.prefix) {
            const bool starts = StartsWithText(v, c.text, caseInsensitive_);
            return c.op == Op::Eq ? starts : !starts;
        }
        return CompareResult(c.op, CompareText(v, c.text, caseInsensitive_));
    }
    case Kind::Null:
        return c.op == Op::Eq ? cell.isNull() : !cell.isNull();
    case Kind::NumberText: {
        if (cell.isNull()) return false;
        // The prefix is matched against the displayed text, decimal comma included: 12.5 becomes
        // "12,5", so '12*' accepts both it and 120, while '12,*' accepts only the first.
        const std::string v = c.type == FieldType::Date ? DayToText(cell.day) : FloatToStr(cell.num);
        const bool starts = StartsWithText(v, c.text, caseInsensitive_);
        return c.op == Op::Eq ? starts : !starts;
    }
    }
    return false;
}

// Parse reads the two quotes as Kind::Null for a numeric or date field and as an empty text for a
// string field, the same text Test gives a null string cell.
std::string FilterValue(const Field& field) {
    return field.IsNull() ? std::string("''") : field.AsString();
}

bool FilterExpr::Matches(const Row& row) const {
    for (const Cond& c : conds_)
        if (!Test(c, row)) return false;
    return true;
}

} // namespace store
