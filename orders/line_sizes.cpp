// The table of the sizes of the order lines.
#include "orders/line_sizes.h"

#include <filesystem>

#include "store/catalogue.h"

namespace orders {

namespace {

constexpr int kTextWidth = 40;

// The field that holds a slot: its name, but "N5" for slot "5" (no field name).
std::string FieldOf(const std::string& slot) {
    // Creating, reading and writing the table all map slots through here, so the three agree on
    // the column "N5" for slot "5".
    return slot == "5" ? "N5" : slot;
}

std::string FilePath(const std::string& dataDir) {
    return store::ResolveDataFile(dataDir, kLineSizesFile);
}

// The overload taking an error code reports a failed lookup as false instead of throwing, so
// callers treat it like a missing file.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Moves the cursor to the row of `nzap`; false when there is none.
bool Find(store::Table& t, double nzap) {
    // A linear scan that stops with the cursor on the match. ReadRow, Edit and Delete then work on
    // that row, so nothing may move the cursor in between.
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("NZap").AsFloat() == nzap) return true;
    return false;
}

calc::PartInputs ReadRow(store::Table& t) {
    calc::PartInputs in;
    in.node = static_cast<int>(t.FieldByName("Uzel").AsInteger());
    for (const std::string& slot : calc::SlotNames()) {
        store::Field f = t.FieldByName(FieldOf(slot));
        // A null column gives no entry, so a slot that KeepLineInputs cleared comes back absent
        // rather than as an empty text.
        if (!f.IsNull()) in.slotValues.emplace_back(slot, f.AsString());
    }
    in.thickness = t.FieldByName("Tolsh").AsString();
    in.knt = t.FieldByName("Knt").AsString();
    in.angle = t.FieldByName("Ugol").AsString();
    in.flanges = t.FieldByName("Flancy").AsInteger() != 0;
    return in;
}

} // namespace

void CreateLineSizesTable(store::Table& t) {
    using store::FieldType;
    std::vector<store::FieldDef> defs = {{"NZap", FieldType::Float, 0},
                                         {"KodIzd", FieldType::Float, 0},
                                         {"Uzel", FieldType::Float, 0}};
    for (const std::string& slot : calc::SlotNames()) defs.push_back({FieldOf(slot), FieldType::String, kTextWidth});
    defs.push_back({"Tolsh", FieldType::String, kTextWidth});
    defs.push_back({"Knt", FieldType::String, kTextWidth});
    defs.push_back({"Ugol", FieldType::String, kTextWidth});
    defs.push_back({"Flancy", FieldType::Float, 0});
    t.CreateDataSet(std::move(defs));
    t.SetLcid(1033);
}

void LoadLineSizes(const std::string& dataDir, store::Table& t) {
    const std::string path = FilePath(dataDir);
    // A missing file gives an empty table in memory only; the file first appears when
    // KeepLineInputs saves.
    if (FileExists(path)) t.LoadFromFile(path);
    else CreateLineSizesTable(t);
}

std::optional<calc::PartInputs> LineInputs(store::Table& sizes, double nzap) {
    // The search moves the cursor of the caller's table and does not put it back.
    if (!Find(sizes, nzap)) return std::nullopt;
    return ReadRow(sizes);
}

// Reads the whole file on each call; for many lines, load the table once or use AllLineInputs.
std::optional<calc::PartInputs> LineInputs(const std::string& dataDir, double nzap) {
    store::Table t;
    LoadLineSizes(dataDir, t);
    return LineInputs(t, nzap);
}

std::map<double, calc::PartInputs> AllLineInputs(const std::string& dataDir) {
    store::Table t;
    LoadLineSizes(dataDir, t);
    std::map<double, calc::PartInputs> all;
    // If two rows had the same NZap, the later one would win here, while LineInputs returns the
    // earlier one.
    for (t.First(); !t.Eof(); t.Next()) all[t.FieldByName("NZap").AsFloat()] = ReadRow(t);
    return all;
}

void KeepLineInputs(const std::string& dataDir, double nzap, int kodIzd,
                    const calc::PartInputs& in) {
    store::Table t;
    LoadLineSizes(dataDir, t);
    if (Find(t, nzap)) t.Edit();
    else t.Append();
    t.FieldByName("NZap").SetAsFloat(nzap);
    t.FieldByName("KodIzd").SetAsInteger(kodIzd);
    t.FieldByName("Uzel").SetAsInteger(in.node);
    for (const std::string& slot : calc::SlotNames()) {
        store::Field f = t.FieldByName(FieldOf(slot));
        bool kept = false;
        // The scan runs to the end, so of two entries for one slot the last is kept. A name that
        // is not in SlotNames() is not stored.
        for (const auto& [name, text] : in.slotValues)
            if (name == slot) {
                f.SetAsString(text);
                kept = true;
            }
        // An edited row still holds its former texts, so a slot missing from the new inputs has to
        // be emptied explicitly.
        if (!kept) f.Clear();
    }
    t.FieldByName("Tolsh").SetAsString(in.thickness);
    t.FieldByName("Knt").SetAsString(in.knt);
    t.FieldByName("Ugol").SetAsString(in.angle);
    t.FieldByName("Flancy").SetAsInteger(in.flanges ? 1 : 0);
    t.Post();
    t.MergeChangeLog();
    t.SaveToFile(FilePath(dataDir));
}

void ForgetLineInputs(const std::string& dataDir, double nzap) {
    if (!FileExists(FilePath(dataDir))) return;
    store::Table t;
    LoadLineSizes(dataDir, t);
    if (!Find(t, nzap)) return;
    // Acts on the row where Find stopped, so one call removes one row.
    t.Delete();
    t.MergeChangeLog();
    t.SaveToFile(FilePath(dataDir));
}

} // namespace orders
