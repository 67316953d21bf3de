// The in-memory table engine.
//
// Rows live in `all`, kept in the table's full order: by the IndexFieldNames
// fields, else by the default order read from the file (the primary key),
// else in stored order. Each row carries a sequence number so that rows with
// equal keys keep their stored order and a keyed order is total. `visible` is
// the subsequence that passes the master link and the filter; the cursor is
// an index into it. A row being inserted sits in both lists at the cursor
// until it is posted, when it moves to its sorted place.
#include "store/table.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "store/cdsfile.h"
#include "store/codepage.h"
#include "store/filter.h"
#include "store/numtext.h"

namespace store {

// ---- calendar -------------------------------------------------------------------

namespace {

// Days from 1 January 1970 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Day number of 1 January 1970 when 1 January 0001 is day 1.
constexpr int64_t kUnixEpochDay = 719163;

} // namespace

int32_t DayNumber(int year, int month, int day) {
    const int64_t n = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDay;
    return static_cast<int32_t>(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void DayToDate(int32_t dayNumber, int& year, int& month, int& day) {
    int64_t y;
    unsigned m, d;
    CivilFromDays(static_cast<int64_t>(dayNumber) - kUnixEpochDay, y, m, d);
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

int32_t Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string DayToText(int32_t dayNumber) {
    int y, m, d;
    DayToDate(dayNumber, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
    return buf;
}

bool TextToDay(std::string_view text, int32_t& dayNumber) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int parts[3] = {0, 0, 0};
    int idx = 0, digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits > 4) return false;
            parts[idx] = parts[idx] * 10 + (c - '0');
        } else if (c == '.' && idx < 2 && digits > 0) {
            ++idx;
            digits = 0;
        } else {
            return false;
        }
    }
    if (idx != 2 || digits == 0) return false;
    const int d = parts[0], m = parts[1], y = parts[2];
    if (m < 1 || m > 12 || d < 1 || y < 1) return false;
    const int32_t n = DayNumber(y, m, d);
    int yy, mm, dd;
    DayToDate(n, yy, mm, dd);
    if (yy != y || mm != m || dd != d) return false;
    dayNumber = n;
    return true;
}

// ---- engine state ----------------------------------------------------------------

namespace {

const char* const kClosedError = "Cannot perform this operation on a closed dataset";
const char* const kEmptyError = "Cannot perform this operation on an empty dataset";
const char* const kNotEditingError = "Dataset not in edit or insert mode";

struct RowRec {
    Row cells;
    uint64_t seq = 0;
};

[[noreturn]] void FieldNotFound(std::string_view name) {
    throw Error("Field '" + std::string(name) + "' not found");
}

int CompareCells(const Cell& a, const Cell& b, FieldType type) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (type) {
    case FieldType::Float:
    case FieldType::Money: {
        // A NaN (only a damaged or foreign file holds one) sorts after every
        // number, so that the order stays total.
        const bool na = std::isnan(a.num), nb = std::isnan(b.num);
        if (na || nb) return na == nb ? 0 : (na ? 1 : -1);
        return a.num < b.num ? -1 : (b.num < a.num ? 1 : 0);
    }
    case FieldType::Date:
        return a.day < b.day ? -1 : (a.day > b.day ? 1 : 0);
    case FieldType::String:
        return CompareText(a.str, b.str, false);
    }
    return 0;
}

std::vector<std::string> SplitFieldList(const std::string& names) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string::npos) end = names.size();
        std::string part = names.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.erase(part.begin());
        while (!part.empty() && part.back() == ' ') part.pop_back();
        if (!part.empty()) out.push_back(std::move(part));
        start = end + 1;
    }
    return out;
}

std::string CellText(const Cell& c, FieldType type) {
    if (c.isNull()) return {};
    switch (type) {
    case FieldType::Float:
    case FieldType::Money: return FloatToStr(c.num);
    case FieldType::Date: return DayToText(c.day);
    case FieldType::String: return c.str;
    }
    return {};
}

} // namespace

struct Table::Impl {
    explicit Impl(Table& table) : t(table) {}

