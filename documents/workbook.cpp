/*
 * Reads a spreadsheet template as a zip package, lets the caller change cells of its first
 * worksheet, and writes the result as a new file. ReadPackage loads the parts as bytes, and
 * Impl::Open follows the relationships from the package root to the workbook and on to the sheet,
 * which are kept as parsed trees. The setters, CoverRows and FillPlaceholders change the sheet
 * tree alone. SaveNew copies the parts, puts the changed trees in their place and hands them to
 * WritePackage. It writes under a temporary name first, so the final name appears only on a
 * complete file. Faults are raised as DocumentError.
 */
#include "documents/workbook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

namespace docs {

namespace {

namespace fs = std::filesystem;

// Used when zip_open fails, because then there is no archive handle to ask for the text. The
// string is copied before zip_error_fini releases the memory it came from.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// ---- names inside the package ------------------------------------------------------

// The part name a relationship target points at, seen from the folder `base`
// ("xl"): "/xl/a.xml" is absolute, "worksheets/sheet1.xml" and "../x.xml" relative.
std::string ResolveTarget(const std::string& base, const std::string& target) {
    // An absolute target loses its slash, since part names in the zip have none; a relative one is
    // put behind the base folder.
    std::string joined = target.rfind('/', 0) == 0 ? target.substr(1)
                                                  : (base.empty() ? target : base + "/" + target);
    std::vector<std::string> segments;
    std::stringstream in(joined);
    std::string segment;
    while (std::getline(in, segment, '/')) {
        if (segment.empty() || segment == ".") continue;
        // With base "xl" the target "../x.xml" is joined as "xl/../x.xml"; the ".." drops "xl" and
        // leaves "x.xml". A ".." with nothing left to drop is ignored, so the result cannot climb
        // above the package root.
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    std::string out;
    for (const std::string& s : segments) out += (out.empty() ? "" : "/") + s;
    return out;
}

// Empty for a part at the package root, which ResolveTarget and RelsOf both take as no folder.
std::string FolderOf(const std::string& partName) {
    const size_t slash = partName.rfind('/');
    return slash == std::string::npos ? std::string() : partName.substr(0, slash);
}

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
std::string RelsOf(const std::string& partName) {
    // A part at the root, "a.xml", gives "_rels/a.xml.rels" with no leading slash.
    const std::string folder = FolderOf(partName);
    const std::string file = folder.empty() ? partName : partName.substr(folder.size() + 1);
    return (folder.empty() ? std::string() : folder + "/") + "_rels/" + file + ".rels";
}

// ---- XML helpers ---------------------------------------------------------------------

// The name of an element without its namespace prefix.
std::string LocalName(pugi::xml_node node) {
    // Producers may write "row" or "x:row" for the same element, so elements are compared by this
    // name throughout.
    const std::string name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The prefix ("x:" or "") the element is written with, for new siblings and children.
std::string PrefixOf(pugi::xml_node node) {
    const std::string name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string::npos ? std::string() : name.substr(0, colon + 1);
}

// The first child element with that local name, or a null node. A null node has no children and no
// attributes in pugixml, so lookups can be chained and tested once at the end.
pugi::xml_node Child(pugi::xml_node parent, const char* local) {
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element && LocalName(c) == local) return c;
    return {};
}

// An attribute by its local name (relationship ids are "r:id" under any prefix).
pugi::xml_attribute AttributeLocal(pugi::xml_node node, const char* local) {
    for (pugi::xml_attribute a : node.attributes()) {
        std::string name = a.name();
        const size_t colon = name.find(':');
        if (colon != std::string::npos) name = name.substr(colon + 1);
        if (name == local) return a;
    }
    return {};
}

// The declaration is kept so that it is written back with the part. Whitespace is kept where it is
// the only content of an element, so a text made of a single space survives loading and saving.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// Raw output adds no indentation or line breaks, so no whitespace gets into the part that the tree
// does not hold.
std::string Serialise(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

// Both spellings of an XML boolean count as true; a missing attribute has an empty value and
// counts as false.
bool IsTrue(pugi::xml_attribute a) {
    const std::string v = a.value();
    return v == "1" || v == "true";
}

// Column number of a cell reference ("AB12" -> 28); 0 when it has no letters.
int ColumnOfReference(const std::string& ref) {
    // Letters are digits of base 26 that run from 1 to 26: for "AB12", A gives 1, B gives 1 * 26 +
    // 2 = 28, and the digit 1 ends the loop.
    int column = 0;
    for (char ch : ref) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z') break;
        column = column * 26 + (ch - 'A' + 1);
    }
    return column;
}

bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// One cell reference inside a formula: "$F$12" from `at`, read as its column
// letters and row digits; false when the text there is no reference.
struct FormulaRef {
    // Offsets into the formula text; `end` is one past the last row digit.
    size_t begin = 0, end = 0;       // the whole reference
    size_t rowBegin = 0;             // where its row digits start
    std::string letters;             // upper case
    long long row = 0;
};

// Accepts one to three letters and one to nine digits, each group with an optional "$" before it.
// It judges the shape alone: "LOG10" passes as column LOG, row 10, and it is the colon WidenRanges
// asks for that tells a range from a function name. `ref` may be partly filled when the result is
// false.
bool ReadRef(const std::string& f, size_t at, FormulaRef& ref) {
    size_t i = at;
    if (i < f.size() && f[i] == '$') ++i;
    const size_t lettersBegin = i;
    while (i < f.size() && IsLetter(f[i]) && i - lettersBegin < 3) ++i;
    if (i == lettersBegin) return false;
    ref.letters.clear();
    for (size_t k = lettersBegin; k < i; ++k)
        ref.letters += static_cast<char>(f[k] >= 'a' ? f[k] - 'a' + 'A' : f[k]);
    if (i < f.size() && f[i] == '$') ++i;
    const size_t digitsBegin = i;
    while (i < f.size() && IsDigit(f[i]) && i - digitsBegin < 9) ++i;
    // The reference must end here. A tenth digit, a letter or an underscore means that the text is
    // a longer name or number.
    if (i == digitsBegin || (i < f.size() && (IsDigit(f[i]) || IsLetter(f[i]) || f[i] == '_')))
        return false;
    ref.begin = at;
    ref.end = i;
    ref.rowBegin = digitsBegin;
    // Nine digits at most, so the conversion cannot overflow.
    ref.row = std::stoll(f.substr(digitsBegin, i - digitsBegin));
    return true;
}

// The formula with every range "Xa:Xb" of one column X, a == firstRow and
// b < lastRow, ending on `lastRow` instead; unchanged text when there is none.
// Text inside quotes (a sheet name, a string) is left alone.
std::string WidenRanges(const std::string& f, int firstRow, int lastRow) {
    // With firstRow 12 and lastRow 20, "SUM(F12:F14)" becomes "SUM(F12:F20)". "F11:F14" stays
    // because it starts on another row, "F12:G14" because it spans two columns, and "F12:F25"
    // because it already reaches further; ranges are never shortened.
    std::string out;
    bool quoted = false;
    char quote = 0;
    size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i];
        if (quoted) {
            // A doubled quote inside a string closes it here and opens it again on the next
            // character, so the text after it still counts as quoted.
            if (ch == quote) quoted = false;
            out += ch;
            ++i;
            continue;
        }
        if (ch == '"' || ch == '\'') {
            quoted = true;
            quote = ch;
            out += ch;
            ++i;
            continue;
        }
        // A reference may start only where a word starts. Without this, "AF12:F14" would fail as a
        // whole at the A and then match as "F12:F14" one character later.
        const bool startsWord = i == 0 || !(IsLetter(f[i - 1]) || IsDigit(f[i - 1]) || f[i - 1] == '_' ||
                                            f[i - 1] == '.');
        FormulaRef from, to;
        if (startsWord && ReadRef(f, i, from) && from.end < f.size() && f[from.end] == ':' &&
            ReadRef(f, from.end + 1, to) && from.letters == to.letters && from.row == firstRow &&
            to.row < lastRow && to.row >= from.row) {
            // Copies everything up to the row digits of the range's end, "$" signs included, so
            // "$F$12:$F$14" becomes "$F$12:$F$20".
            out.append(f, i, to.rowBegin - i);
            out += std::to_string(lastRow);
            i = to.end;
            continue;
        }
        out += ch;
        ++i;
    }
    return out;
}

// Elements of a workbook that follow calcPr, in the order the format fixes.
const char* const kAfterCalcPr[] = {"oleSize",       "customWorkbookViews", "pivotCaches",
                                    "smartTagPr",    "smartTagTypes",       "webPublishing",
                                    "fileRecoveryPr", "webPublishObjects",  "extLst"};

} // namespace

