// Reading and writing table-file packets, and the file operations around them.
#include "store/cdsfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "store/codepage.h"
#include "store/numtext.h"

namespace store {

// Turns the bytes of a table file into a Packet and back, and moves those bytes between memory and
// disk. ReadPacket walks the buffer once through a bounds-checked cursor: header, field
// descriptors, table properties, then records whose layout depends on the descriptors just read.
// WritePacket emits the same sequence, leaving gaps for the header length and null flags that it
// fills in once they are known. ReadFileBytes and WriteFileAtomic know nothing of the layout; they
// deal in whole byte buffers. Damage in a packet raises PacketError, while bad field lists and
// system failures raise plain Error.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

namespace {

// Type words of the field kinds in use.
constexpr uint16_t kTypeFloat = 0x0004;
constexpr uint16_t kTypeDate = 0x0006;
constexpr uint16_t kTypeString = 0x0049;
// These two are bits inside a property's type word, tested with a mask rather than compared.
// 0x0049 contains 0x0040, so a string property is varying; 0x0082 contains 0x0080, so it is an
// array.
constexpr uint16_t kFlagVarying = 0x0040;
constexpr uint16_t kFlagArray = 0x0080;

// 4 signature bytes, two 4-byte words, a 2-byte field count, a 4-byte record count, another 4-byte
// word and the 2-byte header length: 24 in all, with the header length at offset 22.
constexpr size_t kHeaderSize = 24;

// The mask keeps the result to four digits, so "0x" plus digits plus the terminator takes 7 of the
// 8 bytes.
std::string Hex16(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", v & 0xFFFFu);
    return buf;
}

// ---- reading -----------------------------------------------------------------

// Names the part being read, for the message when it is cut short. A record
// is named by its number, turned into text only when something is wrong.
struct Where {
    const char* text;
    uint32_t number;
};
// The two overloads let the Reader templates take either a ready string or a Where, and build the
// message text only on failure.
inline std::string Describe(const std::string& what) { return what; }
inline std::string Describe(const Where& w) { return std::string(w.text) + " " + std::to_string(w.number); }

// Forward-only cursor over a buffer it does not own. Each read calls Need before touching a byte,
// which keeps p_ at or below n_; Left relies on that, since its unsigned subtraction would
// otherwise wrap to a huge number.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : d_(data), n_(size) {}

    size_t Pos() const { return p_; }
    size_t Left() const { return n_ - p_; }

    template <typename W>
    void Need(size_t bytes, const W& what) const {
        // Compares with the bytes left instead of adding to p_, so a huge count from a damaged
        // file cannot overflow the check.
        if (bytes > Left()) Fail("it ends inside " + Describe(what));
    }
    template <typename W>
    uint8_t U8(const W& what) { Need(1, what); return d_[p_++]; }
    template <typename W>
    uint16_t U16(const W& what) {
        Need(2, what);
        // Values are assembled from single bytes, low byte first, so the result does not depend on
        // the machine's byte order or on alignment.
        const uint16_t v = static_cast<uint16_t>(d_[p_] | (d_[p_ + 1] << 8));
        p_ += 2;
        return v;
    }
    template <typename W>
    uint32_t U32(const W& what) {
        Need(4, what);
        // Each byte is widened to uint32_t before the shift; as a plain int, a top byte of 0x80 or
        // more would be shifted into the sign bit.
        const uint32_t v = static_cast<uint32_t>(d_[p_]) | (static_cast<uint32_t>(d_[p_ + 1]) << 8) |
                           (static_cast<uint32_t>(d_[p_ + 2]) << 16) | (static_cast<uint32_t>(d_[p_ + 3]) << 24);
        p_ += 4;
        return v;
    }
    template <typename W>
    uint64_t U64(const W& what) {
        Need(8, what);
        uint64_t v = 0;
        // Runs from the last byte to the first, because the highest byte is stored last and has to
        // be shifted furthest.
        for (int i = 7; i >= 0; --i) v = (v << 8) | d_[p_ + static_cast<size_t>(i)];
        p_ += 8;
        return v;
    }
    // An unsigned integer of 1, 2 or 4 bytes.
    uint32_t UInt(size_t size, const std::string& what) {
        switch (size) {
        case 1: return U8(what);
        case 2: return U16(what);
        case 4: return U32(what);
        default: Fail(what + " has an integer of " + std::to_string(size) + " bytes");
        }
    }
    // Returns a view into the packet buffer, not a copy, so it must not be used after that buffer
    // is gone.
    template <typename W>
    std::string_view Bytes(size_t count, const W& what) {
        Need(count, what);
        std::string_view s(reinterpret_cast<const char*>(d_ + p_), count);
        p_ += count;
        return s;
    }
    void Skip(size_t count, const std::string& what) { Need(count, what); p_ += count; }

