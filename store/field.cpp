// Reading and writing a field of the current row, with the conversions the
// other subsystems rely on.
#include "store/table_impl.h"

namespace store {

namespace {

// A null number or date reads as 0, while a null text goes to StrToFloat as empty text. Dates are
// counted from kDateZeroDay, so a null date and that very day give the same number; IsNull tells
// them apart.
double NumberOf(const Cell* c, const FieldDef& def) {
    switch (def.type) {
    case FieldType::Float:
    case FieldType::Money:
        return (c == nullptr || c->isNull()) ? 0.0 : c->num;
    case FieldType::Date:
        return (c == nullptr || c->isNull()) ? 0.0 : static_cast<double>(c->day) - kDateZeroDay;
    case FieldType::String:
        return StrToFloat((c == nullptr || c->isNull()) ? std::string_view() : std::string_view(c->str));
    }
    return 0;
}

int32_t DayFromNumber(double v) {
    // Truncation goes toward zero: 1.9 gives 1 and -1.9 gives -1, before the offset is added.
    const double d = std::trunc(v) + kDateZeroDay;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // Casting such a value to int32_t would be undefined.
    if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()))
        throw ConversionError("'" + FloatToStr(v) + "' is not a valid date");
    return static_cast<int32_t>(d);
}

void SetPresent(Cell& c) {
    c.nullFlag = 0;
}

} // namespace

const FieldDef& Field::Def() const {
    // The index is checked before it is cast to size_t and used on the definitions.
    t_->impl_->CheckField(i_);
    return t_->defs_[static_cast<size_t>(i_)];
}

bool Field::IsNull() const {
    const Cell* c = t_->impl_->ReadCell(i_);
    // ReadCell may return no cell at all; the readers here treat that like a null cell.
    return c == nullptr || c->isNull();
}

std::string Field::AsString() const {
    const Cell* c = t_->impl_->ReadCell(i_);
    return c ? detail::CellText(*c, Def().type) : std::string();
}

int64_t Field::AsInteger() const {
    const Cell* c = t_->impl_->ReadCell(i_);
    const FieldDef& def = Def();
    switch (def.type) {
    case FieldType::Float:
    case FieldType::Money:
        return (c == nullptr || c->isNull()) ? 0 : RoundToInt(c->num);
    case FieldType::Date:
        // The day is widened to 64 bits before the subtraction, so an extreme day number does not
        // overflow 32 bits.
        return (c == nullptr || c->isNull()) ? 0 : static_cast<int64_t>(c->day) - kDateZeroDay;
    case FieldType::String:
        return StrToInt((c == nullptr || c->isNull()) ? std::string_view() : std::string_view(c->str));
    }
    return 0;
}

double Field::AsFloat() const {
    return NumberOf(t_->impl_->ReadCell(i_), Def());
}

double Field::AsCurrency() const {
    // Passes through Money, so the result is rounded to what Money can represent, unlike AsFloat.
    return AsMoney().toDouble();
}

Money Field::AsMoney() const {
    return Money::fromDouble(AsFloat());
}

// Gives the raw day number, without the kDateZeroDay offset that AsInteger and AsFloat subtract. A
// number field has the offset added back by DayFromNumber. Null gives 0 for dates and numbers but
// raises for text.
int32_t Field::AsDate() const {
    const Cell* c = t_->impl_->ReadCell(i_);
    const FieldDef& def = Def();
    if (c == nullptr || c->isNull()) {
        if (def.type == FieldType::String) throw ConversionError("'' is not a valid date");
        return 0;
    }
    switch (def.type) {
    case FieldType::Date: return c->day;
    case FieldType::Float:
    case FieldType::Money: return DayFromNumber(c->num);
    case FieldType::String: {
        int32_t day = 0;
        if (!TextToDay(c->str, day)) throw ConversionError("'" + c->str + "' is not a valid date");
        return day;
    }
    }
    return 0;
}

void Field::SetAsString(std::string_view text) {
    Cell& c = t_->impl_->WriteCell(i_);
    const FieldDef& def = Def();
    switch (def.type) {
    case FieldType::Float:
    case FieldType::Money:
        // Empty text means no value for numbers and dates. Clear reports the change itself, hence
        // the return; a text field instead stores the empty text as a present value.
        if (text.empty()) { Clear(); return; }
        c.num = StrToFloat(text);
        break;
    case FieldType::Date:
        if (text.empty()) { Clear(); return; }
        if (!TextToDay(text, c.day)) throw ConversionError("'" + std::string(text) + "' is not a valid date");
        break;
    case FieldType::String:
        c.str = FitToField(text, def.width);
        break;
    }
    // Reached after the conversion has succeeded: text that is not a number raises earlier,
    // leaving the null flag as it was and Changed uncalled.
    SetPresent(c);
    t_->impl_->Changed(false, i_);
}

void Field::SetAsInteger(int64_t v) {
    Cell& c = t_->impl_->WriteCell(i_);
    const FieldDef& def = Def();
    switch (def.type) {
    case FieldType::Float:
    // A double holds integers exactly up to 2^53; larger ones are rounded.
    case FieldType::Money: c.num = static_cast<double>(v); break;
    // The integer counts days from kDateZeroDay, the reverse of AsInteger, and is not a raw day
    // number.
    case FieldType::Date: c.day = DayFromNumber(static_cast<double>(v)); break;
    case FieldType::String: c.str = FitToField(std::to_string(v), def.width); break;
    }
    SetPresent(c);
    t_->impl_->Changed(false, i_);
}

void Field::SetAsFloat(double v) {
    Cell& c = t_->impl_->WriteCell(i_);
    const FieldDef& def = Def();
    switch (def.type) {
    case FieldType::Float:
    case FieldType::Money: c.num = v; break;
    case FieldType::Date: c.day = DayFromNumber(v); break;
    case FieldType::String: c.str = FitToField(FloatToStr(v), def.width); break;
    }
    SetPresent(c);
    t_->impl_->Changed(false, i_);
}

void Field::SetAsCurrency(double v) {
    SetAsFloat(Money::fromDouble(v).toDouble());
}

void Field::SetAsMoney(Money v) {
    Cell& c = t_->impl_->WriteCell(i_);
    // A text field gets Money's own text form instead of FloatToStr's. Other types go on to
    // SetAsFloat, which marks the cell present and calls Changed, so the change is reported once.
    if (Def().type == FieldType::String) {
        c.str = FitToField(v.toText(), Def().width);
        SetPresent(c);
        t_->impl_->Changed(false, i_);
        return;
    }
    SetAsFloat(v.toDouble());
}

void Field::SetAsDateTime(int32_t dayNumber) {
    Cell& c = t_->impl_->WriteCell(i_);
    const FieldDef& def = Def();
    switch (def.type) {
    case FieldType::Date: c.day = dayNumber; break;
    case FieldType::Float:
    // Takes a raw day number, so a number field stores it less kDateZeroDay. AsDate adds the same
    // offset and returns the original day.
    case FieldType::Money: c.num = static_cast<double>(dayNumber) - kDateZeroDay; break;
    case FieldType::String: c.str = FitToField(DayToText(dayNumber), def.width); break;
    }
    SetPresent(c);
    t_->impl_->Changed(false, i_);
}

void Field::Clear() {
    Cell& c = t_->impl_->WriteCell(i_);
    // Replacing the whole cell also drops the old number, day and text, so none of them lingers
    // behind the null flag.
    c = Cell{};
    t_->impl_->Changed(false, i_);
}
} // namespace store