// ---- the zip package ------------------------------------------------------------------

// A spreadsheet template is a few hundred kilobytes; a part or a package far
// beyond these sizes is a damaged or hostile file, and its declared size must not
// decide how much memory is taken before a byte of it has been read.
constexpr zip_uint64_t kMaxPartBytes = 64ull << 20;
constexpr zip_uint64_t kMaxPackageBytes = 256ull << 20;

// Returns the entries in package order, names and unpacked bytes. It is all or nothing: the
// archive is closed with zip_discard before each throw, and no partial list is returned.
std::vector<PackagePart> ReadPackage(const std::string& path) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip) throw DocumentError(ZipErrorText(code));
    std::vector<PackagePart> parts;
    zip_uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
            const std::string why = zip_strerror(zip);
            zip_discard(zip);
            throw DocumentError(why);
        }
        const std::string name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : std::string();
        // `total` never exceeds the package limit, so the subtraction cannot wrap below zero. With
        // 200 MiB already taken, a part of 60 MiB is refused although it is under the limit for
        // one part, as only 56 MiB remain. The check comes before the buffer of that size is
        // allocated.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes ||
            st.size > kMaxPackageBytes - total) {
            zip_discard(zip);
            throw DocumentError("the part \"" + name + "\" is too large for a spreadsheet template");
        }
        total += st.size;
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        if (!file) {
            const std::string why = zip_strerror(zip);
            zip_discard(zip);
            throw DocumentError(why);
        }
        PackagePart part{name, std::string(static_cast<size_t>(st.size), '\0')};
        // An empty part, such as a folder entry, is not read at all and counts as complete.
        const zip_int64_t got = part.data.empty() ? 0 : zip_fread(file, part.data.data(), st.size);
        // Covers both a read error, reported as -1, and a part that ends before its declared size.
        const bool ok = got == static_cast<zip_int64_t>(st.size);
        const std::string why = ok ? std::string() : zip_file_strerror(file);
        zip_fclose(file);
        if (!ok) {
            zip_discard(zip);
            throw DocumentError(why.empty() ? "short read of " + part.name : why);
        }
        parts.push_back(std::move(part));
    }
    zip_discard(zip);
    return parts;
}

