#pragma once
// A window core started on a data folder of its own (the files of a first
// start), with helpers to put rows into tables as the grids do, to find rows,
// and to take the bytes of every file of the folder.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "core/headless.h"
#include "store/catalogue.h"
#include "tests/common/temp_dir.h"

namespace views_test {

// A field name and the text typed into its cell.
using Values = std::vector<std::pair<std::string, std::string>>;

// Appends a row as the grid does and types the values into it.
inline void AddRow(store::Table& t, const Values& values) {
    t.Append();
    for (const auto& [field, text] : values) t.FieldByName(field).SetAsString(text);
    t.Post();
}

// Moves the cursor to the first visible row whose field holds `value`.
inline bool Seek(store::Table& t, const std::string& field, double value) {
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(field).AsFloat() == value) return true;
    return false;
}

// The values of one field over the visible rows, in their order.
inline std::vector<double> Column(store::Table& t, const std::string& field) {
    std::vector<double> out;
    for (int r = 0; r < t.RecordCount(); ++r) {
        const store::Cell& c = t.CellAt(r, t.FieldIndex(field));
        out.push_back(c.isNull() ? 0 : c.num);
    }
    return out;
}
inline std::vector<std::string> TextColumn(store::Table& t, const std::string& field) {
    std::vector<std::string> out;
    for (int r = 0; r < t.RecordCount(); ++r) out.push_back(t.TextAt(r, t.FieldIndex(field)));
    return out;
}

// A table as the next start-up reads it from its file, unfiltered.
struct OnFile {
    OnFile(const std::string& dir, const std::string& file) {
        t.LoadFromFile(store::ResolveDataFile(dir, file));
    }
    store::Table t;
};

// The window's core after its start-up on a folder.
struct Core {
    explicit Core(const std::string& dir) : f(prompt) {
        calc::EnsureGuiApplication();
        f.SetDataDir(dir);
        f.pictureDirs = {OZMIRA_PICTURES_DIR};
        f.FormCreate();
    }
    calc::ScriptedPrompter prompt;
    app::Form1 f;
};

class ViewsFixture : public ::testing::Test {
protected:
    ViewsFixture() : core(std::make_unique<Core>(dir.path())) {}

    app::Form1& f() { return core->f; }
    store::Catalogue& db() { return core->f.db; }
    calc::ScriptedPrompter& prompt() { return core->prompt; }
    // Starts the program again on the same folder.
    void Restart() {
        core.reset();
        core = std::make_unique<Core>(dir.path());
    }

    // The bytes of every file of the data folder.
    std::map<std::string, std::vector<uint8_t>> Files() const {
        std::map<std::string, std::vector<uint8_t>> out;
        for (const std::string& name : dir.Names()) out[name] = dir.Read(name);
        return out;
    }

    TempDir dir;
    std::unique_ptr<Core> core;
};

} // namespace views_test