    Table& t;
    std::vector<std::unique_ptr<RowRec>> all;
    std::vector<RowRec*> visible;
    int cur = -1;
    bool eof = true;
    bool bof = true;
    State state = State::Inactive;
    size_t pendingAllPos = 0; // position of the row being inserted in `all`
    Row backup;               // the row before Edit, for Cancel
    uint64_t nextSeq = 0;

    std::vector<std::string> foldedNames;
    std::vector<int> defaultOrder; // from the file's DEFAULT_ORDER, or field 0 with a key
    std::vector<int> orderFields;  // in force: IndexFieldNames, else defaultOrder
    FilterExpr filter;             // parsed, in force while Filtered

    std::string masterField;
    std::vector<Table*> details;

    struct Subscriber {
        int id;
        std::shared_ptr<std::function<void()>> fn;
    };
    std::vector<Subscriber> subscribers;
    int nextSubscriberId = 1;

    // ---- helpers ----------------------------------------------------------

    void CheckActive() const {
        if (!t.active_) throw Error(kClosedError);
    }

    int FieldIndex(std::string_view name) const {
        const std::string folded = FoldCase(name);
        for (size_t i = 0; i < foldedNames.size(); ++i)
            if (foldedNames[i] == folded) return static_cast<int>(i);
        return -1;
    }

    void SetDefs(std::vector<FieldDef> defs) {
        t.defs_ = std::move(defs);
        foldedNames.clear();
        for (const FieldDef& d : t.defs_) foldedNames.push_back(FoldCase(d.name));
    }

    std::vector<int> ResolveFields(const std::string& names) const {
        std::vector<int> out;
        for (const std::string& n : SplitFieldList(names)) {
            const int i = FieldIndex(n);
            if (i < 0) FieldNotFound(n);
            out.push_back(i);
        }
        return out;
    }

    int CompareKeys(const Row& a, const Row& b) const {
        for (int f : orderFields) {
            const int c = CompareCells(a[static_cast<size_t>(f)], b[static_cast<size_t>(f)], t.defs_[static_cast<size_t>(f)].type);
            if (c != 0) return c;
        }
        return 0;
    }
    bool Before(const RowRec& a, const RowRec& b) const {
        const int c = CompareKeys(a.cells, b.cells);
        return c != 0 ? c < 0 : a.seq < b.seq;
    }

    // ---- the master link ----------------------------------------------------

    // The master's current value of the link field; false when the master has
    // no current row (closed, empty, or the link field is missing).
    bool MasterValue(Cell& value, FieldType& type, int& linkField) const {
        Table* m = t.master_;
        if (m == nullptr || !m->active_) return false;
        linkField = FieldIndex(masterField);
        if (linkField < 0) return false;
        const Impl& mi = *m->impl_;
        const int mf = mi.FieldIndex(masterField);
        if (mf < 0 || mi.cur < 0) return false;
        value = mi.visible[static_cast<size_t>(mi.cur)]->cells[static_cast<size_t>(mf)];
        type = m->defs_[static_cast<size_t>(mf)].type;
        return true;
    }

    static bool LinkEquals(const Cell& a, FieldType ta, const Cell& b, FieldType tb) {
        if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
        const bool na = ta != FieldType::String, nb = tb != FieldType::String;
        if (na && nb) {
            const double va = ta == FieldType::Date ? static_cast<double>(a.day) - kDateZeroDay : a.num;
            const double vb = tb == FieldType::Date ? static_cast<double>(b.day) - kDateZeroDay : b.num;
            return va == vb;
        }
        return CellText(a, ta) == CellText(b, tb);
    }

    // ---- visibility -----------------------------------------------------------