// Replaces whatever `path` holds, so protecting an existing file is the caller's task. The sources
// point into `parts` without copying, and libzip reads them only in zip_close, so `parts` must
// stay unchanged until then.
void WritePackage(const std::string& path, const std::vector<PackagePart>& parts) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw DocumentError(ZipErrorText(code));
    for (const PackagePart& part : parts) {
        zip_int64_t index = -1;
        // A name ending in a slash is a folder entry of the template and is written back as one.
        if (!part.name.empty() && part.name.back() == '/') {
            index = zip_dir_add(zip, part.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(zip, part.data.data(), part.data.size(), 0);
            if (source) {
                index = zip_file_add(zip, part.name.c_str(), source, ZIP_FL_ENC_UTF_8);
                // The archive owns the source only once zip_file_add has succeeded; after a
                // failure it has to be freed here.
                if (index < 0) zip_source_free(source);
            }
        }
        if (index < 0) {
            const std::string why = zip_strerror(zip);
            zip_discard(zip);
            throw DocumentError(why);
        }
    }
    // The package is compressed and written in this call, so a full disk shows up here. A failed
    // close leaves the archive open, hence the discard.
    if (zip_close(zip) != 0) {
        const std::string why = zip_strerror(zip);
        zip_discard(zip);
        throw DocumentError(why);
    }
}

