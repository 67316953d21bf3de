// Reading and writing takeoff files.
#include "store/takeoff.h"

#include <algorithm>
#include <cstdint>

#include "store/catalogue.h"
#include "store/cdsfile.h"
#include "store/codepage.h"

namespace store {

namespace {

// The columns a takeoff may have, as written in the header of an export.
const std::vector<std::string>& ColumnNames() {
    // The order is shared: ReadTakeoff uses a name's position here as its index into cells, and
    // WriteTakeoff puts out its header in this order, so a new or moved name must be matched in
    // both.
    static const std::vector<std::string> names = {"node", "d",     "d2", "L",   "Nn",  "5",       "Nv",
                                                   "SmY",  "angle", "t",  "knt", "qty", "flanges", "note"};
    return names;
}

// The slot columns in panel order.
const char* const kSlotColumns[] = {"d", "d2", "L", "Nn", "5", "Nv", "SmY"};

// Bytes outside A-Z pass unchanged, so multi-byte UTF-8 sequences stay intact but Cyrillic
// capitals are not lowered.
std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The result is a view into the caller's text, not a copy, so it must not outlive that text. Line
// breaks are kept; spaces and tabs go.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A number as the panel takes it: an optional sign, digits, and a decimal
// part after "," or "."; returned with a decimal comma. Nothing when the text
// is no such number.
std::optional<std::string> PanelNumber(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        // A plus is accepted and dropped, a minus is kept: "+3.50" comes back as "3,50" and "-2"
        // as "-2".
        if (text[i] == '-') out += '-';
        ++i;
    }
    const std::size_t digitsFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') out += text[i++];
    // At least one digit must stand before the separator, so ",5", "-" and an empty text are
    // refused.
    if (i == digitsFrom) return std::nullopt;
    if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
        out += ',';
        ++i;
        const std::size_t fractionFrom = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') out += text[i++];
        // A separator needs a digit after it: "12," is no number.
        if (i == fractionFrom) return std::nullopt;
    }
    // Anything left over refuses the whole text, such as the second separator in "1.000,5" or the
    // space in "1 000".
    if (i != text.size()) return std::nullopt;
    return out;
}

// One field of the file with the line it begins on.
struct CsvField {
    std::string text;
    // Set when bytes beyond kTakeoffCellLimit were dropped; text then holds just the first part of
    // the cell.
    bool tooLong = false;
};

struct Record {
    // The 1-based line the record starts on. A quoted field may span several lines, so this can
    // differ from the record's position in the list.
    std::size_t line = 0;
    std::vector<CsvField> fields;
    // A quote fault in the record: the 0-based field and the message.
    std::optional<std::pair<std::size_t, std::string>> quoteFault;
};

// Splits the file into records. A quoted field may hold the separator, line
// breaks and doubled quotes; a quote that is not closed, or text after a
// closing quote, is a fault of its record (the rest of its line is skipped;
// an unclosed quote takes the rest of the file).
std::vector<Record> SplitRecords(std::string_view s, char sep) {
    std::vector<Record> records;
    std::size_t i = 0, line = 1;
    // A line break at the very end of the file leaves nothing to read here, so it adds no empty
    // record after the last one.
    while (i < s.size()) {
        Record r;
        r.line = line;
        bool endOfRecord = false;
        // The loop runs on endOfRecord and not on the end of the text, so a file ending in a
        // separator still gets its last, empty field: "a;" gives two fields.
        while (!endOfRecord) {
            CsvField f;
            // Bytes over the limit are still consumed by the caller, so an oversized cell costs no
            // extra memory and the fields after it are still found.
            auto put = [&](char c) {
                if (f.text.size() < kTakeoffCellLimit) f.text += c;
                else f.tooLong = true;
            };
            if (i < s.size() && s[i] == '"') {
                ++i;
                bool closed = false;
                while (i < s.size()) {
                    if (s[i] == '"') {
                        // Two quotes in a row stand for one quote of the text and do not close the
                        // field: "a""b" reads as a"b.
                        if (i + 1 < s.size() && s[i + 1] == '"') {
                            put('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    // Line breaks inside quotes are part of the field, yet must be counted so that
                    // later records report the right line.
                    if (s[i] == '\n') ++line;
                    put(s[i++]);
                }
                if (!closed) {
                    // The field is not pushed yet, so the current size is its own 0-based index.
                    r.quoteFault = {r.fields.size(), "кавычка не закрыта до конца файла"};
                    r.fields.push_back(std::move(f));
                    records.push_back(std::move(r));
                    return records;
                }
                // After the closing quote: the separator, the end of the line or of the file.
                if (i < s.size() && s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
                // A separator here would start the next field. Other text drops the rest of the
                // line, and the line break left in place ends the record below.
                if (i < s.size() && s[i] != sep && s[i] != '\n') {
                    r.quoteFault = {r.fields.size(), "текст после закрывающей кавычки"};
                    while (i < s.size() && s[i] != '\n') ++i;
                }
            } else {
                while (i < s.size() && s[i] != sep && s[i] != '\n') {
                    // A CR is dropped just before LF or at the end of the file, which handles CRLF
                    // endings; elsewhere it stays in the text.
                    if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] == '\n')) {
                        ++i;
                        continue;
                    }
                    // The first fault of the record is kept, and reading goes on so the following
                    // records still split at their own line breaks.
                    if (s[i] == '"' && !r.quoteFault)
                        r.quoteFault = {r.fields.size(), "кавычка внутри поля без кавычек"};
                    put(s[i++]);
                }
            }
            r.fields.push_back(std::move(f));
            if (i >= s.size()) {
                endOfRecord = true;
            } else if (s[i] == sep) {
                ++i;
            } else { // '\n'
                ++i;
                ++line;
                endOfRecord = true;
            }
        }
        records.push_back(std::move(r));
    }
    return records;
}

std::optional<bool> YesNo(std::string_view text) {
    // Lowering covers the Latin words in any case; the Cyrillic ones are not lowered, which is why
    // the lists spell out their case forms.
    const std::string t = AsciiLower(text);
    for (const char* yes : {"yes", "y", "1", "true", "да", "Да", "ДА"})
        if (t == yes) return true;
    for (const char* no : {"no", "n", "0", "false", "нет", "Нет", "НЕТ"})
        if (t == no) return false;
    return std::nullopt;
}

std::string Quoted(std::string_view s) { return "«" + std::string(s) + "»"; }

} // namespace