    // Static so that FixedUInt can raise the same error without a Reader. The sentence frame and
    // the final period are added here, so callers pass only the bare fault.
    [[noreturn]] static void Fail(const std::string& fault) {
        throw PacketError("The table file is damaged: " + fault + ".");
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t p_ = 0;
};

double BitsToDouble(uint64_t bits) { return std::bit_cast<double>(bits); }

// One parsed property. An array fills `array`, the other two kinds fill `bytes`, which points into
// the packet buffer and is valid only as long as that is.
struct Property {
    std::string name;
    uint16_t size = 0;
    uint16_t type = 0;
    std::vector<uint32_t> array;   // array elements (integers of 1, 2 or 4 bytes)
    std::string_view bytes;        // varying value, or a fixed value's bytes
};

// Reads a name, a size and a type word, then a value whose form depends on the flags. The array
// bit is tested first, so a type with both bits counts as an array. The size means the element
// size for an array, the width of the length prefix for a varying value, and the value's own
// length otherwise.
Property ReadProperty(Reader& r, const std::string& where) {
    Property p;
    const uint8_t nameLen = r.U8(where);
    p.name = std::string(r.Bytes(nameLen, where));
    p.size = r.U16(where);
    p.type = r.U16(where);
    const std::string what = "property " + p.name + " of " + where;
    if (p.type & kFlagArray) {
        const uint32_t count = r.U32(what);
        // A zero element size is refused because any count would then pass the fit check and the
        // loop could run billions of times. The product is taken in 64 bits so it cannot wrap.
        if (p.size == 0 || static_cast<uint64_t>(count) * p.size > r.Left())
            r.Fail("the array of " + what + " does not fit the file");
        // Elements of other sizes are stepped over to keep the cursor in place, and `array` stays
        // empty.
        const bool integers = p.size == 1 || p.size == 2 || p.size == 4;
        if (integers) p.array.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            if (integers) p.array.push_back(r.UInt(p.size, what));
            else r.Skip(p.size, what);
        }
    } else if (p.type & kFlagVarying) {
        if (p.size != 1 && p.size != 2 && p.size != 4) r.Fail(what + " has a length prefix of " + std::to_string(p.size) + " bytes");
        const uint32_t len = r.UInt(p.size, what);
        p.bytes = r.Bytes(len, what);
    } else {
        p.bytes = r.Bytes(p.size, what);
    }
    return p;
}

// Decodes a fixed value low byte first: the bytes 1E 00 give 30. An empty value or one of another
// length is a fault.
uint32_t FixedUInt(const Property& p, const std::string& what) {
    const auto* b = reinterpret_cast<const uint8_t*>(p.bytes.data());
    switch (p.bytes.size()) {
    case 1: return b[0];
    case 2: return static_cast<uint32_t>(b[0] | (b[1] << 8));
    case 4: return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                   (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    default: Reader::Fail(what + " has a value of " + std::to_string(p.bytes.size()) + " bytes");
    }
}

} // namespace

// Checks come before the allocations that depend on them: each count is held against the bytes
// left before anything is reserved for it. Texts are converted into the Packet's own strings, so
// the result does not refer to `data`.
Packet ReadPacket(const uint8_t* data, size_t size) {
    Reader r(data, size);
    Packet pk;
    if (size == 0) r.Fail("the file is empty");
    // A file of one to three bytes that match the start of the signature is reported as cut short;
    // anything else that differs is reported as not being a table file.
    if (size < 4 || std::memcmp(data, kPacketSignature, 4) != 0) {
        if (size < 4 && std::memcmp(data, kPacketSignature, size) == 0) r.Fail("it ends inside the header");
        r.Fail("wrong signature, this is not a table file");
    }
    r.Need(kHeaderSize, "the header");
    r.Skip(4, "the header");
    r.U32("the header");  // written as 1
    r.U32("the header");  // written as 24
    const uint16_t fieldCount = r.U16("the header");
    const uint32_t recordCount = r.U32("the header");
    r.U32("the header");  // written as 3
    const uint16_t headerLength = r.U16("the header");
    if (fieldCount == 0) r.Fail("it has no fields");
    if (headerLength < kHeaderSize) r.Fail("the header length " + std::to_string(headerLength) + " is below 24");
    if (headerLength > size) r.Fail("it ends inside the header (header length " + std::to_string(headerLength) + ", file " + std::to_string(size) + " bytes)");

    // Field descriptors: every descriptor takes at least 9 bytes.
    if (static_cast<size_t>(fieldCount) * 9 > r.Left()) r.Fail("the field count " + std::to_string(fieldCount) + " does not fit the file");
    pk.fields.reserve(fieldCount);
    // Remembers which fields carried PROVFLAGS; the entry of the first field helps decide below
    // whether the table is keyed.
    std::vector<bool> hasProvFlags(fieldCount, false);
    std::unordered_set<std::string> folded;
    for (unsigned f = 0; f < fieldCount; ++f) {
        const std::string where = "the descriptor of field " + std::to_string(f + 1);
        FieldDef def;
        const uint8_t nameLen = r.U8(where);
        def.name = Cp1251ToUtf8(r.Bytes(nameLen, where));
        const uint16_t valueSize = r.U16(where);
        const uint16_t type = r.U16(where);
        r.U16(where); // attributes
        const uint16_t propCount = r.U16(where);
        if (def.name.empty()) r.Fail("field " + std::to_string(f + 1) + " has no name");
        // Names are compared with case folded, so "Kod" and "KOD" count as the same field.
        if (!folded.insert(FoldCase(def.name)).second) r.Fail("the field name " + def.name + " occurs twice");
        // -1 marks a missing WIDTH, which the string branch below tells apart from a width out of
        // range.
        int width = -1;
        bool money = false;
        for (unsigned k = 0; k < propCount; ++k) {
            // Every property is read in full, even one whose name is not used, because the next
            // one starts where it ends.
            const Property p = ReadProperty(r, where);
            if (p.name == "WIDTH" && !(p.type & (kFlagArray | kFlagVarying))) {
                width = static_cast<int>(FixedUInt(p, "WIDTH of field " + def.name));
            } else if (p.name == "SUBTYPE" && (p.type & kFlagVarying)) {
                // The stored text may end in zero bytes, as WritePacket's own "Money\0" does, so
                // they are stripped before the comparison.
                std::string_view st = p.bytes;
                while (!st.empty() && st.back() == '\0') st.remove_suffix(1);
                money = st == "Money";
            } else if (p.name == "PROVFLAGS") {
                hasProvFlags[f] = true;
            }
        }
        // Type word and value size must both match a known kind; the record loop reads values by
        // kind alone and relies on this check.
        if (type == kTypeFloat && valueSize == 8) {
            def.type = money ? FieldType::Money : FieldType::Float;
        } else if (type == kTypeDate && valueSize == 4) {
            def.type = FieldType::Date;
        } else if (type == kTypeString && valueSize == 1) {
            def.type = FieldType::String;
            if (width < 1 || width > kMaxStringWidth)
                r.Fail("the string field " + def.name + (width < 0 ? " has no width" : " has the width " + std::to_string(width)));
            def.width = width;
        } else {
            r.Fail("the field " + def.name + " has the unsupported type " + Hex16(type) + " of size " + std::to_string(valueSize));
        }
        pk.fields.push_back(std::move(def));
    }

    // Table properties.
    const uint16_t tablePropCount = r.U16("the table properties");
    for (unsigned k = 0; k < tablePropCount; ++k) {
        const Property p = ReadProperty(r, "the table properties");
        if (p.name == "DEFAULT_ORDER" && (p.type & kFlagArray)) {
            for (uint32_t n : p.array) {
                // The file counts fields from 1 and Packet from 0, so a stored 3 becomes index 2.
                // Zero is refused before the subtraction could wrap.
                if (n < 1 || n > fieldCount)
                    r.Fail("DEFAULT_ORDER names field " + std::to_string(n) + " of " + std::to_string(fieldCount));
                pk.defaultOrder.push_back(static_cast<int>(n - 1));
            }
        } else if (p.name == "PRIMARY_KEY" && (p.type & kFlagArray)) {
            // Only the presence of elements matters here; which fields they name is not kept.
            pk.primaryKey = !p.array.empty();
        } else if (p.name == "LCID" && !(p.type & (kFlagArray | kFlagVarying))) {
            pk.lcid = static_cast<int32_t>(FixedUInt(p, "LCID"));
        }
    }
    // A table without a usable PRIMARY_KEY still counts as keyed when its first field has
    // PROVFLAGS and a default order is given. Index 0 exists because a field count of zero was
    // refused above.
    if (!pk.primaryKey && hasProvFlags[0] && !pk.defaultOrder.empty()) pk.primaryKey = true;
    // The parsed descriptors and properties must end exactly where the header says the records
    // begin; otherwise the records would be read from the wrong offset.
    if (r.Pos() != headerLength)
        r.Fail("the header length " + std::to_string(headerLength) + " does not match the field descriptors (" + std::to_string(r.Pos()) + " bytes)");

    // Records: each takes at least the status byte and the null flags.
    const size_t flagBytes = (static_cast<size_t>(fieldCount) * 2 + 7) / 8;
    // With 5 fields the flags take 10 bits, rounded up to 2 bytes, so a record needs at least 3
    // bytes.
    const size_t minRecord = 1 + flagBytes;
    // Dividing the bytes left avoids an overflowing product: 300 bytes left at 3 bytes each allow
    // at most 100 records.
    if (recordCount > r.Left() / minRecord)
        r.Fail("the record count " + std::to_string(recordCount) + " does not fit the file");
    pk.rows.reserve(recordCount);
    for (uint32_t n = 0; n < recordCount; ++n) {
        const Where where{"record", n + 1};
        const uint8_t status = r.U8(where);
        if (status != 0) r.Fail(Describe(where) + " has the status " + std::to_string(status) + " (a change log is not supported)");
        const std::string_view flags = r.Bytes(flagBytes, where);
        Row row(fieldCount);
        for (size_t f = 0; f < fieldCount; ++f) {
            // Four fields share a flag byte, lowest bits first: field index 5 uses bits 2 and 3 of
            // byte 1.
            const unsigned flag = (static_cast<uint8_t>(flags[f / 4]) >> (2 * (f % 4))) & 3u;
            Cell& c = row[f];
            if (flag == 3) r.Fail(Describe(where) + " has the null flag 3 for field " + pk.fields[f].name);
            c.nullFlag = static_cast<uint8_t>(flag);
            // A null cell has no bytes in the record, so reading a value for it would shift every
            // later field.
            if (flag != 0) continue;
            const FieldDef& def = pk.fields[f];
            switch (def.type) {
            case FieldType::Float:
            case FieldType::Money:
                c.num = BitsToDouble(r.U64(where));
                break;
            case FieldType::Date:
                c.day = static_cast<int32_t>(r.U32(where));
                break;
            case FieldType::String: {
                const uint8_t len = r.U8(where);
                // Windows-1251 uses one byte per character, so the byte length can be compared
                // with the width directly, before conversion to UTF-8.
                if (len > def.width)
                    r.Fail(Describe(where) + " holds a text of " + std::to_string(len) + " characters in the field " + def.name + " of width " + std::to_string(def.width));
                c.str = Cp1251ToUtf8(r.Bytes(len, where));
                break;
            }
            }
        }
        pk.rows.push_back(std::move(row));
    }
    return pk;
}

// ---- writing -----------------------------------------------------------------

namespace {

// Appends to a growing buffer, low byte first, mirroring Reader.
class Writer {
public:
    std::vector<uint8_t> out;