    struct LinkState {
        bool linked = false;   // a master is set
        bool has = false;      // the master has a current row
        Cell value;
        FieldType type = FieldType::Float;
        int field = -1;
    };
    LinkState CurrentLink() const {
        LinkState s;
        s.linked = t.master_ != nullptr;
        if (s.linked) s.has = MasterValue(s.value, s.type, s.field);
        return s;
    }
    bool Passes(const RowRec& r, const LinkState& link) const {
        if (link.linked) {
            if (!link.has) return false;
            const size_t f = static_cast<size_t>(link.field);
            if (!LinkEquals(r.cells[f], t.defs_[f].type, link.value, link.type)) return false;
        }
        return !t.filtered_ || filter.Matches(r.cells);
    }
    void ComputeVisible() {
        visible.clear();
        const LinkState link = CurrentLink();
        if (link.linked && !link.has) return;
        for (const auto& r : all)
            if (Passes(*r, link)) visible.push_back(r.get());
    }
    void CursorToFirst() {
        cur = visible.empty() ? -1 : 0;
        eof = visible.empty();
        bof = true;
    }

    // Re-sorts `all` for the order in force, keeping stored order among equals.
    void Reorder(const std::vector<int>& newOrder) {
        if (orderFields.empty()) {
            // Stored order is the present sequence of `all`.
            for (size_t i = 0; i < all.size(); ++i) all[i]->seq = i;
            nextSeq = all.size();
        }
        orderFields = newOrder;
        auto less = [this](const std::unique_ptr<RowRec>& a, const std::unique_ptr<RowRec>& b) { return Before(*a, *b); };
        if (!std::is_sorted(all.begin(), all.end(), less)) std::sort(all.begin(), all.end(), less);
    }

    std::vector<int> WantedOrder() const {
        if (!t.indexField_.empty()) return ResolveFields(t.indexField_);
        return defaultOrder;
    }

    // Keeps the cursor on the same row after the visible list was rebuilt,
    // or goes to the first row when that row is gone.
    void KeepCursorOn(const RowRec* row) {
        auto it = row ? std::find(visible.begin(), visible.end(), row) : visible.end();
        if (it == visible.end()) {
            CursorToFirst();
        } else {
            cur = static_cast<int>(it - visible.begin());
            eof = bof = false;
        }
    }

    RowRec* CurrentRec() const { return cur >= 0 ? visible[static_cast<size_t>(cur)] : nullptr; }