std::string TakeoffIssue::Text() const {
    std::string out = "строка " + std::to_string(line);
    if (!column.empty()) out += ", столбец " + column;
    return out + ": " + message;
}

std::string IssuesText(const std::vector<TakeoffIssue>& issues) {
    std::string out = "Спецификация не принята, ошибок: " + std::to_string(issues.size()) + ".";
    for (const TakeoffIssue& i : issues) out += "\n" + i.Text();
    return out;
}

NodeLookup FindNode(std::string_view raw) {
    const std::string_view text = Trim(raw);
    const auto& tree = ProductTree();
    // This must come before the digit test, since all_of is true for an empty text and stoi would
    // then throw.
    if (text.empty()) return {-1, "изделие не указано"};
    // Tested before the number and the slash, so such a line gets its own message whatever the
    // item text after the mark contains.
    if (text.substr(0, std::string_view(kNoSizesMark).size()) == kNoSizesMark)
        return {-1, "строка заказа выгружена без размеров, по ней изделие не рассчитать"};
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Three digits at most keep stoi within range. Leading zeros count as digits: "007" is
        // node 7, "0007" is refused.
        if (text.size() > 3) return {-1, "нет узла с номером " + std::string(text)};
        const int n = std::stoi(std::string(text));
        if (n < 0 || n >= static_cast<int>(tree.size()))
            return {-1, "нет узла с номером " + std::string(text)};
        // The number is used as a position in ProductTree, and so is the index of a node found by
        // caption below; the two must stay the same thing.
        if (tree[static_cast<std::size_t>(n)].group)
            return {-1, "узел " + std::string(text) + " " + Quoted(tree[static_cast<std::size_t>(n)].caption) +
                            " — группа, а не изделие"};
        return {n, {}};
    }
    // With no slash the group stays empty and the caption is the whole text. With one, the first
    // slash divides them and the spaces around it are trimmed.
    std::string_view group, caption = text;
    if (const auto slash = text.find('/'); slash != std::string_view::npos) {
        group = Trim(text.substr(0, slash));
        caption = Trim(text.substr(slash + 1));
    }
    std::vector<int> found;
    for (const TreeNode& n : tree) {
        if (caption != n.caption) continue;
        // A given group must equal the caption of the direct parent, so a node without a parent
        // cannot match. Both comparisons are exact, case included.
        if (!group.empty() && (n.parent < 0 || group != tree[static_cast<std::size_t>(n.parent)].caption))
            continue;
        found.push_back(n.index);
    }
    if (found.empty()) return {-1, "неизвестное изделие " + Quoted(text)};
    // Groups are collected along with products, so a text shared by a group and a product also
    // counts as ambiguous. The message lists the node numbers to choose from.
    if (found.size() > 1) {
        std::string list;
        for (int n : found) list += (list.empty() ? "" : ", ") + std::to_string(n);
        return {-1, Quoted(text) + " называет несколько узлов (" + list +
                        "): укажите номер узла или группу/название"};
    }
    if (tree[static_cast<std::size_t>(found[0])].group)
        return {-1, Quoted(text) + " — группа, а не изделие"};
    return {found[0], {}};
}

