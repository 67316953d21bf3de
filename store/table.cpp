// The in-memory table engine: fields, cursor, filter, order, master link,
// load and save (the engine's state is in table_impl.h).
#include "store/table_impl.h"

namespace store {

// ---- Table -----------------------------------------------------------------------

Table::Table(std::string componentName) : name_(std::move(componentName)), impl_(std::make_unique<Impl>(*this)) {}

// Master and detail hold raw pointers to each other, so both ends are cut here. An open detail
// then posts its pending row and, with no master left, shows every row its own filter lets
// through.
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

// The definitions are checked before Close, so a list that raises leaves the present rows in
// place. The key flag and locale carry over; a kept filter or sort field that the new definitions
// lack makes Open raise and leaves the table closed.
void Table::CreateDataSet(std::vector<FieldDef> defs) {
    ValidateFieldDefs(defs);
    Close();
    impl_->Open(std::move(defs), primaryKey_, {}, lcid_, {});
}

int Table::FieldIndex(std::string_view name) const { return impl_->FieldIndex(name); }

// The key is always field 0. IndexFieldNames, when set, still decides the order. Without it,
// turning the key off brings back the stored order, because Reorder then compares only the
// sequence numbers.
void Table::SetPrimaryKey(bool on) {
    primaryKey_ = on;
    impl_->defaultOrder = on ? std::vector<int>{0} : std::vector<int>{};
    if (!active_) return;
    impl_->PostPending();
    // Sorting moves the owning pointers, not the rows, so this pointer still finds the same row
    // afterwards.
    detail::RowRec* keep = impl_->CurrentRec();
    impl_->Reorder(impl_->WantedOrder());
    impl_->ComputeVisible();
    impl_->KeepCursorOn(keep);
    impl_->Changed(true);
}

Table::State Table::GetState() const { return active_ ? impl_->state : State::Inactive; }

// A pending row is dropped, not posted. Filter text, sort field and master link stay and are
// applied again by the next Open. The table is marked inactive before Changed runs, so open
// details find no master row and show nothing.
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
    // Kept outside the try block because LoadPacket puts the "Cannot open file" prefix on its own
    // read errors; inside, they would carry it twice.
    impl_->LoadPacket(bytes.data(), bytes.size(), path);
}

void Table::LoadFromPacket(const uint8_t* data, size_t size, const std::string& sourceName) {
    Close();
    impl_->LoadPacket(data, size, sourceName);
}

std::vector<uint8_t> Table::SaveToPacket() {
    impl_->CheckActive();
    // Posting comes first because a pending insert already sits in the full list, perhaps not at
    // its sorted place. Subscribers run here too, before the row pointers are gathered, so a row
    // they delete is not pointed at.
    if (impl_->PostPending()) impl_->Changed(true);
    std::vector<const Row*> rows;
    rows.reserve(impl_->all.size());
    for (const auto& r : impl_->all) rows.push_back(&r->cells);
    return WritePacket(defs_, primaryKey_, lcid_, rows);
}