    size_t FindInAll(const RowRec* r) const {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == r) return i;
        return all.size();
    }

    // Puts a row taken out of both lists back at its place in the order in
    // force (at `storedPos` for stored order), and into the visible list when
    // it passes; the cursor goes to it, or stays at the same index otherwise.
    void Place(std::unique_ptr<RowRec> owned, size_t storedPos, size_t visiblePos) {
        RowRec* r = owned.get();
        size_t pos;
        if (orderFields.empty()) {
            pos = std::min(storedPos, all.size());
        } else {
            pos = static_cast<size_t>(std::upper_bound(all.begin(), all.end(), r,
                [this](const RowRec* a, const std::unique_ptr<RowRec>& b) { return Before(*a, *b); }) - all.begin());
        }
        all.insert(all.begin() + static_cast<std::ptrdiff_t>(pos), std::move(owned));
        if (Passes(*r, CurrentLink())) {
            size_t vpos;
            if (orderFields.empty()) {
                vpos = std::min(visiblePos, visible.size());
            } else {
                vpos = static_cast<size_t>(std::upper_bound(visible.begin(), visible.end(), r,
                    [this](const RowRec* a, const RowRec* b) { return Before(*a, *b); }) - visible.begin());
            }
            visible.insert(visible.begin() + static_cast<std::ptrdiff_t>(vpos), r);
            cur = static_cast<int>(vpos);
            eof = bof = false;
        } else {
            cur = std::min(static_cast<int>(visiblePos), static_cast<int>(visible.size()) - 1);
            eof = bof = visible.empty();
        }
    }

    // Completes a pending insert or edit; true when there was one.
    bool PostPending() {
        if (state == State::Insert) {
            const size_t vpos = static_cast<size_t>(cur);
            visible.erase(visible.begin() + static_cast<std::ptrdiff_t>(vpos));
            std::unique_ptr<RowRec> owned = std::move(all[pendingAllPos]);
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(pendingAllPos));
            state = State::Browse;
            Place(std::move(owned), pendingAllPos, vpos);
            return true;
        }
        if (state == State::Edit) {
            state = State::Browse;
            RowRec* r = CurrentRec();
            const size_t vpos = static_cast<size_t>(cur);
            const bool moved = !orderFields.empty() && CompareKeys(backup, r->cells) != 0;
            backup.clear();
            if (moved) {
                const size_t apos = FindInAll(r);
                visible.erase(visible.begin() + static_cast<std::ptrdiff_t>(vpos));
                std::unique_ptr<RowRec> owned = std::move(all[apos]);
                all.erase(all.begin() + static_cast<std::ptrdiff_t>(apos));
                Place(std::move(owned), apos, vpos);
            } else if (!Passes(*r, CurrentLink())) {
                visible.erase(visible.begin() + static_cast<std::ptrdiff_t>(vpos));
                cur = std::min(static_cast<int>(vpos), static_cast<int>(visible.size()) - 1);
                eof = bof = visible.empty();
            }
            return true;
        }
        return false;
    }

    void CancelPending() {
        if (state == State::Insert) {
            visible.erase(visible.begin() + cur);
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(pendingAllPos));
            cur = std::min(cur, static_cast<int>(visible.size()) - 1);
            eof = bof = visible.empty();
        } else if (state == State::Edit) {
            CurrentRec()->cells = std::move(backup);
            backup.clear();
        }
        state = State::Browse;
    }

    // Starts a pending row at visible index `vpos` (`apos` in `all`).
    void StartInsert(size_t apos, size_t vpos) {
        auto rec = std::make_unique<RowRec>();
        rec->cells.assign(t.defs_.size(), Cell{});
        rec->seq = nextSeq++;
        // A detail row takes the master's link value before anything else.
        if (t.master_ != nullptr) {
            const LinkState link = CurrentLink();
            const int f = FieldIndex(masterField);
            if (f >= 0 && link.has) {
                Cell& c = rec->cells[static_cast<size_t>(f)];
                const FieldType mine = t.defs_[static_cast<size_t>(f)].type;
                if (link.value.isNull()) {
                    c = Cell{};
                } else if ((mine == FieldType::String) == (link.type == FieldType::String) &&
                           (mine == FieldType::Date) == (link.type == FieldType::Date)) {
                    c = link.value;
                    if (mine == FieldType::String) c.str = FitToField(c.str, t.defs_[static_cast<size_t>(f)].width);
                } else if (mine == FieldType::String) {
                    c.nullFlag = 0;
                    c.str = FitToField(CellText(link.value, link.type), t.defs_[static_cast<size_t>(f)].width);
                } else {
                    c.nullFlag = 0;
                    const double v = link.type == FieldType::String ? 0.0
                                     : link.type == FieldType::Date ? static_cast<double>(link.value.day) - kDateZeroDay
                                                                    : link.value.num;
                    if (mine == FieldType::Date) c.day = static_cast<int32_t>(std::trunc(v) + kDateZeroDay);
                    else c.num = v;
                }
            }
        }
        RowRec* r = rec.get();
        all.insert(all.begin() + static_cast<std::ptrdiff_t>(apos), std::move(rec));
        visible.insert(visible.begin() + static_cast<std::ptrdiff_t>(vpos), r);
        pendingAllPos = apos;
        cur = static_cast<int>(vpos);
        eof = bof = false;
        state = State::Insert;
    }

    // ---- notification ---------------------------------------------------------

    // `scrolled`: the current row or the row set may have changed, so detail
    // tables follow. `writtenField`: a value of that field was written.
    void Changed(bool scrolled, int writtenField = -1) {
        if (!details.empty()) {
            const std::vector<Table*> ds = details;
            for (Table* d : ds) {
                if (!scrolled) {
                    if (writtenField < 0) continue;
                    if (FieldIndex(d->impl_->masterField) != writtenField) continue;
                }
                d->impl_->MasterChanged();
            }
        }
        Notify();
    }

    void Notify() {
        if (subscribers.empty()) return;
        const std::vector<Subscriber> subs = subscribers;
        for (const Subscriber& s : subs) {
            // Skip a subscriber removed by an earlier callback of this round.
            const bool alive = std::any_of(subscribers.begin(), subscribers.end(),
                                           [&](const Subscriber& x) { return x.id == s.id; });
            if (alive) (*s.fn)();
        }
    }

    void MasterChanged() {
        if (!t.active_) return;
        PostPending();
        ComputeVisible();
        CursorToFirst();
        Changed(true);
    }

    // ---- opening ---------------------------------------------------------------

    void Open(std::vector<FieldDef> defs, bool primaryKey, std::vector<int> defOrder, int32_t lcid,
              std::vector<Row> rows) {
        SetDefs(std::move(defs));
        t.primaryKey_ = primaryKey;
        t.lcid_ = lcid;
        if (defOrder.empty() && primaryKey) defOrder.push_back(0);
        defaultOrder = std::move(defOrder);
        all.clear();
        all.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            auto r = std::make_unique<RowRec>();
            r->cells = std::move(rows[i]);
            r->seq = i;
            all.push_back(std::move(r));
        }
        nextSeq = all.size();
        // Order and filter are checked before the table counts as open: a
        // name the new fields lack leaves the table closed.
        try {
            const std::vector<int> order = WantedOrder();
            FilterExpr f;
            if (t.filtered_) f = FilterExpr::Parse(t.filterText_, t.defs_, t.caseInsensitive_);
            orderFields.clear();
            Reorder(order);
            filter = std::move(f);
        } catch (...) {
            all.clear();
            throw;
        }
        t.active_ = true;
        state = State::Browse;
        ComputeVisible();
        CursorToFirst();
        Changed(true);
    }

    void LoadPacket(const uint8_t* data, size_t size, const std::string& name) {
        Packet pk;
        try {
            pk = ReadPacket(data, size);
        } catch (const Error& e) {
            throw Error("Cannot open file \"" + name + "\". " + e.what());
        }
        Open(std::move(pk.fields), pk.primaryKey, std::move(pk.defaultOrder), pk.lcid, std::move(pk.rows));
    }

    // ---- field access -------------------------------------------------------

    void CheckField(int i) const {
        if (i < 0 || static_cast<size_t>(i) >= t.defs_.size())
            throw Error("Field index " + std::to_string(i) + " out of range");
    }
    const Cell* ReadCell(int i) const {
        CheckActive();
        CheckField(i);
        const RowRec* r = CurrentRec();
        return r ? &r->cells[static_cast<size_t>(i)] : nullptr;
    }
    Cell& WriteCell(int i) {
        CheckActive();
        CheckField(i);
        if (state != State::Edit && state != State::Insert) throw Error(kNotEditingError);
        return CurrentRec()->cells[static_cast<size_t>(i)];
    }
};