Takeoff ReadTakeoff(std::string_view csv) {
    Takeoff out;
    // Without this the byte order mark would stick to the first column name and make it unknown.
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
    const std::string_view firstLine = csv.substr(0, csv.find('\n'));
    // A semicolon anywhere in the first line wins over a comma; a header with neither, being a
    // single column, is read as semicolon-separated.
    const char sep = firstLine.find(';') != std::string_view::npos   ? ';'
                     : firstLine.find(',') != std::string_view::npos ? ','
                                                                      : ';';
    std::vector<Record> records = SplitRecords(csv, sep);
    if (records.empty()) {
        out.issues.push_back({1, {}, "файл пуст: нет строки с названиями столбцов"});
        return out;
    }

    // The header: every column known, none twice, node and qty present.
    const Record& header = records.front();
    // Runs parallel to shown and to the fields of a row: index i means the same column in all
    // three.
    std::vector<std::string> columns; // canonical name per field, "" when unknown
    std::vector<std::string> shown;  // the name as the header has it
    if (header.quoteFault)
        out.issues.push_back({header.line, {}, header.quoteFault->second});
    for (const CsvField& f : header.fields) {
        const std::string name(Trim(f.text));
        shown.push_back(name);
        std::string canonical;
        for (const std::string& c : ColumnNames())
            if (AsciiLower(c) == AsciiLower(name)) canonical = c;
        // Checked first because the name was cut at the limit, so reporting it as unknown would
        // show a shortened text.
        if (f.tooLong) {
            out.issues.push_back({header.line, {}, "название столбца длиннее " +
                                                       std::to_string(kTakeoffCellLimit) + " байт"});
        } else if (canonical.empty()) {
            out.issues.push_back({header.line, name.empty() ? "без названия" : name,
                                  "неизвестный столбец"});
        } else if (std::find(columns.begin(), columns.end(), canonical) != columns.end()) {
            out.issues.push_back({header.line, name, "столбец повторяется"});
            // The first column of that name stays in use; cells under the repeated one are skipped
            // through its empty entry.
            canonical.clear();
        }
        // Pushed even when empty, otherwise the columns after a bad one would shift onto the wrong
        // cells.
        columns.push_back(canonical);
    }
    for (const char* required : {"node", "qty"})
        if (std::find(columns.begin(), columns.end(), required) == columns.end())
            out.issues.push_back({header.line, required, "нет обязательного столбца"});

    // When a required column is missing, the header fault says so once and the rows are not each
    // reported for it.
    const bool hasNode = std::find(columns.begin(), columns.end(), "node") != columns.end();
    const bool hasQty = std::find(columns.begin(), columns.end(), "qty") != columns.end();
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& rec = records[r];
        // A line of bare separators such as ";;;" counts as empty too.
        if (std::all_of(rec.fields.begin(), rec.fields.end(),
                        [](const CsvField& f) { return Trim(f.text).empty() && !f.tooLong; }) &&
            !rec.quoteFault)
            continue; // an empty line
        // The row is accepted at the end if no issue was added after this point, so the faults of
        // other rows and of the header do not drop it.
        const std::size_t before = out.issues.size();
        auto fault = [&](const std::string& column, const std::string& message) {
            out.issues.push_back({rec.line, column, message});
        };
        auto nameOf = [&](std::size_t i) {
            // Fields past the header have no name and are shown by 1-based number: index 2 under a
            // two-column header is "№3".
            return i < shown.size() ? (shown[i].empty() ? "без названия" : shown[i])
                                    : "№" + std::to_string(i + 1);
        };
        // A row whose quotes are broken cannot be split reliably: that is its fault.
        if (rec.quoteFault) {
            fault(nameOf(rec.quoteFault->first), rec.quoteFault->second);
            continue;
        }
        // Surplus fields give one fault, at the first of them, and the cells under known columns
        // are still checked. A short row is no fault in itself: its absent cells read as empty.
        if (rec.fields.size() > columns.size())
            fault(nameOf(columns.size()), "полей больше, чем столбцов в заголовке (" +
                                              std::to_string(rec.fields.size()) + " из " +
                                              std::to_string(columns.size()) + ")");

        TakeoffRow row;
        row.line = rec.line;
        // One cell for each entry of ColumnNames, at the same index; the size must grow with that
        // list.
        std::string cells[14];
        for (std::size_t i = 0; i < rec.fields.size() && i < columns.size(); ++i) {
            if (columns[i].empty()) continue;
            const CsvField& f = rec.fields[i];
            // This goes before the UTF-8 check because the cut at the limit may split a multi-byte
            // character, which would then be reported as bad encoding.
            if (f.tooLong) {
                fault(shown[i], "ячейка длиннее " + std::to_string(kTakeoffCellLimit) + " байт");
                continue;
            }
            if (!IsValidUtf8(f.text)) {
                fault(shown[i], "текст не в кодировке UTF-8");
                continue;
            }
            const auto k = static_cast<std::size_t>(
                std::find(ColumnNames().begin(), ColumnNames().end(), columns[i]) - ColumnNames().begin());
            cells[k] = std::string(Trim(f.text));
        }
        auto cell = [&](const std::string& name) -> const std::string& {
            // The name must be one from ColumnNames; another would give an index past the end of
            // cells.
            const auto k = static_cast<std::size_t>(
                std::find(ColumnNames().begin(), ColumnNames().end(), name) - ColumnNames().begin());
            return cells[k];
        };
        auto shownName = [&](const std::string& canonical) {
            // Faults use the header's own spelling, so a column written "QTY" is reported as
            // "QTY".
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i] == canonical) return shown[i];
            return canonical;
        };

        // node
        if (hasNode) {
            const NodeLookup n = FindNode(cell("node"));
            if (n.node < 0) fault(shownName("node"), n.error);
            row.node = n.node;
        }
        // numbers
        auto number = [&](const std::string& name, std::string& into) {
            const std::string& text = cell(name);
            // An empty cell leaves the target as it was, an empty string, and is no fault.
            if (text.empty()) return;
            if (auto v = PanelNumber(text)) into = *v;
            else fault(shownName(name), "не число: " + Quoted(text));
        };
        for (const char* slot : kSlotColumns) {
            std::string v;
            number(slot, v);
            // Going by kSlotColumns gives panel order whatever the order in the header; empty and
            // faulty slots are left out.
            if (!v.empty()) row.slotValues.emplace_back(slot, v);
        }
        number("angle", row.angle);
        number("t", row.t);
        number("knt", row.knt);
        if (hasQty) {
            const std::string& q = cell("qty");
            if (q.empty()) {
                fault(shownName("qty"), "не указано количество");
            } else if (auto v = PanelNumber(q)) {
                // The sign is judged on the text, without converting it: "0,05" has a non-zero
                // digit and passes, "0,00" and "-1" do not. PanelNumber yields at least one digit,
                // so the first character exists.
                const bool positive = (*v)[0] != '-' &&
                                      std::any_of(v->begin(), v->end(), [](char c) { return c >= '1' && c <= '9'; });
                if (!positive) fault(shownName("qty"), "количество должно быть больше нуля: " + Quoted(q));
                row.qty = *v;
            } else {
                fault(shownName("qty"), "не число: " + Quoted(q));
            }
        }
        // An empty cell leaves flanges unset, which differs from "no"; an unreadable one is a
        // fault and drops the row.
        if (!cell("flanges").empty()) {
            row.flanges = YesNo(cell("flanges"));
            if (!row.flanges)
                fault(shownName("flanges"), "ожидается yes или no (да или нет): " + Quoted(cell("flanges")));
        }
        row.note = cell("note");
        // Without a part or a quantity column no row can be priced.
        if (out.issues.size() == before && hasNode && hasQty) out.rows.push_back(std::move(row));
    }
    return out;
}