    void U8(unsigned v) { out.push_back(static_cast<uint8_t>(v)); }
    void U16(unsigned v) { U8(v & 0xFF); U8((v >> 8) & 0xFF); }
    void U32(uint32_t v) { for (int i = 0; i < 4; ++i) U8((v >> (8 * i)) & 0xFF); }
    void U64(uint64_t v) { for (int i = 0; i < 8; ++i) U8(static_cast<unsigned>((v >> (8 * i)) & 0xFF)); }
    void Bytes(std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }
    // The length goes into a single byte, so a text over 255 bytes would be written with a wrong
    // length. Field names are held to that by ValidateFieldDefs, and cell texts are cut to a width
    // of at most 255.
    void Name(std::string_view s) { U8(static_cast<unsigned>(s.size())); Bytes(s); }
    // Overwrites two bytes that are already there; it does not extend the buffer.
    void Put16At(size_t pos, unsigned v) { out[pos] = static_cast<uint8_t>(v & 0xFF); out[pos + 1] = static_cast<uint8_t>((v >> 8) & 0xFF); }
};

} // namespace

void ValidateFieldDefs(const std::vector<FieldDef>& fields) {
    if (fields.empty()) throw Error("A table needs at least one field");
    if (fields.size() > 0xFFFF) throw Error("Too many fields");
    std::unordered_set<std::string> folded;
    for (const FieldDef& f : fields) {
        // The limit applies to the converted bytes: a name of 200 Cyrillic letters takes 400 bytes
        // in UTF-8 but 200 here, and passes.
        const std::string bytes = Utf8ToCp1251(f.name);
        if (bytes.empty() || bytes.size() > 255) throw Error("Invalid field name '" + f.name + "'");
        if (!folded.insert(FoldCase(f.name)).second) throw Error("Duplicate field name '" + f.name + "'");
        if (f.type == FieldType::String && (f.width < 1 || f.width > kMaxStringWidth))
            throw Error("Invalid width " + std::to_string(f.width) + " of the field '" + f.name + "'");
    }
}

// Validates first, so the casts of counts, names and widths below lose nothing. The header length
// is written as zero and patched once the descriptors are complete.
std::vector<uint8_t> WritePacket(const std::vector<FieldDef>& fields, bool primaryKey, int32_t lcid,
                                 const std::vector<const Row*>& rows) {
    ValidateFieldDefs(fields);
    if (rows.size() > 0xFFFFFFFFu) throw Error("Too many records");
    Writer w;
    // A rough estimate to cut down on reallocations; the buffer still grows if long texts exceed
    // it.
    w.out.reserve(kHeaderSize + fields.size() * 32 + rows.size() * (fields.size() * 10 + 2));
    w.Bytes(std::string_view(reinterpret_cast<const char*>(kPacketSignature), 4));
    w.U32(1);
    w.U32(24);
    w.U16(static_cast<unsigned>(fields.size()));
    w.U32(static_cast<uint32_t>(rows.size()));
    w.U32(3);
    w.U16(0); // header length, filled in below

    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        w.Name(Utf8ToCp1251(f.name));
        // In a keyed table the key is taken to be the first field, which alone carries PROVFLAGS.
        // The property count written in each case below includes it, and must match the properties
        // that follow or the reader loses its place.
        const bool provFlags = primaryKey && i == 0;
        switch (f.type) {
        case FieldType::Float:
            w.U16(8); w.U16(kTypeFloat); w.U16(0);
            w.U16(provFlags ? 1 : 0);
            break;
        case FieldType::Money:
            w.U16(8); w.U16(kTypeFloat); w.U16(0);
            w.U16(provFlags ? 2 : 1);
            w.Name("SUBTYPE"); w.U16(2); w.U16(kTypeString);
            // The explicit length 6 keeps the closing zero byte, which a string_view built from
            // the literal alone would drop.
            w.U16(6); w.Bytes(std::string_view("Money\0", 6));
            break;
        case FieldType::String:
            w.U16(1); w.U16(kTypeString); w.U16(0);
            w.U16(provFlags ? 2 : 1);
            w.Name("WIDTH"); w.U16(2); w.U16(0x0002); w.U16(static_cast<unsigned>(f.width));
            break;
        case FieldType::Date:
            w.U16(4); w.U16(kTypeDate); w.U16(0);
            w.U16(provFlags ? 1 : 0);
            break;
        }
        if (provFlags) { w.Name("PROVFLAGS"); w.U16(4); w.U16(0x8001); w.U32(7); }
    }
    if (primaryKey) {
        // This count must equal the properties written after it, LCID included.
        w.U16(3);
        // 0x0082 marks an array: element size 4, one element, value 1, meaning the first field.
        // ReadPacket turns it back into index 0.
        w.Name("DEFAULT_ORDER"); w.U16(4); w.U16(0x0082); w.U32(1); w.U32(1);
        w.Name("PRIMARY_KEY"); w.U16(4); w.U16(0x0082); w.U32(1); w.U32(1);
    } else {
        w.U16(1);
    }
    w.Name("LCID"); w.U16(4); w.U16(0x0001); w.U32(static_cast<uint32_t>(lcid));
    // The header length field has 16 bits, so a longer descriptor block could not be recorded.
    if (w.out.size() > 0xFFFF) throw Error("The field descriptors do not fit a table file header");
    w.Put16At(22, static_cast<unsigned>(w.out.size()));