// ---- Field ---------------------------------------------------------------------

namespace {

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
    const double d = std::trunc(v) + kDateZeroDay;
    if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()))
        throw ConversionError("'" + FloatToStr(v) + "' is not a valid date");
    return static_cast<int32_t>(d);
}

void SetPresent(Cell& c) {
    c.nullFlag = 0;
}

} // namespace

const FieldDef& Field::Def() const {
    t_->impl_->CheckField(i_);
    return t_->defs_[static_cast<size_t>(i_)];
}

bool Field::IsNull() const {
    const Cell* c = t_->impl_->ReadCell(i_);
    return c == nullptr || c->isNull();
}

std::string Field::AsString() const {
    const Cell* c = t_->impl_->ReadCell(i_);
    return c ? CellText(*c, Def().type) : std::string();
}

int64_t Field::AsInteger() const {
    const Cell* c = t_->impl_->ReadCell(i_);
    const FieldDef& def = Def();
    switch (def.type) {
    case FieldType::Float:
    case FieldType::Money:
        return (c == nullptr || c->isNull()) ? 0 : RoundToInt(c->num);
    case FieldType::Date:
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
    return AsMoney().toDouble();
}

Money Field::AsMoney() const {
    return Money::fromDouble(AsFloat());
}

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
    SetPresent(c);
    t_->impl_->Changed(false, i_);
}

