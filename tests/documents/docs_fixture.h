#pragma once
// A data folder with its own tables, and a reader of written workbooks that
// opens the package with libzip and the first worksheet with pugixml, apart
// from the code that wrote them.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "documents/documents.h"
#include "store/catalogue.h"
#include "tests/common/temp_dir.h"

namespace docs_test {

namespace fs = std::filesystem;

// A cell as a spreadsheet reads it: its type attribute ("" for a number,
// "inlineStr" for an inline string), its value or text, its style, its formula.
struct SheetCell {
    std::string type, value, style, formula;
};
using Sheet = std::map<std::string, SheetCell>; // by reference, "B3"

// Every part of a zip file by name.
inline std::map<std::string, std::string> ZipParts(const std::string& path) {
    std::map<std::string, std::string> parts;
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) {
        ADD_FAILURE() << "not a zip file: " << path;
        return parts;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        std::string data(static_cast<size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!data.empty()) zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        parts[st.name] = data;
    }
    zip_close(z);
    return parts;
}

// The cells of xl/worksheets/sheet1.xml (the first and only worksheet of the
// templates these tests use).
inline Sheet ReadSheet(const std::string& path, const std::string& part = "xl/worksheets/sheet1.xml") {
    const auto parts = ZipParts(path);
    Sheet sheet;
    auto it = parts.find(part);
    if (it == parts.end()) {
        ADD_FAILURE() << "no " << part << " in " << path;
        return sheet;
    }
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(it->second.data(), it->second.size(),
                                pugi::parse_default | pugi::parse_ws_pcdata_single));
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c")) {
            SheetCell cell;
            cell.type = c.attribute("t").value();
            cell.style = c.attribute("s").value();
            cell.formula = c.child("f").text().get();
            cell.value = cell.type == "inlineStr" ? c.child("is").child("t").text().get()
                                                  : c.child("v").text().get();
            sheet[c.attribute("r").value()] = cell;
        }
    return sheet;
}

// Cells of the rows from `firstRow` on (the filled part of a document).
inline Sheet RowsFrom(const Sheet& sheet, int firstRow) {
    Sheet out;
    for (const auto& [ref, cell] : sheet) {
        size_t i = 0;
        while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i]))) ++i;
        if (std::stoi(ref.substr(i)) >= firstRow) out[ref] = cell;
    }
    return out;
}

inline SheetCell Num(const std::string& v) { return {"", v, "", ""}; }
inline SheetCell Str(const std::string& v) { return {"inlineStr", v, "", ""}; }

// Compares type and value only (styles are checked on their own).
inline bool SameValue(const SheetCell& a, const SheetCell& b) {
    return a.type == b.type && a.value == b.value;
}
inline std::string Describe(const SheetCell& c) {
    return (c.type.empty() ? "number " : c.type + " ") + "'" + c.value + "'";
}
inline void ExpectCells(const Sheet& actual, const std::map<std::string, SheetCell>& expected) {
    std::set<std::string> refs;
    for (const auto& [r, c] : actual) refs.insert(r);
    for (const auto& [r, c] : expected) refs.insert(r);
    for (const std::string& r : refs) {
        auto a = actual.find(r);
        auto e = expected.find(r);
        if (a == actual.end()) ADD_FAILURE() << r << ": missing, expected " << Describe(e->second);
        else if (e == expected.end()) ADD_FAILURE() << r << ": unexpected " << Describe(a->second);
        else EXPECT_TRUE(SameValue(a->second, e->second))
            << r << ": " << Describe(a->second) << ", expected " << Describe(e->second);
    }
}

using Values = std::vector<std::pair<std::string, std::string>>;
inline void AddRow(store::Table& t, const Values& values) {
    t.Append();
    for (const auto& [field, text] : values) t.FieldByName(field).SetAsString(text);
    t.Post();
}

// The files of a folder (none when it does not exist).
inline std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

// Tables of a workshop with orders, products, workers and work records; the
// templates are the ones the build installs beside the program.
class DocsFixture : public ::testing::Test {
protected:
    DocsFixture() {
        db.SetDataDir(dir.path());
        places.dataDir = dir.path();
        places.installedTemplates = OZMIRA_TEMPLATES_DIR;
        // The built-in consumption table holds one empty record; not needed here.
    }

    // An order line of order `order`: the line number, product code, item
    // text, unit price and quantity as the add handler writes them.
    void AddLine(int nzap, int order, int kodIzd, const std::string& name,
                 const std::string& price, const std::string& quantity,
                 const std::string& workPrice = "0") {
        AddRow(db.ClientDataSet1, {{"NZap", std::to_string(nzap)},
                                   {"Nzakaza", std::to_string(order)},
                                   {"KodIzd", std::to_string(kodIzd)},
                                   {"IzdName", name},
                                   {"Stoimost", price},
                                   {"CenaWork1ed", workPrice},
                                   {"KolEd", quantity}});
    }
    void OpenOrder(int order) {
        db.ClientDataSet1.SetFilter("NZakaza=" + std::to_string(order));
        db.ClientDataSet1.SetFiltered(true);
    }
    void AddWorker(int nomer, const std::string& family, const std::string& first,
                   const std::string& middle) {
        AddRow(db.ClientDataSet10, {{"Nomer", std::to_string(nomer)},
                                    {"Family", family},
                                    {"FirstName", first},
                                    {"MidlName", middle}});
    }
    void Book(int key, int nomer, int nzap, const std::string& kol, const std::string& date) {
        AddRow(db.ClientDataSet11, {{"KodZp", std::to_string(key)},
                                    {"Nomer", std::to_string(nomer)},
                                    {"NZap", std::to_string(nzap)},
                                    {"Kol", kol},
                                    {"Dta", date}});
    }

    std::string Documents() const { return places.DocumentsFolder(); }

    TempDir dir;
    store::Catalogue db;
    docs::Places places;
};

} // namespace docs_test