    const size_t flagBytes = (fields.size() * 2 + 7) / 8;
    std::string text;
    for (const Row* row : rows) {
        w.U8(0);
        // The flags stand before the values but are known only as the cells are visited, so zeroed
        // bytes are reserved and filled in later. The place is kept as an offset because a growing
        // buffer may move and leave a pointer dangling.
        const size_t flagPos = w.out.size();
        w.out.resize(flagPos + flagBytes, 0);
        for (size_t i = 0; i < fields.size(); ++i) {
            // A row shorter than the field list is written as if its absent cells were null with
            // flag 1.
            const Cell* c = i < row->size() ? &(*row)[i] : nullptr;
            if (c == nullptr || c->isNull()) {
                const unsigned flag = (c != nullptr && c->nullFlag == 2) ? 2u : 1u;
                w.out[flagPos + i / 4] = static_cast<uint8_t>(w.out[flagPos + i / 4] | (flag << (2 * (i % 4))));
                continue;
            }
            switch (fields[i].type) {
            case FieldType::Float:
            case FieldType::Money:
                w.U64(std::bit_cast<uint64_t>(c->num));
                break;
            case FieldType::Date:
                w.U32(static_cast<uint32_t>(c->day));
                break;
            case FieldType::String:
                text = Utf8ToCp1251(c->str);
                // Cutting after the conversion works on whole characters, as each is one byte by
                // now.
                if (text.size() > static_cast<size_t>(fields[i].width)) text.resize(static_cast<size_t>(fields[i].width));
                w.Name(text);
                break;
            }
        }
    }
    // A member of a local object is not moved on return by itself; without the move the whole
    // packet would be copied.
    return std::move(w.out);
}