void Field::SetAsInteger(int64_t v) {
    Cell& c = t_->impl_->WriteCell(i_);
    const FieldDef& def = Def();
    switch (def.type) {
    case FieldType::Float:
    case FieldType::Money: c.num = static_cast<double>(v); break;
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
    case FieldType::Money: c.num = static_cast<double>(dayNumber) - kDateZeroDay; break;
    case FieldType::String: c.str = FitToField(DayToText(dayNumber), def.width); break;
    }
    SetPresent(c);
    t_->impl_->Changed(false, i_);
}

void Field::Clear() {
    Cell& c = t_->impl_->WriteCell(i_);
    c = Cell{};
    t_->impl_->Changed(false, i_);
}

// ---- Table -----------------------------------------------------------------------

Table::Table(std::string componentName) : name_(std::move(componentName)), impl_(std::make_unique<Impl>(*this)) {}

Table::~Table() {
    if (master_ != nullptr) {
        auto& ds = master_->impl_->details;
        ds.erase(std::remove(ds.begin(), ds.end(), this), ds.end());
    }
    for (Table* d : impl_->details) {
        d->master_ = nullptr;
        if (d->active_) {
            d->impl_->PostPending();
            d->impl_->ComputeVisible();
            d->impl_->CursorToFirst();
        }
    }
}

void Table::CreateDataSet(std::vector<FieldDef> defs) {
    ValidateFieldDefs(defs);
    Close();
    impl_->Open(std::move(defs), primaryKey_, {}, lcid_, {});
}

int Table::FieldIndex(std::string_view name) const { return impl_->FieldIndex(name); }

void Table::SetPrimaryKey(bool on) {
    primaryKey_ = on;
    impl_->defaultOrder = on ? std::vector<int>{0} : std::vector<int>{};
    if (!active_) return;
    impl_->PostPending();
    RowRec* keep = impl_->CurrentRec();
    impl_->Reorder(impl_->WantedOrder());
    impl_->ComputeVisible();
    impl_->KeepCursorOn(keep);
    impl_->Changed(true);
}

Table::State Table::GetState() const { return active_ ? impl_->state : State::Inactive; }

void Table::Close() {
    if (!active_) return;
    active_ = false;
    impl_->state = State::Inactive;
    impl_->all.clear();
    impl_->visible.clear();
    impl_->backup.clear();
    impl_->filter = FilterExpr();
    impl_->cur = -1;
    impl_->eof = impl_->bof = true;
    impl_->Changed(true);
}

void Table::LoadFromFile(const std::string& path) {
    Close();
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const Error& e) {
        throw Error("Cannot open file \"" + path + "\". " + e.what());
    }
    impl_->LoadPacket(bytes.data(), bytes.size(), path);
}

void Table::LoadFromPacket(const uint8_t* data, size_t size, const std::string& sourceName) {
    Close();
    impl_->LoadPacket(data, size, sourceName);
}

std::vector<uint8_t> Table::SaveToPacket() {
    impl_->CheckActive();
    if (impl_->PostPending()) impl_->Changed(true);
    std::vector<const Row*> rows;
    rows.reserve(impl_->all.size());
    for (const auto& r : impl_->all) rows.push_back(&r->cells);
    return WritePacket(defs_, primaryKey_, lcid_, rows);
}

void Table::SaveToFile(const std::string& path) {
    impl_->CheckActive();
    std::string lower;
    for (char c : path) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".xml") == 0)
        throw Error("Cannot create file \"" + path + "\". The XML form of table files is not supported");
    const std::vector<uint8_t> packet = SaveToPacket();
    try {
        WriteFileAtomic(path, packet.data(), packet.size());
    } catch (const Error& e) {
        throw Error("Cannot create file \"" + path + "\". " + e.what());
    }
}

void Table::MergeChangeLog() {
    impl_->CheckActive();
    if (impl_->PostPending()) impl_->Changed(true);
}

// ---- cursor ------------------------------------------------------------------

void Table::First() {
    impl_->CheckActive();
    impl_->PostPending();
    impl_->CursorToFirst();
    impl_->Changed(true);
}