// Inverse of ColumnOfReference. The digits run from 1 to 26, so 1 is taken off before each
// division: 28 gives B and carries 1, which gives A, hence "AB"; 26 gives Z and carries 0. Zero or
// a negative column gives an empty text.
std::string ColumnLetters(int column) {
    std::string letters;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

// ---- the workbook -------------------------------------------------------------------------

struct Workbook::Impl {
    // The bytes as read from the template. Changes live in the two trees below and meet these
    // bytes only in the copy SaveNew makes, so the indexes stay valid for the life of the
    // workbook.
    std::vector<PackagePart> parts;
    size_t sheetIndex = 0;
    size_t workbookIndex = 0;
    pugi::xml_document sheet;
    pugi::xml_document workbook;
    // While this is false, SaveNew writes the workbook part with its original bytes.
    bool workbookChanged = false;
    bool formulaReplaced = false; // a written cell held a formula
    pugi::xml_node sheetData;
    std::string prefix; // of the worksheet's elements

    size_t IndexOf(const std::string& name) const {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].name == name) return i;
        throw DocumentError("the package has no part \"" + name + "\"");
    }

    // pugixml works on its own copy of the buffer, so the tree does not depend on the part's bytes
    // afterwards.
    void Parse(pugi::xml_document& doc, size_t index) const {
        const PackagePart& p = parts[index];
        const pugi::xml_parse_result r = doc.load_buffer(p.data.data(), p.data.size(), kParse);
        if (!r) throw DocumentError(p.name + ": " + r.description());
    }

    // The relationship target of `id` (or of the first relationship whose type
    // ends with `typeSuffix`) in the relationships part of `partName`.
    std::string Target(const std::string& partName, const std::string& id,
                       const std::string& typeSuffix) const {
        // An empty `partName` stands for the package itself, whose relationships are in
        // "_rels/.rels". A non-empty `id` decides alone; otherwise the end of the type is
        // compared, so the namespace in front of "/officeDocument" does not matter.
        pugi::xml_document rels;
        const std::string relsName = partName.empty() ? "_rels/.rels" : RelsOf(partName);
        Parse(rels, IndexOf(relsName));
        for (pugi::xml_node rel : Child(rels, "Relationships").children()) {
            if (LocalName(rel) != "Relationship") continue;
            const std::string type = rel.attribute("Type").value();
            const bool match = !id.empty() ? id == rel.attribute("Id").value()
                                           : type.size() >= typeSuffix.size() &&
                                                 type.compare(type.size() - typeSuffix.size(),
                                                              typeSuffix.size(), typeSuffix) == 0;
            if (match) return ResolveTarget(FolderOf(partName), rel.attribute("Target").value());
        }
        throw DocumentError(relsName + ": no relationship " + (id.empty() ? typeSuffix : id));
    }

    // The order matters: the workbook names the sheet's relationship, the sheet gives the prefix
    // and sheetData, and IndexRows needs sheetData. Only the first sheet listed in the workbook is
    // opened.
    void Open() {
        const std::string workbookName = Target("", "", "/officeDocument");
        workbookIndex = IndexOf(workbookName);
        Parse(workbook, workbookIndex);
        pugi::xml_node root = workbook.document_element();
        pugi::xml_node first = Child(Child(root, "sheets"), "sheet");
        // Looked up by local name, which also tells the relationship id from the neighbouring
        // "sheetId" attribute.
        pugi::xml_attribute rid = AttributeLocal(first, "id");
        if (!first || !rid) throw DocumentError(workbookName + ": the workbook has no worksheet");
        sheetIndex = IndexOf(Target(workbookName, rid.value(), ""));
        Parse(sheet, sheetIndex);
        pugi::xml_node worksheet = sheet.document_element();
        prefix = PrefixOf(worksheet);
        sheetData = Child(worksheet, "sheetData");
        if (!sheetData) throw DocumentError(parts[sheetIndex].name + ": no sheetData");
        IndexRows();
        AskRecalculation(root);
    }

    // The spreadsheet recomputes every formula when it opens the file, so that
    // a total the template keeps over the written cells is right.
    void AskRecalculation(pugi::xml_node root) {
        pugi::xml_node calcPr = Child(root, "calcPr");
        // A template that already asks for this is left untouched, so its workbook part need not
        // be rewritten.
        if (calcPr && IsTrue(calcPr.attribute("fullCalcOnLoad"))) return;
        if (!calcPr) {
            pugi::xml_node before;
            // Finds the first element that must come after calcPr, so that the new one goes right
            // before it; with none, calcPr becomes the last child. The format prescribes the order
            // of these elements.
            for (pugi::xml_node c : root.children()) {
                for (const char* name : kAfterCalcPr)
                    if (c.type() == pugi::node_element && LocalName(c) == name) before = c;
                if (before) break;
            }
            const std::string name = PrefixOf(root) + "calcPr";
            calcPr = before ? root.insert_child_before(name.c_str(), before)
                            : root.append_child(name.c_str());
        }
        if (!calcPr.attribute("fullCalcOnLoad")) calcPr.append_attribute("fullCalcOnLoad");
        calcPr.attribute("fullCalcOnLoad").set_value("1");
        workbookChanged = true;
    }

    std::string Name(const char* local) const { return prefix + local; }

    // The style a new cell of the column takes from the template's column widths.
    std::string ColumnStyle(int column) const {
        // `min` and `max` are inclusive and one element may cover many columns. Without a covering
        // element the style is empty and the new cell gets none.
        pugi::xml_node cols = Child(sheet.document_element(), "cols");
        for (pugi::xml_node col : cols.children()) {
            if (LocalName(col) != "col") continue;
            const int min = col.attribute("min").as_int();
            const int max = col.attribute("max").as_int();
            if (column >= min && column <= max) return col.attribute("style").value();
        }
        return {};
    }

    // The rows of the sheet by number, so that a document of many lines
    // finds each row at once instead of walking the sheet from the top. A
    // row without a number follows the one before it; where a number occurs
    // twice the first row counts, as a walk from the top would find it.
    std::map<int, pugi::xml_node> rows;

    void IndexRows() {
        int implicit = 0;
        for (pugi::xml_node r : sheetData.children()) {
            if (r.type() != pugi::node_element || LocalName(r) != "row") continue;
            const pugi::xml_attribute at = r.attribute("r");
            // Rows numbered 5, then unnumbered, then 9 are indexed as 5, 6 and 9.
            const int index = at ? at.as_int() : implicit + 1;
            implicit = index;
            // emplace leaves an existing entry alone, which is what makes the first of two equal
            // numbers count.
            rows.emplace(index, r);
        }
    }

    // Finds the row or creates it in its place. With rows 1 and 5, asking for 3 stops at 5 and
    // inserts before it, which keeps the rows ascending as the format requires. The new row also
    // enters the index, so the next call finds it.
    pugi::xml_node Row(int row) {
        const auto next = rows.lower_bound(row);
        if (next != rows.end() && next->first == row) return next->second;
        pugi::xml_node made = next != rows.end()
                                  ? sheetData.insert_child_before(Name("row").c_str(), next->second)
                                  : sheetData.append_child(Name("row").c_str());
        made.append_attribute("r").set_value(row);
        rows.emplace_hint(next, row, made);
        return made;
    }

    // Finds the cell or creates it in column order. With cells B and D, asking for C stops at D,
    // as 4 > 3, and inserts before it; past the last cell it appends.
    pugi::xml_node Cell(int row, int column) {
        pugi::xml_node r = Row(row);
        // The span hint of the row may no longer cover its cells.
        r.remove_attribute("spans");
        const std::string ref = ColumnLetters(column) + std::to_string(row);
        int implicit = 0;
        pugi::xml_node before;
        for (pugi::xml_node c : r.children()) {
            if (LocalName(c) != "c") continue;
            const pugi::xml_attribute at = c.attribute("r");
            const int index = at ? ColumnOfReference(at.value()) : implicit + 1;
            implicit = index;
            if (index == column) {
                // A cell known only by its position gets its reference written out, so that it no
                // longer depends on the cells before it.
                if (!at) c.append_attribute("r").set_value(ref.c_str());
                return c;
            }
            if (index > column) {
                before = c;
                break;
            }
        }
        pugi::xml_node c = before ? r.insert_child_before(Name("c").c_str(), before)
                                  : r.append_child(Name("c").c_str());
        c.append_attribute("r").set_value(ref.c_str());
        // A new cell looks like its surroundings: the row's own format wins when the row declares
        // one, otherwise the column's applies.
        const std::string style =
            IsTrue(r.attribute("customFormat")) ? r.attribute("s").value() : ColumnStyle(column);
        // Style 0 is what a cell without the attribute has anyway.
        if (!style.empty() && style != "0") c.append_attribute("s").set_value(style.c_str());
        return c;
    }

    // Empties a cell for a new value: its value, formula and type go, its
    // reference and style stay.
    pugi::xml_node Clear(int row, int column) {
        // Rows and columns count from 1. The check comes before Cell, which would otherwise create
        // a row or cell with an impossible reference.
        if (row < 1 || column < 1) throw DocumentError("cell (" + std::to_string(row) + ", " +
                                                       std::to_string(column) + ") is outside the sheet");
        pugi::xml_node c = Cell(row, column);
        // Has to be noted before the children are removed; SaveNew decides by it whether to drop
        // the calculation chain.
        if (Child(c, "f")) formulaReplaced = true;
        while (pugi::xml_node child = c.first_child()) c.remove_child(child);
        // A type left behind would change the meaning of the new value: with t="s" a number would
        // be read as an index into the shared strings.
        for (const char* a : {"t", "cm", "vm"}) c.remove_attribute(a);
        return c;
    }

    // The calculation chain lists the cells that hold formulas; once a written
    // value has replaced one, the chain is dropped (with its relationship and
    // content type) and the spreadsheet builds a new one, instead of reporting
    // the file as damaged.
    void DropCalcChain(std::vector<PackagePart>& out) const {
        // Works on the copy being saved and leaves `parts` as they are. Without a calcChain
        // relationship nothing is changed.
        const std::string workbookName = parts[workbookIndex].name;
        const std::string relsName = RelsOf(workbookName);
        pugi::xml_document rels;
        Parse(rels, IndexOf(relsName));
        pugi::xml_node root = Child(rels, "Relationships");
        std::string chain;
        for (pugi::xml_node rel : root.children()) {
            const std::string type = rel.attribute("Type").value();
            const std::string suffix = "/calcChain";
            if (type.size() >= suffix.size() &&
                type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0) {
                chain = ResolveTarget(FolderOf(workbookName), rel.attribute("Target").value());
                // Removing the node ends its use for iteration, so the loop stops at once.
                root.remove_child(rel);
                break;
            }
        }
        if (chain.empty()) return;
        for (PackagePart& p : out)
            if (p.name == relsName) p.data = Serialise(rels);
        std::erase_if(out, [&](const PackagePart& p) { return p.name == chain; });
        for (PackagePart& p : out) {
            if (p.name != "[Content_Types].xml") continue;
            pugi::xml_document types;
            if (!types.load_buffer(p.data.data(), p.data.size(), kParse)) break;
            pugi::xml_node typesRoot = types.document_element();
            // Content types name parts from the package root with a slash, so "xl/calcChain.xml"
            // is listed as "/xl/calcChain.xml".
            for (pugi::xml_node o : typesRoot.children())
                if (LocalName(o) == "Override" && std::string(o.attribute("PartName").value()) == "/" + chain) {
                    typesRoot.remove_child(o);
                    break;
                }
            p.data = Serialise(types);
        }
    }

    // A cell without a type attribute is a number, and Clear has just removed the type. `text`
    // goes in unchanged, so it must already be a number in the form the file format uses.
    void SetNumber(int row, int column, const std::string& text) {
        pugi::xml_node c = Clear(row, column);
        c.append_child(Name("v").c_str()).text().set(text.c_str());
    }
};