void Table::SaveToFile(const std::string& path, FileWriter& writer) {
    impl_->CheckActive();
    std::string lower;
    for (char c : path) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".xml") == 0)
        throw Error("Cannot create file \"" + path + "\". The XML form of table files is not supported");
    // The packet is complete before the writer is called, so an error while building it does not
    // touch the file.
    const std::vector<uint8_t> packet = SaveToPacket();
    try {
        WriteFileAtomic(path, packet.data(), packet.size(), writer);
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

namespace {

// Moves the cursor one visible row forwards (+1) or backwards (-1). At the
// end it stays on its row and sets eof (forwards) or bof (backwards); an
// empty view sets both.
void StepCursor(Table::Impl& m, int direction) {
    m.CheckActive();
    const bool posted = m.PostPending();
    if (m.visible.empty()) {
        m.eof = m.bof = true;
        m.Changed(posted);
        return;
    }
    // With three rows and the cursor on 2, Next computes 3, stays on 2 and sets eof. A loop that
    // runs until Eof therefore handles the last row once before it stops.
    const int to = m.cur + direction;
    if (to >= 0 && to < static_cast<int>(m.visible.size())) {
        m.cur = to;
        m.eof = m.bof = false;
        m.Changed(true);
    } else {
        (direction > 0 ? m.eof : m.bof) = true;
        // The cursor did not move, so details are refreshed only if a row was posted; subscribers
        // are told either way.
        m.Changed(posted);
    }
}

} // namespace

void Table::Next() { StepCursor(*impl_, +1); }

void Table::Prior() { StepCursor(*impl_, -1); }

void Table::Last() {
    impl_->CheckActive();
    impl_->PostPending();
    Impl& m = *impl_;
    // An empty view gives -1, the value for no row. Otherwise eof stays false on the last row
    // until a further Next.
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
    // Checked after posting, since posting can add a row to the view or take one out. The notice
    // goes out before the error because that post stands.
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
    // The two positions differ when rows are hidden. With A, B, C stored, B filtered out and the
    // cursor on C, the visible position is 1 and the full one is 2.
    if (detail::RowRec* r = m.CurrentRec()) {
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
    // Tested after posting, because a posted row that fails the filter can leave the view empty.
    if (m.visible.empty()) {
        Insert();
        return;
    }
    // Edits go straight into the stored row. The copy lets Cancel restore it and lets PostPending
    // see whether a sort key changed.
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
    // The edit is undone rather than posted: posting could move the cursor to another row, and
    // that one would be deleted.
    if (m.state == State::Edit) m.CancelPending();
    if (m.visible.empty()) throw Error(detail::kEmptyError);
    detail::RowRec* r = m.CurrentRec();
    const size_t apos = m.FindInAll(r);
    // The visible list goes first, as the full list owns the row and frees it.
    m.visible.erase(m.visible.begin() + m.cur);
    m.all.erase(m.all.begin() + static_cast<std::ptrdiff_t>(apos));
    if (m.cur >= static_cast<int>(m.visible.size())) m.cur = static_cast<int>(m.visible.size()) - 1;
    m.eof = m.bof = m.visible.empty();
    m.Changed(true);
}

Field Table::FieldByName(std::string_view name) {
    impl_->CheckActive();
    const int i = impl_->FieldIndex(name);
    if (i < 0) detail::FieldNotFound(name);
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
    return detail::CellText(CellAt(visibleRow, field), defs_[static_cast<size_t>(field)].type);
}

// ---- filter, order, master link --------------------------------------------

void Table::SetFilter(const std::string& text) {
    // Text stored here is not parsed yet; a mistake in it shows up when the filter is switched on
    // or the table opens.
    if (!active_ || !filtered_) {
        filterText_ = text;
        return;
    }
    Impl& m = *impl_;
    m.PostPending();
    FilterExpr parsed;
    try {
        // Parsed into a local first, so bad text leaves the old filter in force.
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
    // Runs even when the switch did not change, so the cursor goes to the first row in that case
    // too.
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
    // Names are resolved before anything is stored, so an unknown field raises with the old order
    // intact.
    const std::vector<int> order = field.empty() ? m.defaultOrder : m.ResolveFields(field);
    indexField_ = field;
    detail::RowRec* keep = m.CurrentRec();
    m.Reorder(order);
    m.ComputeVisible();
    m.KeepCursorOn(keep);
    m.Changed(true);
}

void Table::SetMaster(Table* master, const std::string& field) {
    // Walks up the chain of masters. If A is a detail of B, making A the master of B reaches B
    // again and raises; such a ring would have the tables refresh each other without end.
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
    // Notify works on a copy of this list, and the shared pointer keeps a callback alive while it
    // runs, even if it unsubscribes itself.
    impl_->subscribers.push_back({id, std::make_shared<std::function<void()>>(std::move(callback))});
    return id;
}

void Table::Unsubscribe(int id) {
    auto& subs = impl_->subscribers;
    subs.erase(std::remove_if(subs.begin(), subs.end(), [id](const Impl::Subscriber& s) { return s.id == id; }),
               subs.end());
}

} // namespace store