void Table::Next() {
    impl_->CheckActive();
    const bool posted = impl_->PostPending();
    Impl& m = *impl_;
    if (m.visible.empty()) {
        m.eof = m.bof = true;
        m.Changed(posted);
        return;
    }
    if (m.cur + 1 < static_cast<int>(m.visible.size())) {
        ++m.cur;
        m.eof = m.bof = false;
        m.Changed(true);
    } else {
        m.eof = true;
        m.Changed(posted);
    }
}

void Table::Prior() {
    impl_->CheckActive();
    const bool posted = impl_->PostPending();
    Impl& m = *impl_;
    if (m.visible.empty()) {
        m.eof = m.bof = true;
        m.Changed(posted);
        return;
    }
    if (m.cur > 0) {
        --m.cur;
        m.eof = m.bof = false;
        m.Changed(true);
    } else {
        m.bof = true;
        m.Changed(posted);
    }
}

void Table::Last() {
    impl_->CheckActive();
    impl_->PostPending();
    Impl& m = *impl_;
    m.cur = static_cast<int>(m.visible.size()) - 1;
    m.eof = m.visible.empty();
    m.bof = m.visible.empty();
    m.Changed(true);
}

bool Table::Eof() const { return !active_ || impl_->eof; }
bool Table::Bof() const { return !active_ || impl_->bof; }

bool Table::IsEmpty() const {
    impl_->CheckActive();
    return impl_->visible.empty();
}

int Table::RecordCount() const {
    impl_->CheckActive();
    return static_cast<int>(impl_->visible.size());
}

int Table::RecNo() const {
    impl_->CheckActive();
    return impl_->cur;
}

void Table::MoveTo(int visibleIndex) {
    impl_->CheckActive();
    impl_->PostPending();
    Impl& m = *impl_;
    if (visibleIndex < 0 || visibleIndex >= static_cast<int>(m.visible.size())) {
        m.Changed(true);
        throw Error("Row " + std::to_string(visibleIndex) + " out of range");
    }
    m.cur = visibleIndex;
    m.eof = m.bof = false;
    m.Changed(true);
}

void Table::Insert() {
    impl_->CheckActive();
    Impl& m = *impl_;
    m.PostPending();
    size_t apos, vpos;
    if (RowRec* r = m.CurrentRec()) {
        vpos = static_cast<size_t>(m.cur);
        apos = m.FindInAll(r);
    } else {
        vpos = m.visible.size();
        apos = m.all.size();
    }
    m.StartInsert(apos, vpos);
    m.Changed(true);
}

void Table::Append() {
    impl_->CheckActive();
    Impl& m = *impl_;
    m.PostPending();
    m.StartInsert(m.all.size(), m.visible.size());
    m.Changed(true);
}

void Table::Edit() {
    impl_->CheckActive();
    Impl& m = *impl_;
    m.PostPending();
    if (m.visible.empty()) {
        Insert();
        return;
    }
    m.backup = m.CurrentRec()->cells;
    m.state = State::Edit;
    m.Changed(false);
}

void Table::Post() {
    impl_->CheckActive();
    if (impl_->PostPending()) impl_->Changed(true);
}

void Table::Cancel() {
    impl_->CheckActive();
    if (impl_->state == State::Browse) return;
    impl_->CancelPending();
    impl_->Changed(true);
}

void Table::Delete() {
    impl_->CheckActive();
    Impl& m = *impl_;
    if (m.state == State::Insert) {
        m.CancelPending();
        m.Changed(true);
        return;
    }
    if (m.state == State::Edit) m.CancelPending();
    if (m.visible.empty()) throw Error(kEmptyError);
    RowRec* r = m.CurrentRec();
    const size_t apos = m.FindInAll(r);
    m.visible.erase(m.visible.begin() + m.cur);
    m.all.erase(m.all.begin() + static_cast<std::ptrdiff_t>(apos));
    if (m.cur >= static_cast<int>(m.visible.size())) m.cur = static_cast<int>(m.visible.size()) - 1;
    m.eof = m.bof = m.visible.empty();
    m.Changed(true);
}

