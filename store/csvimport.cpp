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

// Reads the records of a CSV one at a time, so that a large file is never
// held as records all at once. The record's field texts are reused from one
// record to the next.
class CsvReader {
public:
    explicit CsvReader(std::string_view s) : s_(s) {}

    // The next record into `r`; false at the end of the text.
    bool Next(Record& r) {
        if (i_ >= s_.size()) return false;
        r.line = line_;
        size_t count = 0;
        bool lineEnded = false;
        while (!lineEnded) {
            if (count == r.fields.size()) r.fields.emplace_back();
            std::string& field = r.fields[count++];
            field.clear();
            if (i_ < s_.size() && s_[i_] == '"') {
                // A quoted field runs to the quote not doubled.
                ++i_;
                for (;;) {
                    if (i_ >= s_.size()) Fault(r.line, "a quoted field is not closed");
                    if (s_[i_] == '"') {
                        if (i_ + 1 < s_.size() && s_[i_ + 1] == '"') {
                            field += '"';
                            i_ += 2;
                            continue;
                        }
                        ++i_;
                        break;
                    }
                    if (s_[i_] == '\n') ++line_;
                    field += s_[i_++];
                }
                if (i_ < s_.size() && s_[i_] != ';' && s_[i_] != '\n' && s_[i_] != '\r')
                    Fault(line_, "text after the closing quote of a field");
            } else {
                const size_t start = i_;
                while (i_ < s_.size() && s_[i_] != ';' && s_[i_] != '\n' && s_[i_] != '\r') {
                    if (s_[i_] == '"') Fault(line_, "a quote inside a field that is not quoted");
                    ++i_;
                }
                field.assign(s_.data() + start, i_ - start);
            }
            if (i_ < s_.size() && s_[i_] == ';') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '\r') ++i_;
            if (i_ < s_.size() && s_[i_] == '\n') ++i_;
            lineEnded = true;
            ++line_;
        }
        r.fields.resize(count);
        return true;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
    size_t line_ = 1;
};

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

    // The layout of the text is checked first, over the whole of it, so that
    // a broken quote anywhere is the fault reported before any value is read.
    {
        CsvReader syntax(csv);
        Record any;
        while (syntax.Next(any)) {
        }
    }
    CsvReader reader(csv);
    Record head;
    if (!reader.Next(head)) Fault(1, "the line of field names is missing");
    for (size_t f = 0; f < fields.size(); ++f) {
        if (f >= head.fields.size())
            Fault(head.line, "the column \"" + fields[f].name + "\" is missing");
        if (!SameName(head.fields[f], fields[f].name))
            Fault(head.line, "column " + std::to_string(f + 1) + " is \"" + head.fields[f] +
                                 "\" where the table has \"" + fields[f].name + "\"");
    }
    if (head.fields.size() > fields.size())
        Fault(head.line, "the column \"" + head.fields[fields.size()] + "\" is not a field of the table");

    // The packet is built as the rows are read: its header for no rows, the
    // records of each batch of checked rows kept as one piece, then the
    // pieces joined behind the header and the count of records put into it.
    // Only one batch of rows is held at a time, and the pieces are let go as
    // they are joined.
    std::vector<uint8_t> packet = WritePacket(fields, layout.primaryKey, layout.lcid, {});
    const size_t headerSize = packet.size();
    constexpr size_t kBatch = 1024;
    std::vector<Row> batch(kBatch);
    std::vector<std::vector<uint8_t>> pieces;
    size_t inBatch = 0;
    size_t total = headerSize;
    uint64_t count = 0;
    auto flush = [&] {
        if (inBatch == 0) return;
        std::vector<const Row*> order;
        order.reserve(inBatch);
        for (size_t k = 0; k < inBatch; ++k) order.push_back(&batch[k]);
        std::vector<uint8_t> part = WritePacket(fields, layout.primaryKey, layout.lcid, order);
        part.erase(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(headerSize));
        part.shrink_to_fit();
        total += part.size();
        pieces.push_back(std::move(part));
        inBatch = 0;
    };
    Record rec;
    while (reader.Next(rec)) {
        if (rec.fields.size() != fields.size())
            Fault(rec.line, "a broken line: " + std::to_string(rec.fields.size()) + " fields where the table has " +
                                std::to_string(fields.size()));
        Row& row = batch[inBatch];
        row.clear();
        for (size_t f = 0; f < fields.size(); ++f) row.push_back(ParseCell(fields[f], rec.fields[f], rec.line));
        if (++count > 0xFFFFFFFFu) Fault(rec.line, "too many records for a table file");
        if (++inBatch == kBatch) flush();
    }
    flush();
    batch.clear();
    batch.shrink_to_fit();
    packet.reserve(total);
    for (std::vector<uint8_t>& piece : pieces) {
        packet.insert(packet.end(), piece.begin(), piece.end());
        std::vector<uint8_t>().swap(piece);
    }
    // The record count of the header: four bytes, lowest first, after the
    // signature, the two version words and the field count.
    constexpr size_t kCountAt = 14;
    for (size_t k = 0; k < 4; ++k) packet[kCountAt + k] = static_cast<uint8_t>((count >> (8 * k)) & 0xFF);
    return packet;
}

} // namespace store
