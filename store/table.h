#pragma once
// The in-memory table: typed fields, rows with nulls, a cursor with Eof,
// a text filter, an optional sort field and an optional master link.
// Loaded whole from and saved whole to a table file (cdsfile.h).
//
// Texts are UTF-8 inside the program; string widths count characters.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/calendar.h"
#include "store/error.h"
#include "store/file_writer.h"
#include "store/money.h"

namespace store {

enum class FieldType : uint8_t { Float, Money, String, Date };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Float;
    int width = 0; // characters, strings only
};

// One stored value. nullFlag 0 means present; 1 and 2 both mean "no value"
// (the flag is kept so that a table is written back the way it was read).
struct Cell {
    uint8_t nullFlag = 1;
    int32_t day = 0;     // date: 1 January 0001 is day 1 (next to the flag: a smaller cell)
    double num = 0;      // float and money
    std::string str;     // string, UTF-8
    bool isNull() const { return nullFlag != 0; }
};

using Row = std::vector<Cell>;

class Table;

// A handle to one field of a table; reads and writes go to the table's
// current row (or its pending row while inserting or editing).
class Field {
public:
    Field(Table* t, int index) : t_(t), i_(index) {}
    const FieldDef& Def() const;
    const std::string& FieldName() const { return Def().name; }
    int Index() const { return i_; }

    bool IsNull() const;
    std::string AsString() const;   // "" for null; numbers in the general format with a comma
    int64_t AsInteger() const;      // floats rounded half to even; null 0; strings parsed
    double AsFloat() const;         // null 0; strings parsed with the decimal comma
    double AsCurrency() const;      // AsFloat rounded to four decimals
    Money AsMoney() const;
    int32_t AsDate() const;         // day number; 0 for null

    void SetAsString(std::string_view text);
    void SetAsInteger(int64_t v);
    void SetAsFloat(double v);
    void SetAsCurrency(double v);
    void SetAsMoney(Money v);
    void SetAsDateTime(int32_t dayNumber);
    void Clear();                   // make the value null

private:
    Table* t_;
    int i_;
};

class Table {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Table(std::string componentName = {});
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Name() const { return name_; }

    // ---- structure -------------------------------------------------------
    // Replaces the field definitions, drops all rows and opens the table.
    void CreateDataSet(std::vector<FieldDef> defs);
    const std::vector<FieldDef>& Fields() const { return defs_; }
    int FieldIndex(std::string_view name) const; // case-insensitive, -1 when absent
    // A stored primary key on field 1 (written as PROVFLAGS, DEFAULT_ORDER, PRIMARY_KEY).
    bool HasPrimaryKey() const { return primaryKey_; }
    void SetPrimaryKey(bool on);
    int32_t Lcid() const { return lcid_; }
    void SetLcid(int32_t lcid) { lcid_ = lcid; }

    // ---- open, load, save --------------------------------------------------
    // A closed table shows no rows: Active() is false, Eof() and Bof() are
    // true, and every other operation raises
    // "Cannot perform this operation on a closed dataset", except the property
    // setters (filter, order, master link, key, locale), which only store.
    bool Active() const { return active_; }
    State GetState() const;
    // Discards the rows; every later operation but a load fails with
    // "Cannot perform this operation on a closed dataset".
    void Close();
    // Closes the table, then reads the file; on failure the table stays closed
    // and Error "Cannot open file "<name>". <reason>" is raised.
    void LoadFromFile(const std::string& path);
    // Same from a packet in memory (the built-in rows).
    void LoadFromPacket(const uint8_t* data, size_t size, const std::string& sourceName);
    // Writes every row (ignoring filter and master link) in the current full
    // order. The file is replaced atomically, through `writer`: the old file
    // stays intact on failure.
    void SaveToFile(const std::string& path, FileWriter& writer = SystemFileWriter());
    std::vector<uint8_t> SaveToPacket();
    // Posts a pending row or edit; the table keeps no undo information.
    void MergeChangeLog();

    // ---- cursor ------------------------------------------------------------
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;          // no visible row
    int RecordCount() const;       // visible rows
    int RecNo() const;             // 0-based visible index of the cursor, -1 when none
    void MoveTo(int visibleIndex); // positions the cursor on a visible row

    // Writes to a field outside Insert or Edit raise "Dataset not in edit or insert mode".
    void Insert();                 // posts, then starts a pending row at the cursor
    void Append();                 // as Insert, the row going to the end of the order
    void Edit();                   // posts, then makes the current row editable (Insert when no row)
    void Post();
    void Cancel();
    void Delete();                 // removes the current row; cursor to the next (or new last);
                                   // on a pending insert it cancels the insert

    Field FieldByName(std::string_view name); // "Field '<name>' not found"
    Field FieldAt(int index);

    // Read a visible row without moving the cursor (used by grids). The
    // pending row of an Insert is visible at the cursor while it lasts.
    const Cell& CellAt(int visibleRow, int field) const;
    std::string TextAt(int visibleRow, int field) const;

    // ---- filter, order, master link ---------------------------------------
    void SetFilter(const std::string& text);
    const std::string& Filter() const { return filterText_; }
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }
    void SetFilterCaseInsensitive(bool on);
    bool FilterCaseInsensitive() const { return caseInsensitive_; }

    void SetIndexFieldNames(const std::string& field);
    const std::string& IndexFieldNames() const { return indexField_; }

    // Links this (detail) table to a master: it shows only rows whose `field`
    // equals the master's current value; an empty master shows nothing.
    void SetMaster(Table* master, const std::string& field);
    Table* Master() const { return master_; }

    // ---- change notification ----------------------------------------------
    // Called after anything visible changes: rows, values, cursor, filter, state.
    int Subscribe(std::function<void()> callback);
    void Unsubscribe(int id);

    // Internal access for Field.
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class Field;
    std::string name_;
    std::vector<FieldDef> defs_;
    bool primaryKey_ = false;
    int32_t lcid_ = 0;
    bool active_ = false;
    std::string filterText_;
    bool filtered_ = false;
    bool caseInsensitive_ = false;
    std::string indexField_;
    Table* master_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

} // namespace store