Field Table::FieldByName(std::string_view name) {
    impl_->CheckActive();
    const int i = impl_->FieldIndex(name);
    if (i < 0) FieldNotFound(name);
    return Field(this, i);
}

Field Table::FieldAt(int index) {
    impl_->CheckActive();
    impl_->CheckField(index);
    return Field(this, index);
}

const Cell& Table::CellAt(int visibleRow, int field) const {
    impl_->CheckActive();
    impl_->CheckField(field);
    if (visibleRow < 0 || visibleRow >= static_cast<int>(impl_->visible.size()))
        throw Error("Row " + std::to_string(visibleRow) + " out of range");
    return impl_->visible[static_cast<size_t>(visibleRow)]->cells[static_cast<size_t>(field)];
}

std::string Table::TextAt(int visibleRow, int field) const {
    return CellText(CellAt(visibleRow, field), defs_[static_cast<size_t>(field)].type);
}

// ---- filter, order, master link --------------------------------------------

void Table::SetFilter(const std::string& text) {
    if (!active_ || !filtered_) {
        filterText_ = text;
        return;
    }
    Impl& m = *impl_;
    m.PostPending();
    FilterExpr parsed;
    try {
        parsed = FilterExpr::Parse(text, defs_, caseInsensitive_);
    } catch (...) {
        m.Changed(true);
        throw;
    }
    filterText_ = text;
    m.filter = std::move(parsed);
    m.ComputeVisible();
    m.CursorToFirst();
    m.Changed(true);
}

void Table::SetFiltered(bool on) {
    if (!active_) {
        filtered_ = on;
        return;
    }
    Impl& m = *impl_;
    m.PostPending();
    if (on != filtered_) {
        if (on) {
            FilterExpr parsed;
            try {
                parsed = FilterExpr::Parse(filterText_, defs_, caseInsensitive_);
            } catch (...) {
                m.Changed(true);
                throw;
            }
            m.filter = std::move(parsed);
        } else {
            m.filter = FilterExpr();
        }
        filtered_ = on;
    }
    m.ComputeVisible();
    m.CursorToFirst();
    m.Changed(true);
}

void Table::SetFilterCaseInsensitive(bool on) {
    if (!active_ || !filtered_) {
        caseInsensitive_ = on;
        return;
    }
    Impl& m = *impl_;
    m.PostPending();
    m.filter = FilterExpr::Parse(filterText_, defs_, on);
    caseInsensitive_ = on;
    m.ComputeVisible();
    m.CursorToFirst();
    m.Changed(true);
}

void Table::SetIndexFieldNames(const std::string& field) {
    if (!active_) {
        indexField_ = field;
        return;
    }
    Impl& m = *impl_;
    m.PostPending();
    const std::vector<int> order = field.empty() ? m.defaultOrder : m.ResolveFields(field);
    indexField_ = field;
    RowRec* keep = m.CurrentRec();
    m.Reorder(order);
    m.ComputeVisible();
    m.KeepCursorOn(keep);
    m.Changed(true);
}

void Table::SetMaster(Table* master, const std::string& field) {
    for (Table* p = master; p != nullptr; p = p->master_)
        if (p == this) throw Error("A table cannot be its own master");
    if (master_ != nullptr) {
        auto& ds = master_->impl_->details;
        ds.erase(std::remove(ds.begin(), ds.end(), this), ds.end());
    }
    master_ = master;
    impl_->masterField = master ? field : std::string();
    if (master != nullptr) master->impl_->details.push_back(this);
    if (active_) impl_->MasterChanged();
}

// ---- change notification ----------------------------------------------------

int Table::Subscribe(std::function<void()> callback) {
    const int id = impl_->nextSubscriberId++;
    impl_->subscribers.push_back({id, std::make_shared<std::function<void()>>(std::move(callback))});
    return id;
}

void Table::Unsubscribe(int id) {
    auto& subs = impl_->subscribers;
    subs.erase(std::remove_if(subs.begin(), subs.end(), [id](const Impl::Subscriber& s) { return s.id == id; }),
               subs.end());
}

} // namespace store