Workbook::Workbook(const std::string& templatePath) : impl_(std::make_unique<Impl>()) {
    try {
        impl_->parts = ReadPackage(templatePath);
        impl_->Open();
    } catch (const DocumentError& e) {
        // Faults from below know the part or the zip error but not the file, so the template's
        // path is added here.
        throw DocumentError("Шаблон \"" + templatePath + "\" не читается: " + e.what());
    }
}

// Defined here, where Impl is complete, because the unique_ptr has to be able to delete it.
Workbook::~Workbook() = default;

void Workbook::SetInteger(int row, int column, int64_t value) {
    impl_->SetNumber(row, column, std::to_string(value));
}

void Workbook::SetMoney(int row, int column, store::Money value) {
    // The amount goes in as decimal text and is not converted to a floating-point number here.
    impl_->SetNumber(row, column, value.toFixed4());
}

// The text is stored in the cell itself, so the shared string table of the package need not be
// touched. Spaces at either end need xml:space, or the spreadsheet may drop them.
void Workbook::SetText(int row, int column, const std::string& text) {
    pugi::xml_node c = impl_->Clear(row, column);
    c.append_attribute("t").set_value("inlineStr");
    pugi::xml_node t = c.append_child(impl_->Name("is").c_str()).append_child(impl_->Name("t").c_str());
    if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
        t.append_attribute("xml:space").set_value("preserve");
    t.text().set(text.c_str());
}

