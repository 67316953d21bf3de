#pragma once
// Small builders shared by the store tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "store/table.h"

namespace storetest {

using store::FieldDef;
using store::FieldType;
using store::Table;

// A value to put into a row: nothing (null), a number or a text.
using V = std::variant<std::monostate, double, std::string>;
inline const V kNull{};

// Appends one row, writing each present value through the field setters.
inline void AppendRow(Table& t, const std::vector<V>& values) {
    t.Append();
    for (size_t i = 0; i < values.size(); ++i) {
        store::Field f = t.FieldAt(static_cast<int>(i));
        if (const double* d = std::get_if<double>(&values[i])) {
            if (f.Def().type == FieldType::Date) f.SetAsDateTime(static_cast<int32_t>(*d));
            else f.SetAsFloat(*d);
        } else if (const std::string* s = std::get_if<std::string>(&values[i])) {
            f.SetAsString(*s);
        }
    }
    t.Post();
}

inline void Fill(Table& t, std::vector<FieldDef> defs, const std::vector<std::vector<V>>& rows) {
    t.CreateDataSet(std::move(defs));
    for (const auto& r : rows) AppendRow(t, r);
    t.First();
}

// The values of one field over the visible rows, read without moving the cursor.
inline std::vector<double> Column(Table& t, const char* field) {
    std::vector<double> out;
    for (int i = 0; i < t.RecordCount(); ++i) out.push_back(t.CellAt(i, t.FieldIndex(field)).num);
    return out;
}

inline std::vector<std::string> TextColumn(Table& t, const char* field) {
    std::vector<std::string> out;
    for (int i = 0; i < t.RecordCount(); ++i) out.push_back(t.TextAt(i, t.FieldIndex(field)));
    return out;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ozmira-store-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_)) out.push_back(e.path().filename().string());
        return out;
    }

private:
    std::filesystem::path path_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// The message of the store::Error that `fn` raises, or "" when none.
template <typename Fn>
std::string ErrorOf(Fn&& fn) {
    try {
        fn();
    } catch (const store::Error& e) {
        return e.what();
    }
    return {};
}

} // namespace storetest
