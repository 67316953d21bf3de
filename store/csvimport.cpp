#include "store/csvimport.h"

#include <algorithm>

#include "store/cdsfile.h"
#include "store/codepage.h"
#include "store/numtext.h"
#include "store/table.h"

namespace store {

namespace {

// One record of the CSV and the line it starts on.
struct Record {
    size_t line = 0;
    std::vector<std::string> fields;
};

[[noreturn]] void Fault(size_t line, const std::string& what) {
    throw ImportError("line " + std::to_string(line) + ": " + what);
}

std::vector<Record> ParseCsv(std::string_view s) {
    std::vector<Record> records;
    size_t line = 1, i = 0;
    while (i < s.size()) {
        Record r;
        r.line = line;
        std::string field;
        bool lineEnded = false;
        while (!lineEnded) {
            if (i < s.size() && s[i] == '"') {
                // A quoted field runs to the quote not doubled.
                ++i;
                for (;;) {
                    if (i >= s.size()) Fault(r.line, "a quoted field is not closed");
                    if (s[i] == '"') {
                        if (i + 1 < s.size() && s[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (s[i] == '\n') ++line;
                    field += s[i++];
                }
                if (i < s.size() && s[i] != ';' && s[i] != '\n' && s[i] != '\r')
                    Fault(line, "text after the closing quote of a field");
            } else {
                while (i < s.size() && s[i] != ';' && s[i] != '\n' && s[i] != '\r') {
                    if (s[i] == '"') Fault(line, "a quote inside a field that is not quoted");
                    field += s[i++];
                }
            }
            r.fields.push_back(std::move(field));
            field.clear();
            if (i < s.size() && s[i] == ';') {
                ++i;
                continue;
            }
            if (i < s.size() && s[i] == '\r') ++i;
            if (i < s.size() && s[i] == '\n') ++i;
            lineEnded = true;
            ++line;
        }
        records.push_back(std::move(r));
    }
    return records;
}

bool SameName(const std::string& a, const std::string& b) { return FoldCase(a) == FoldCase(b); }

Cell ParseCell(const FieldDef& def, const std::string& text, size_t line) {
    Cell c;
    if (text.empty()) return c; // no value
    const std::string where = "field \"" + def.name + "\": ";
    switch (def.type) {
    case FieldType::Float:
    case FieldType::Money:
        try {
            c.num = StrToFloat(text);
        } catch (const ConversionError&) {
            Fault(line, where + "\"" + text + "\" is not a number");
        }
        break;
    case FieldType::Date:
        if (!TextToDay(text, c.day)) Fault(line, where + "\"" + text + "\" is not a date (dd.mm.yyyy)");
        break;
    case FieldType::String: {
        const size_t length = Utf8Length(text);
        if (length > static_cast<size_t>(def.width))
            Fault(line, where + "the text has " + std::to_string(length) +
                            " characters, the field holds " + std::to_string(def.width));
        if (Cp1251ToUtf8(Utf8ToCp1251(text)) != text)
            Fault(line, where + "the text holds a character a table file cannot store");
        c.str = text;
        break;
    }
    }
    c.nullFlag = 0;
    return c;
}

} // namespace

const TableSpec* TableForFileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const TableSpec& entry : TableSpecs())
        if (SameName(base, entry.file)) return &entry;
    return nullptr;
}

std::vector<uint8_t> ImportCsv(std::string_view csv, int number) {
    // The layout of the table: the fields, key and locale of its built-in packet.
    const std::vector<uint8_t> builtIn = BuiltInPacket(number);
    const Packet layout = ReadPacket(builtIn.data() + 4, builtIn.size() - 4);
    const std::vector<FieldDef>& fields = layout.fields;

    const std::vector<Record> records = ParseCsv(csv);
    if (records.empty()) Fault(1, "the line of field names is missing");
    const Record& head = records.front();
    for (size_t f = 0; f < fields.size(); ++f) {
        if (f >= head.fields.size())
            Fault(head.line, "the column \"" + fields[f].name + "\" is missing");
        if (!SameName(head.fields[f], fields[f].name))
            Fault(head.line, "column " + std::to_string(f + 1) + " is \"" + head.fields[f] +
                                 "\" where the table has \"" + fields[f].name + "\"");
    }
    if (head.fields.size() > fields.size())
        Fault(head.line, "the column \"" + head.fields[fields.size()] + "\" is not a field of the table");

    std::vector<Row> rows;
    rows.reserve(records.size() - 1);
    for (size_t r = 1; r < records.size(); ++r) {
        const Record& rec = records[r];
        if (rec.fields.size() != fields.size())
            Fault(rec.line, "a broken line: " + std::to_string(rec.fields.size()) + " fields where the table has " +
                                std::to_string(fields.size()));
        Row row;
        row.reserve(fields.size());
        for (size_t f = 0; f < fields.size(); ++f) row.push_back(ParseCell(fields[f], rec.fields[f], rec.line));
        rows.push_back(std::move(row));
    }
    std::vector<const Row*> order;
    order.reserve(rows.size());
    for (const Row& row : rows) order.push_back(&row);
    return WritePacket(fields, layout.primaryKey, layout.lcid, order);
}

} // namespace store
