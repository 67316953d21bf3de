#pragma once
// The table engine's private state, shared by the table (table.cpp) and its
// field accessors (field.cpp); nothing outside the store includes it.
//
// Rows live in `all`, kept in the table's full order: by the IndexFieldNames
// fields, else by the default order read from the file (the primary key),
// else in stored order. Each row carries a sequence number so that rows with
// equal keys keep their stored order and a keyed order is total. `visible` is
// the subsequence that passes the master link and the filter; the cursor is
// an index into it. A row being inserted sits in both lists at the cursor
// until it is posted, when it moves to its sorted place.
#include <algorithm>
#include <cmath>
#include <limits>

#include "store/cdsfile.h"
#include "store/codepage.h"
#include "store/filter.h"
#include "store/numtext.h"
#include "store/table.h"

namespace store {
namespace detail {

const char* const kClosedError = "Cannot perform this operation on a closed dataset";
const char* const kEmptyError = "Cannot perform this operation on an empty dataset";
const char* const kNotEditingError = "Dataset not in edit or insert mode";

struct RowRec {
    Row cells;
    uint64_t seq = 0;
};

[[noreturn]] inline void FieldNotFound(std::string_view name) {
    throw Error("Field '" + std::string(name) + "' not found");
}

inline int CompareCells(const Cell& a, const Cell& b, FieldType type) {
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

inline std::vector<std::string> SplitFieldList(const std::string& names) {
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

inline std::string CellText(const Cell& c, FieldType type) {
    if (c.isNull()) return {};
    switch (type) {
    case FieldType::Float:
    case FieldType::Money: return FloatToStr(c.num);
    case FieldType::Date: return DayToText(c.day);
    case FieldType::String: return c.str;
    }
    return {};
}

} // namespace detail

struct Table::Impl {
    explicit Impl(Table& table) : t(table) {}

    Table& t;
    std::vector<std::unique_ptr<detail::RowRec>> all;
    std::vector<detail::RowRec*> visible;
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
        if (!t.active_) throw Error(detail::kClosedError);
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
        for (const std::string& n : detail::SplitFieldList(names)) {
            const int i = FieldIndex(n);
            if (i < 0) detail::FieldNotFound(n);
            out.push_back(i);
        }
        return out;
    }

    int CompareKeys(const Row& a, const Row& b) const {
        for (int f : orderFields) {
            const int c = detail::CompareCells(a[static_cast<size_t>(f)], b[static_cast<size_t>(f)], t.defs_[static_cast<size_t>(f)].type);
            if (c != 0) return c;
        }
        return 0;
    }
    bool Before(const detail::RowRec& a, const detail::RowRec& b) const {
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
        return detail::CellText(a, ta) == detail::CellText(b, tb);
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
    bool Passes(const detail::RowRec& r, const LinkState& link) const {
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
        auto less = [this](const std::unique_ptr<detail::RowRec>& a, const std::unique_ptr<detail::RowRec>& b) { return Before(*a, *b); };
        if (!std::is_sorted(all.begin(), all.end(), less)) std::sort(all.begin(), all.end(), less);
    }

    std::vector<int> WantedOrder() const {
        if (!t.indexField_.empty()) return ResolveFields(t.indexField_);
        return defaultOrder;
    }

    // Keeps the cursor on the same row after the visible list was rebuilt,
    // or goes to the first row when that row is gone.
    void KeepCursorOn(const detail::RowRec* row) {
        auto it = row ? std::find(visible.begin(), visible.end(), row) : visible.end();
        if (it == visible.end()) {
            CursorToFirst();
        } else {
            cur = static_cast<int>(it - visible.begin());
            eof = bof = false;
        }
    }

    detail::RowRec* CurrentRec() const { return cur >= 0 ? visible[static_cast<size_t>(cur)] : nullptr; }

    size_t FindInAll(const detail::RowRec* r) const {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == r) return i;
        return all.size();
    }

    // Puts a row taken out of both lists back at its place in the order in
    // force (at `storedPos` for stored order), and into the visible list when
    // it passes; the cursor goes to it, or stays at the same index otherwise.
    void Place(std::unique_ptr<detail::RowRec> owned, size_t storedPos, size_t visiblePos) {
        detail::RowRec* r = owned.get();
        size_t pos;
        if (orderFields.empty()) {
            pos = std::min(storedPos, all.size());
        } else {
            pos = static_cast<size_t>(std::upper_bound(all.begin(), all.end(), r,
                [this](const detail::RowRec* a, const std::unique_ptr<detail::RowRec>& b) { return Before(*a, *b); }) - all.begin());
        }
        all.insert(all.begin() + static_cast<std::ptrdiff_t>(pos), std::move(owned));
        if (Passes(*r, CurrentLink())) {
            size_t vpos;
            if (orderFields.empty()) {
                vpos = std::min(visiblePos, visible.size());
            } else {
                vpos = static_cast<size_t>(std::upper_bound(visible.begin(), visible.end(), r,
                    [this](const detail::RowRec* a, const detail::RowRec* b) { return Before(*a, *b); }) - visible.begin());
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
            std::unique_ptr<detail::RowRec> owned = std::move(all[pendingAllPos]);
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(pendingAllPos));
            state = State::Browse;
            Place(std::move(owned), pendingAllPos, vpos);
            return true;
        }
        if (state == State::Edit) {
            state = State::Browse;
            detail::RowRec* r = CurrentRec();
            const size_t vpos = static_cast<size_t>(cur);
            const bool moved = !orderFields.empty() && CompareKeys(backup, r->cells) != 0;
            backup.clear();
            if (moved) {
                const size_t apos = FindInAll(r);
                visible.erase(visible.begin() + static_cast<std::ptrdiff_t>(vpos));
                std::unique_ptr<detail::RowRec> owned = std::move(all[apos]);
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
        auto rec = std::make_unique<detail::RowRec>();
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
                    c.str = FitToField(detail::CellText(link.value, link.type), t.defs_[static_cast<size_t>(f)].width);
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
        detail::RowRec* r = rec.get();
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
            auto r = std::make_unique<detail::RowRec>();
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
        const detail::RowRec* r = CurrentRec();
        return r ? &r->cells[static_cast<size_t>(i)] : nullptr;
    }
    Cell& WriteCell(int i) {
        CheckActive();
        CheckField(i);
        if (state != State::Edit && state != State::Insert) throw Error(detail::kNotEditingError);
        return CurrentRec()->cells[static_cast<size_t>(i)];
    }
};

} // namespace store