std::string ReadTakeoffFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const Error&) {
        throw Error("Файл \"" + path + "\" не прочитан.");
    }
    // The bytes are passed on as they are; ReadTakeoff removes the byte order mark and checks the
    // encoding cell by cell.
    return std::string(bytes.begin(), bytes.end());
}

std::string WriteTakeoff(const std::vector<TakeoffLine>& lines) {
    auto field = [](const std::string& s) {
        // Quotes are added for the separator, a quote or a line break, and inner quotes are
        // doubled, the form SplitRecords undoes: a"b becomes "a""b".
        if (s.find_first_of(";\"\r\n") == std::string::npos) return s;
        std::string q = "\"";
        for (char c : s) {
            if (c == '"') q += '"';
            q += c;
        }
        return q + "\"";
    };
    std::string out;
    // The header contains semicolons, so ReadTakeoff picks the same separator when the file is
    // read back.
    for (const std::string& c : ColumnNames()) out += (out.empty() ? "" : ";") + c;
    out += "\n";
    for (const TakeoffLine& l : lines) {
        std::string row = field(l.node);
        for (const char* slot : kSlotColumns) {
            // A slot the line does not have still writes an empty field, keeping later values
            // under their columns. If a slot is listed twice, the last value is written.
            std::string v;
            for (const auto& [name, text] : l.slotValues)
                if (name == slot) v = text;
            row += ";" + field(v);
        }
        // The node, the slots and these fields must follow the order of ColumnNames, as nothing
        // else ties a value to its header.
        row += ";" + field(l.angle) + ";" + field(l.t) + ";" + field(l.knt) + ";" + field(l.qty) + ";" +
               (l.flanges ? "yes" : "no") + ";" + field(l.note);
        out += row + "\n";
    }
    return out;
}

} // namespace store