// ---- files -------------------------------------------------------------------

namespace {

// One gibibyte (2 to the power 30).
constexpr size_t kMaxFileSize = size_t(1) << 30;

[[noreturn]] void SystemError(int err) { throw Error(std::strerror(err)); }

// Gives the folder part: "data/zakaz.cds" yields "data", a bare name yields ".", and "/zakaz.cds"
// yields "/", where a plain cut would leave an empty string.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) SystemError(errno);
    struct stat st {};
    // errno is saved before close, which may overwrite it.
    if (::fstat(fd, &st) != 0) { const int e = errno; ::close(fd); SystemError(e); }
    // Opening a folder read-only succeeds, so it is turned away here with the system's own
    // wording.
    if (S_ISDIR(st.st_mode)) { ::close(fd); SystemError(EISDIR); }
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > kMaxFileSize) {
        ::close(fd);
        throw Error("The file is too large for a table file");
    }
    std::vector<uint8_t> data;
    if (S_ISREG(st.st_mode)) data.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            SystemError(e);
        }
        if (n == 0) break;
        // The size is checked again while reading, since a file can grow after fstat and the size
        // of something other than a regular file was not checked at all.
        if (data.size() + static_cast<size_t>(n) > kMaxFileSize) {
            ::close(fd);
            throw Error("The file is too large for a table file");
        }
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    return data;
}