// Returns the number of formulas changed, not of ranges. Stored results stay as they were; the
// recalculation asked for in Open replaces them when the file is opened.
int Workbook::CoverRows(int firstRow, int lastRow) {
    int changed = 0;
    for (const auto& [index, row] : impl_->rows) {
        for (pugi::xml_node c : row.children()) {
            if (c.type() != pugi::node_element || LocalName(c) != "c") continue;
            pugi::xml_node f = Child(c, "f");
            if (!f) continue;
            const std::string text = f.text().get();
            const std::string widened = WidenRanges(text, firstRow, lastRow);
            if (widened == text) continue;
            f.text().set(widened.c_str());
            ++changed;
        }
    }
    return changed;
}

// Replaces "{name}" by its value in inline texts and returns the number of cells changed. Cells of
// other types, shared strings included, are passed over.
int Workbook::FillPlaceholders(const std::vector<std::pair<std::string, std::string>>& values) {
    int changed = 0;
    for (const auto& [index, row] : impl_->rows) {
        for (pugi::xml_node c : row.children()) {
            if (c.type() != pugi::node_element || LocalName(c) != "c") continue;
            if (std::string(c.attribute("t").value()) != "inlineStr") continue;
            pugi::xml_node is = Child(c, "is");
            // The plain text and the runs of a formatted one.
            std::vector<pugi::xml_node> texts;
            for (pugi::xml_node part : is.children()) {
                if (LocalName(part) == "t") texts.push_back(part);
                else if (LocalName(part) == "r" && Child(part, "t")) texts.push_back(Child(part, "t"));
            }
            bool any = false;
            // Each run is searched by itself to keep its formatting, so a name in braces has to
            // stand whole within one run.
            for (pugi::xml_node t : texts) {
                std::string text = t.text().get();
                bool replaced = false;
                for (const auto& [name, value] : values) {
                    const std::string key = "{" + name + "}";
                    // The search goes on behind the inserted value, so a value that contains its
                    // own key in braces does not loop forever.
                    for (size_t at = text.find(key); at != std::string::npos;
                         at = text.find(key, at + value.size())) {
                        text.replace(at, key.size(), value);
                        replaced = true;
                    }
                }
                if (!replaced) continue;
                t.text().set(text.c_str());
                if (!text.empty() && (text.front() == ' ' || text.back() == ' ') &&
                    !t.attribute("xml:space"))
                    t.append_attribute("xml:space").set_value("preserve");
                any = true;
            }
            if (any) ++changed;
        }
    }
    return changed;
}