// Creating, writing, syncing and renaming go through `writer`; permissions, closing and removal
// call the system directly. Up to the rename, `path` itself is not touched.
void WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size, FileWriter& writer) {
    const std::string folder = FolderOf(path);
    // The temporary file shares the target's folder because a rename replaces a file in one step
    // only within a file system. The name goes to CreateTemp as a writable buffer, and the same
    // string is later renamed or unlinked, so it must hold the actual name afterwards.
    std::string temp = folder + "/." + BaseOf(path) + ".tmp-XXXXXX";
    const int fd = writer.CreateTemp(temp.data());
    if (fd < 0) SystemError(errno);

    // Takes the error number by value, so the close and unlink inside cannot change what is
    // reported. It is for use only while fd is still open.
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        SystemError(err);
    };

    // The new file gets the old one's permissions, or the usual ones.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        // umask can be read only by setting it, so it is set to 0 and put back at once. A mask of
        // 022 gives the new file 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    size_t done = 0;
    while (done < size) {
        // A write may take fewer bytes than offered, so the loop goes on from `done`; an
        // interrupted call is simply repeated.
        const ssize_t n = writer.Write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (writer.Sync(fd) != 0) fail(errno);
    // After a failed close the descriptor must not be closed again, so this path does its own
    // cleanup instead of calling `fail`.
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        SystemError(e);
    }
    if (writer.Rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        SystemError(e);
    }
    // Make the rename itself durable; a failure here leaves a complete file.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace store