const std::string& Workbook::SheetPart() const {
    return impl_->parts[impl_->sheetIndex].name;
}

// Returns false when `path` is already taken and raises DocumentError on other faults; the
// temporary file is removed in either case. The workbook itself is not changed.
bool Workbook::SaveNew(const std::string& path) const {
    std::vector<PackagePart> out = impl_->parts;
    out[impl_->sheetIndex].data = Serialise(impl_->sheet);
    if (impl_->workbookChanged) out[impl_->workbookIndex].data = Serialise(impl_->workbook);
    // Comes after both replacements above, because removing the chain shifts the parts and would
    // make the stored indexes point at the wrong ones.
    if (impl_->formulaReplaced) impl_->DropCalcChain(out);

    const fs::path target(path);
    // The temporary file has to be in the target's folder, since a hard link cannot cross file
    // systems.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + ".part-XXXXXX")).string();
    // mkstemp writes the chosen name over the X characters, so it needs a writable buffer that
    // ends in a zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) throw DocumentError("Файл \"" + path + "\" не записан: " + std::strerror(errno));
    ::close(fd);
    const std::string temp = name.data();
    // Always throws, so the code after a call to it can rely on the step having succeeded.
    auto fail = [&](const std::string& why) {
        ::unlink(temp.c_str());
        throw DocumentError("Файл \"" + path + "\" не записан: " + why);
    };
    try {
        WritePackage(temp, out);
    } catch (const DocumentError& e) {
        fail(e.what());
    }
    // Readable as any file the user saves, flushed before it gets its name.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Opened again by name, since libzip may have put a new file in place of the one mkstemp
    // created.
    const int written = ::open(temp.c_str(), O_RDONLY);
    if (written < 0) fail(std::strerror(errno));
    // mkstemp creates files for the owner alone. With a umask of 022 the mode becomes 0644, as for
    // an ordinary new file.
    const bool synced = ::fchmod(written, 0666 & ~mask) == 0 && ::fsync(written) == 0;
    // Kept before close, which may overwrite errno; the same is done around unlink below.
    const int syncErrno = errno;
    ::close(written);
    if (!synced) fail(std::strerror(syncErrno));
    // A hard link never replaces an existing file: the name is taken or not.
    if (::link(temp.c_str(), path.c_str()) != 0) {
        const int linkErrno = errno;
        ::unlink(temp.c_str());
        // A taken name is an expected outcome and not a fault, so the caller can choose another
        // one.
        if (linkErrno == EEXIST) return false;
        throw DocumentError("Файл \"" + path + "\" не записан: " + std::strerror(linkErrno));
    }
    ::unlink(temp.c_str());
    // Flushing the folder makes the new name itself last through a crash. The document is already
    // complete under its name, so a failure here is not reported.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace docs
