// Table files: the byte layout, round trips, null flags, damaged files and
// the atomic save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "helpers.h"
#include "tests/common/failing_writer.h"
#include "store/cdsfile.h"

namespace {

using namespace storetest;
using store::Error;

// Builds expected bytes from readable pieces.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(unsigned v) { b.push_back(static_cast<uint8_t>(v)); return *this; }
    // Numbers go low byte first, and each wider writer is built from the narrower one: u16(161)
    // appends A1 00, u32(24) appends 18 00 00 00.
    Bytes& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // Copies the bit pattern of the double and writes its low half first, so 1.0 ends in F0 3F.
    Bytes& f64(double d) { uint64_t x; std::memcpy(&x, &d, 8); return u32(static_cast<uint32_t>(x)).u32(static_cast<uint32_t>(x >> 32)); }
    Bytes& raw(std::string_view s) { b.insert(b.end(), s.begin(), s.end()); return *this; }
    // One length byte, then the text without a terminator. Field names, property names and string
    // values in records share this form.
    Bytes& name(std::string_view s) { return u8(static_cast<unsigned>(s.size())).raw(s); }
    Bytes& hex(std::initializer_list<int> v) { for (int x : v) u8(static_cast<unsigned>(x)); return *this; }
};

// These pieces add up to 24 bytes, with the field count at offset 12, the record count at 14 and
// the header length at 22. The damage tests patch those offsets directly. The header length also
// covers the descriptors and properties that follow, so the caller has to work it out.
Bytes Header(unsigned fields, uint32_t records, unsigned headerLength) {
    Bytes h;
    h.hex({0x96, 0x19, 0xE0, 0xBD}).u32(1).u32(24).u16(fields).u32(records).u32(3).u16(headerLength);
    return h;
}

// The order-header table with no rows, written out by hand from the layout.
std::vector<uint8_t> EmptyOrdersPacket() {
    // The 161 is 24 fixed bytes, 34 for NZakaza, 26 for Firma, 12 for Dta and 65 for the table's
    // properties. The last u16 of a field descriptor counts the properties that follow it: 1 for
    // NZakaza and Firma, 0 for Dta.
    Bytes p = Header(3, 0, 161);
    p.name("NZakaza").u16(8).u16(0x0004).u16(0).u16(1)
        .name("PROVFLAGS").u16(4).u16(0x8001).u32(7);
    // The size in a string's descriptor is 1, the size of the length byte in front of the text.
    // The 25 characters the field may hold are in its WIDTH property.
    p.name("Firma").u16(1).u16(0x0049).u16(0).u16(1)
        .name("WIDTH").u16(2).u16(0x0002).u16(25);
    p.name("Dta").u16(4).u16(0x0006).u16(0).u16(0);
    // Three table properties follow. The first two are arrays, written as an element count and
    // then field numbers that start at 1, so both name NZakaza.
    p.u16(3)
        .name("DEFAULT_ORDER").u16(4).u16(0x0082).u32(1).u32(1)
        .name("PRIMARY_KEY").u16(4).u16(0x0082).u32(1).u32(1)
        .name("LCID").u16(4).u16(0x0001).u32(0);
    return p.b;
}

void MakeOrders(Table& t) {
    t.SetPrimaryKey(true);
    t.SetLcid(0);
    t.CreateDataSet({{"NZakaza", FieldType::Float, 0}, {"Firma", FieldType::String, 25}, {"Dta", FieldType::Date, 0}});
}

// Cuts off the header by the length stored low byte first at offset 22, leaving the status byte,
// null flags and values of the records.
std::vector<uint8_t> Records(const std::vector<uint8_t>& packet) {
    const size_t hl = packet[22] | (packet[23] << 8);
    return std::vector<uint8_t>(packet.begin() + static_cast<std::ptrdiff_t>(hl), packet.end());
}

// ---- the layout ------------------------------------------------------------------

TEST(TableFileLayout, TheEmptyOrderHeaderPacketIs161Bytes) {
    Table t;
    MakeOrders(t);
    const auto packet = t.SaveToPacket();
    EXPECT_EQ(packet.size(), 161u);
    EXPECT_EQ(packet, EmptyOrdersPacket());
}

// A record starts with a zero status byte, followed by two flag bits per field with the first
// field in the lowest bits. Four nulls of flag 1 fill a byte as 01 01 01 01, which is 55, and the
// remaining three give 15.
TEST(TableFileLayout, AnAllNullRecordOfSevenFieldsIs005515) {
    Table t;
    std::vector<FieldDef> defs;
    for (int i = 0; i < 7; ++i) defs.push_back({"F" + std::to_string(i), FieldType::Float, 0});
    t.SetLcid(1033);
    t.CreateDataSet(defs);
    t.Append();
    t.Post();
    EXPECT_EQ(Records(t.SaveToPacket()), (std::vector<uint8_t>{0x00, 0x55, 0x15}));
}

TEST(TableFileLayout, ValuesAreWrittenByteForByte) {
    // Expected bytes are the status, one flag byte, then the value. An empty string still writes
    // its length byte 0 and stays distinct from null, which writes no value at all. Dates are day
    // counts with 01.01.0001 as day 1, so 693594 is 0A955A, stored as 5A 95 0A 00. A character the
    // code page lacks becomes a single question mark.
    const struct { const char* what; FieldDef def; V value; std::vector<uint8_t> bytes; } cases[] = {
        {"string 1,4", {"S", FieldType::String, 4}, std::string("1,4"), {0x00, 0x00, 0x03, 0x31, 0x2C, 0x34}},
        {"Cyrillic string", {"S", FieldType::String, 10}, std::string("Лист"), {0x00, 0x00, 0x04, 0xCB, 0xE8, 0xF1, 0xF2}},
        {"unrepresentable", {"S", FieldType::String, 10}, std::string("日x"), {0x00, 0x00, 0x02, '?', 'x'}},
        {"empty string", {"S", FieldType::String, 10}, std::string(""), {0x00, 0x00, 0x00}},
        {"date 30.12.1899", {"D", FieldType::Date, 0}, 693594.0, {0x00, 0x00, 0x5A, 0x95, 0x0A, 0x00}},
        {"date 01.01.0001", {"D", FieldType::Date, 0}, 1.0, {0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
        {"float 1", {"F", FieldType::Float, 0}, 1.0, {0x00, 0x00, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"money 0,5", {"M", FieldType::Money, 0}, 0.5, {0x00, 0x00, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        {"null", {"F", FieldType::Float, 0}, kNull, {0x00, 0x01}},
    };
    for (const auto& c : cases) {
        Table t;
        t.CreateDataSet({c.def});
        AppendRow(t, {c.value});
        EXPECT_EQ(Records(t.SaveToPacket()), c.bytes) << c.what;
    }
}

TEST(TableFileLayout, DescriptorsOfMoneyAndUnkeyedTables) {
    Table t;
    t.SetLcid(1033);
    t.CreateDataSet({{"Cena", FieldType::Money, 0}});
    // The header length is 24 fixed bytes, 33 for the Cena descriptor with its subtype and 15 for
    // the property count and LCID. Without a primary key, LCID is the only table property.
    Bytes p = Header(1, 0, 24 + 33 + 15);
    // Money has the same size and type code as a float, and the SUBTYPE property is what tells
    // them apart. Its text includes the closing zero byte, so the view needs the explicit length
    // 6; otherwise it would stop at 5.
    p.name("Cena").u16(8).u16(0x0004).u16(0).u16(1)
        .name("SUBTYPE").u16(2).u16(0x0049).u16(6).raw(std::string_view("Money\0", 6));
    p.u16(1).name("LCID").u16(4).u16(0x0001).u32(1033);
    EXPECT_EQ(t.SaveToPacket(), p.b);
}

// Materials row 4 and operations row 3 of the built-in rows.
TEST(TableFileLayout, NullFlagBytesOfTheBuiltInRows) {
    Table materials;
    materials.CreateDataSet({{"KodMat", FieldType::Float, 0}, {"MatName", FieldType::String, 30},
                             {"EdIzm", FieldType::String, 10}, {"UdVes", FieldType::String, 4}});
    AppendRow(materials, {4.0, std::string("Герметик"), std::string("г"), kNull});
    Bytes rec;
    // The fourth field's flag sits in the top two bits, so a null UdVes gives 40. The texts are
    // spelled out in Windows-1251, one byte per letter.
    rec.hex({0x00, 0x40}).f64(4).name("\xC3\xE5\xF0\xEC\xE5\xF2\xE8\xEA").name("\xE3");
    EXPECT_EQ(Records(materials.SaveToPacket()), rec.b);

    // Operations: flag value 2 on the third and fourth fields, read and kept.
    Bytes p = Header(4, 1, 0);
    p.name("KeyOp").u16(8).u16(4).u16(0).u16(0);
    p.name("Name").u16(1).u16(0x49).u16(0).u16(1).name("WIDTH").u16(2).u16(2).u16(20);
    p.name("Opesanie").u16(1).u16(0x49).u16(0).u16(1).name("WIDTH").u16(2).u16(2).u16(35);
    p.name("Izm").u16(1).u16(0x49).u16(0).u16(1).name("WIDTH").u16(2).u16(2).u16(1);
    p.u16(1).name("LCID").u16(4).u16(1).u32(1033);
    // The header length is known only once the descriptors are in place, so it is written over the
    // placeholder 0 here. This has to happen before the record is appended, or the record would be
    // counted as header.
    const size_t hl = p.b.size();
    p.b[22] = static_cast<uint8_t>(hl);
    p.b[23] = static_cast<uint8_t>(hl >> 8);
    // A0 is 10 10 00 00 in bits: flag 2 on the third and fourth fields, no flag on the first two.
    // Only KeyOp and Name therefore have value bytes.
    p.hex({0x00, 0xA0}).f64(3).name("\xD1\xEB\xE5\xF1\xE0\xF0\xED\xE0\xFF");
    Table ops;
    ops.LoadFromPacket(p.b.data(), p.b.size(), "operacion.cds");
    EXPECT_EQ(ops.FieldByName("Name").AsString(), "Слесарная");
    EXPECT_EQ(ops.CellAt(0, 2).nullFlag, 2);
    EXPECT_EQ(ops.CellAt(0, 3).nullFlag, 2);
    EXPECT_TRUE(ops.FieldByName("Izm").IsNull());
    EXPECT_EQ(ops.FieldByName("Opesanie").AsString(), "");
    EXPECT_EQ(ops.Lcid(), 1033);
    EXPECT_FALSE(ops.HasPrimaryKey());
    // Flag 2 reads as null just as flag 1 does, but it must survive a load and save, or untouched
    // rows would change on disk.
    EXPECT_EQ(ops.SaveToPacket(), p.b) << "written back as read";
    // A value written and cleared again becomes flag 1.
    ops.Edit();
    ops.FieldByName("Izm").SetAsString("s");
    ops.FieldByName("Izm").Clear();
    ops.Post();
    // Byte 1 is the flag byte after the status. 60 is 01 10 00 00: the cleared Izm now has flag 1,
    // while the untouched Opesanie keeps its 2.
    EXPECT_EQ(Records(ops.SaveToPacket())[1], 0x60);
}

// ---- round trips ------------------------------------------------------------------

void MakeEverything(Table& t) {
    t.SetPrimaryKey(true);
    t.SetLcid(1033);
    t.CreateDataSet({{"Key", FieldType::Float, 0},
                     {"Name", FieldType::String, 20},
                     {"Price", FieldType::Money, 0},
                     {"When", FieldType::Date, 0},
                     {"Code", FieldType::String, 1},
                     {"Val", FieldType::Float, 0}});
    // The keys are appended as 3, 1, 2, 4 so that key order differs from entry order. The values
    // are ones a careless conversion would alter: 0.1 + 0.2, negative zero, very large and very
    // small numbers, the first and last dates, and a Cyrillic letter in a field of width 1.
    AppendRow(t, {3.0, std::string("Воздуховод спиральный"), 836.7714, double(store::DayNumber(2024, 1, 31)), std::string("L"), 0.1 + 0.2});
    AppendRow(t, {1.0, std::string("Ёлка «ёж» №1 €"), 1e-7, 1.0, kNull, -1e300});
    AppendRow(t, {2.0, kNull, kNull, kNull, std::string("s"), kNull});
    AppendRow(t, {4.0, std::string(""), -0.0, double(store::DayNumber(9999, 12, 31)), std::string("Ж"), 123456789.123});
}

bool SameCell(const store::Cell& a, const store::Cell& b, FieldType type) {
    // Compared before the null check, so two nulls with different flags count as different cells.
    if (a.nullFlag != b.nullFlag) return false;
    if (a.isNull()) return true;
    switch (type) {
    case FieldType::Float:
    // Compares the bits, because == would accept 0.0 in place of -0.0.
    case FieldType::Money: return std::memcmp(&a.num, &b.num, sizeof a.num) == 0;
    case FieldType::Date: return a.day == b.day;
    case FieldType::String: return a.str == b.str;
    }
    return false;
}

TEST(TableFileRoundTrip, WriteThenReadGivesTheSameTable) {
    TempDir dir;
    Table a;
    MakeEverything(a);
    EXPECT_EQ(Column(a, "Key"), (std::vector<double>{1, 2, 3, 4})) << "default order by the key";
    a.SaveToFile(dir.File("all.cds"));
    Table b;
    b.LoadFromFile(dir.File("all.cds"));
    ASSERT_EQ(b.Fields().size(), a.Fields().size());
    for (size_t f = 0; f < a.Fields().size(); ++f) {
        EXPECT_EQ(b.Fields()[f].name, a.Fields()[f].name);
        EXPECT_EQ(b.Fields()[f].type, a.Fields()[f].type);
        EXPECT_EQ(b.Fields()[f].width, a.Fields()[f].width);
    }
    EXPECT_TRUE(b.HasPrimaryKey());
    EXPECT_EQ(b.Lcid(), 1033);
    ASSERT_EQ(b.RecordCount(), a.RecordCount());
    for (int r = 0; r < a.RecordCount(); ++r)
        for (size_t f = 0; f < a.Fields().size(); ++f)
            EXPECT_TRUE(SameCell(a.CellAt(r, static_cast<int>(f)), b.CellAt(r, static_cast<int>(f)), a.Fields()[f].type))
                << "row " << r << " field " << f;
    EXPECT_EQ(b.SaveToPacket(), a.SaveToPacket());
    EXPECT_EQ(ReadBytes(dir.File("all.cds")), a.SaveToPacket());
}

TEST(TableFileRoundTrip, SavingIgnoresFilterAndMasterLinkAndKeepsTheFullOrder) {
    // The master stands on key 2 while the filter asks for key 3. No row meets both, so the count
    // of 0 below shows that the two restrictions are in force at the moment of saving.
    Table master;
    Fill(master, {{"Key", FieldType::Float, 0}}, {{2.0}});
    Table t;
    MakeEverything(t);
    t.SetIndexFieldNames("Code");
    t.SetFilter("Key=3");
    t.SetFiltered(true);
    t.SetMaster(&master, "Key");
    EXPECT_EQ(t.RecordCount(), 0);
    const auto packet = t.SaveToPacket();
    Table back;
    back.LoadFromPacket(packet.data(), packet.size(), "p");
    EXPECT_EQ(Column(back, "Key"), (std::vector<double>{1, 2, 3, 4})) << "default order when loaded";
    // Dropping the key removes the default order and reveals the order of the records in the file.
    // By Code that is null (1), L (3), s (2), Ж (4).
    back.SetPrimaryKey(false);
    EXPECT_EQ(Column(back, "Key"), (std::vector<double>{1, 3, 2, 4})) << "stored in Code order, nulls first";
}

// ---- damaged files -------------------------------------------------------------------

std::vector<uint8_t> SmallPacket() {
    // A small table with the parts the damage cases need: a key, a string with a width, a date,
    // and a null in the second record.
    Table t;
    t.SetPrimaryKey(true);
    t.CreateDataSet({{"Num", FieldType::Float, 0}, {"Txt", FieldType::String, 5}, {"Day", FieldType::Date, 0}});
    AppendRow(t, {1.0, std::string("abc"), 700000.0});
    AppendRow(t, {2.0, kNull, 700001.0});
    return t.SaveToPacket();
}

// Gives the offset of the first letter of a name, one past its length byte. A text that is not
// found gives the packet's size, which is no valid offset to patch.
size_t Find(const std::vector<uint8_t>& p, std::string_view what) {
    auto it = std::search(p.begin(), p.end(), what.begin(), what.end());
    return static_cast<size_t>(it - p.begin());
}

void Put16(std::vector<uint8_t>& p, size_t at, unsigned v) {
    p[at] = static_cast<uint8_t>(v);
    p[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& p, size_t at, uint32_t v) {
    Put16(p, at, v & 0xFFFF);
    Put16(p, at + 2, v >> 16);
}

// Returns the message for the caller to judge, and checks that a refused packet leaves the table
// closed and not half loaded.
std::string LoadError(const std::vector<uint8_t>& packet) {
    Table t;
    const std::string msg = ErrorOf([&] { t.LoadFromPacket(packet.data(), packet.size(), "damaged.cds"); });
    EXPECT_FALSE(t.Active());
    return msg;
}

TEST(DamagedTableFile, EveryTruncationFailsCleanly) {
    const auto good = SmallPacket();
    {
        // The whole packet has to load first; otherwise the failures below would say nothing about
        // the cuts.
        Table t;
        t.LoadFromPacket(good.data(), good.size(), "good");
        EXPECT_EQ(t.RecordCount(), 2);
    }
    for (size_t len = 0; len < good.size(); ++len) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(len));
        const std::string msg = LoadError(cut);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(msg.rfind("Cannot open file \"damaged.cds\". The table file is damaged: ", 0), 0u) << len << ": " << msg;
    }
}

TEST(DamagedTableFile, CorruptionsAreNamed) {
    const auto good = SmallPacket();
    const size_t hl = good[22] | (good[23] << 8);
    // Offsets are taken from the intact packet. From the name Txt, the length byte is at -1, the
    // size at +3 and the type at +5. After WIDTH the value is at +9. After the 13 letters of
    // DEFAULT_ORDER, the element count is at +4 and the first field number at +8.
    const size_t txt = Find(good, "Txt");
    const size_t width = Find(good, "WIDTH");
    const size_t order = Find(good, "DEFAULT_ORDER");
    // Counts are tried both absurd and merely wrong: 3 records where 2 exist is only noticed while
    // reading the third. The property array of 40000000 hex elements, at 4 bytes apiece, comes to
    // exactly 2^32, a size that wraps to 0 in 32 bits. In the first record the flags are at hl +
    // 1, the number at hl + 2 and the text's length byte at hl + 10.
    const struct { const char* what; std::function<void(std::vector<uint8_t>&)> patch; const char* fault; } cases[] = {
        {"signature", [](auto& p) { p[0] = 0x97; }, "wrong signature"},
        {"no fields", [](auto& p) { Put16(p, 12, 0); }, "has no fields"},
        {"huge field count", [](auto& p) { Put16(p, 12, 0xFFFF); }, "field count 65535 does not fit"},
        {"huge record count", [](auto& p) { Put32(p, 14, 0xFFFFFFFF); }, "record count 4294967295 does not fit"},
        {"one record too many", [](auto& p) { Put32(p, 14, 3); }, "ends inside record 3"},
        {"short header length", [](auto& p) { Put16(p, 22, 10); }, "header length 10 is below 24"},
        {"long header length", [](auto& p) { Put16(p, 22, 0xFFFF); }, "ends inside the header"},
        {"header length off by one", [&](auto& p) { Put16(p, 22, static_cast<unsigned>(hl + 1)); }, "does not match the field descriptors"},
        {"unknown type", [&](auto& p) { Put16(p, txt + 5, 0x0099); }, "unsupported type 0x0099"},
        {"string of size 2", [&](auto& p) { Put16(p, txt + 3, 2); }, "unsupported type 0x0049 of size 2"},
        {"width 0", [&](auto& p) { Put16(p, width + 9, 0); }, "has the width 0"},
        {"width 300", [&](auto& p) { Put16(p, width + 9, 300); }, "has the width 300"},
        {"width renamed", [&](auto& p) { p[width] = 'X'; }, "has no width"},
        {"name past the end", [&](auto& p) { p[txt - 1] = 0xFF; }, "ends inside"},
        {"duplicate name", [&](auto& p) { p[txt] = 'N'; p[txt + 1] = 'u'; p[txt + 2] = 'm'; }, "occurs twice"},
        {"order names field 9", [&](auto& p) { Put32(p, order + 13 + 8, 9); }, "DEFAULT_ORDER names field 9 of 3"},
        {"huge property array", [&](auto& p) { Put32(p, order + 13 + 4, 0x40000000); }, "does not fit the file"},
        {"status byte", [&](auto& p) { p[hl] = 4; }, "record 1 has the status 4"},
        {"null flag 3", [&](auto& p) { p[hl + 1] = 0x03; }, "null flag 3"},
        {"text wider than the field", [&](auto& p) { p[hl + 2 + 8] = 6; }, "text of 6 characters"},
        {"text past the end", [&](auto& p) { p[hl + 2 + 8] = 5; p.resize(hl + 2 + 8 + 3); }, "ends inside record 1"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case, so that one patch cannot hide or cause the fault of the next.
        auto p = good;
        c.patch(p);
        const std::string msg = LoadError(p);
        EXPECT_EQ(msg.rfind("Cannot open file \"damaged.cds\". The table file is damaged: ", 0), 0u) << c.what << ": " << msg;
        EXPECT_NE(msg.find(c.fault), std::string::npos) << c.what << ": " << msg;
    }
}

TEST(DamagedTableFile, HugeCountsInATinyFileAllocateNothing) {
    // The counts are the largest their fields can hold, in a packet of a few dozen bytes. The
    // message must be the one about the count not fitting, which means it was held against the
    // size of the file.
    Bytes p = Header(0xFFFF, 0xFFFFFFFF, 24);
    p.name("A").u16(8).u16(4).u16(0).u16(0);
    EXPECT_NE(LoadError(p.b).find("field count 65535 does not fit"), std::string::npos);
    // This header is consistent, 24 bytes plus a descriptor of 10 and a property count of 2, so
    // the check gets past the fields and reaches the record count.
    Bytes q = Header(1, 0xFFFFFFFF, 24 + 10 + 2);
    q.name("A").u16(8).u16(4).u16(0).u16(0).u16(0).hex({0, 0, 0});
    EXPECT_NE(LoadError(q.b).find("record count 4294967295 does not fit"), std::string::npos);
}

TEST(DamagedTableFile, FilesThatCannotBeOpened) {
    TempDir dir;
    Table t;
    EXPECT_EQ(ErrorOf([&] { t.LoadFromFile(dir.File("zakaz.cds")); }),
              "Cannot open file \"" + dir.File("zakaz.cds") + "\". No such file or directory");
    EXPECT_EQ(ErrorOf([&] { t.LoadFromFile(dir.Path().string()); }),
              "Cannot open file \"" + dir.Path().string() + "\". Is a directory");
    // Five bytes are fewer than a header, yet the message must be about the signature, which tells
    // the user more than a complaint about length.
    WriteBytes(dir.File("text.cds"), {'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(ErrorOf([&] { t.LoadFromFile(dir.File("text.cds")); }),
              "Cannot open file \"" + dir.File("text.cds") + "\". The table file is damaged: wrong signature, this is not a table file.");
    EXPECT_FALSE(t.Active());
}

// ---- atomic save ---------------------------------------------------------------------

struct SaveFixture {
    TempDir dir;
    // Initialised from dir, so it has to stay declared after it.
    std::string path = dir.File("zakaz.cds");
    std::vector<uint8_t> old;
    Table t;
    SaveFixture() {
        Table first;
        MakeOrders(first);
        AppendRow(first, {1.0, std::string("ООО Вентиляция"), 738000.0});
        first.SaveToFile(path);
        old = ReadBytes(path);
        t.LoadFromFile(path);
        // The file keeps its single row while the table in memory grows to 199, so old and new
        // content cannot be confused.
        for (int i = 2; i < 200; ++i) AppendRow(t, {double(i), std::string("Заказчик ") + std::to_string(i), 738000.0});
    }
};

TEST(AtomicSave, ASuccessfulSaveReplacesTheFileAndKeepsItsMode) {
    SaveFixture s;
    ::chmod(s.path.c_str(), 0640);
    s.t.SaveToFile(s.path);
    EXPECT_EQ(ReadBytes(s.path), s.t.SaveToPacket());
    EXPECT_EQ(s.dir.Names(), std::vector<std::string>{"zakaz.cds"});
    struct stat st {};
    ASSERT_EQ(::stat(s.path.c_str(), &st), 0);
    // The new content arrives in another file that is renamed over the old one, so the permissions
    // have to be carried over explicitly. The mask drops the file type bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicSave, AFailureAtAnyStepKeepsTheOldFile) {
    using test_common::SaveStep;
    const struct { SaveStep step; int err; const char* reason; } cases[] = {
        {SaveStep::CreateTemp, EROFS, "Read-only file system"},
        {SaveStep::CreateTemp, EACCES, "Permission denied"},
        {SaveStep::Write, ENOSPC, "No space left on device"},
        {SaveStep::Sync, EIO, "Input/output error"},
        {SaveStep::Rename, EXDEV, "Invalid cross-device link"},
    };
    for (const auto& c : cases) {
        SaveFixture s;
        test_common::FailingWriter writer(c.step, c.err);
        // Whichever step fails, the user sees the name of the target file and the system's reason,
        // with no mention of a temporary file.
        EXPECT_EQ(ErrorOf([&] { s.t.SaveToFile(s.path, writer); }), "Cannot create file \"" + s.path + "\". " + c.reason);
        // Confirms that the planned step was reached and refused, so the error did not come from
        // somewhere else.
        EXPECT_TRUE(writer.Failed());
        EXPECT_EQ(ReadBytes(s.path), s.old);
        EXPECT_EQ(s.dir.Names(), std::vector<std::string>{"zakaz.cds"}) << "no temporary file is left";
        // The table is still usable and the next save goes through.
        s.t.SaveToFile(s.path);
        EXPECT_EQ(ReadBytes(s.path), s.t.SaveToPacket());
    }
}

TEST(AtomicSave, AWriteCutShortByTheFileSizeLimitKeepsTheOldFile) {
    SaveFixture s;
    // The limit of 2048 bytes must lie between the two sizes: the old file fits under it and the
    // new content does not.
    ASSERT_LT(s.old.size(), 2048u);
    ASSERT_GT(s.t.SaveToPacket().size(), 4096u);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write fails with an error code
    // that the save can report.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because an ordinary process could not raise a lowered hard
    // limit again. Both limit and handler are restored before the checks, so the test's own output
    // is not cut.
    small.rlim_cur = 2048;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string msg = ErrorOf([&] { s.t.SaveToFile(s.path); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(msg, "Cannot create file \"" + s.path + "\". File too large");
    EXPECT_EQ(ReadBytes(s.path), s.old);
    EXPECT_EQ(s.dir.Names(), std::vector<std::string>{"zakaz.cds"});
}

TEST(AtomicSave, AReadOnlyFolderKeepsTheOldFile) {
    SaveFixture s;
    // The superuser writes into read-only folders; for it the writer refuses
    // the way the system refuses anyone else.
    test_common::FailingWriter writer(test_common::SaveStep::CreateTemp, EACCES);
    store::FileWriter& used = ::geteuid() == 0 ? writer : store::SystemFileWriter();
    // Mode 0555 stops new files from being created in the folder, which is where the save begins.
    // Write permission is given back before the checks, since files cannot be deleted from the
    // folder without it.
    if (::geteuid() != 0) ::chmod(s.dir.Path().c_str(), 0555);
    EXPECT_EQ(ErrorOf([&] { s.t.SaveToFile(s.path, used); }), "Cannot create file \"" + s.path + "\". Permission denied");
    ::chmod(s.dir.Path().c_str(), 0755);
    EXPECT_EQ(ReadBytes(s.path), s.old);
    EXPECT_EQ(s.dir.Names(), std::vector<std::string>{"zakaz.cds"});
}

TEST(AtomicSave, AMissingFolderIsAnError) {
    Table t;
    MakeOrders(t);
    EXPECT_EQ(ErrorOf([&] { t.SaveToFile("/nonexistent-ozmira/zakaz.cds"); }),
              "Cannot create file \"/nonexistent-ozmira/zakaz.cds\". No such file or directory");
    // The folder exists here, which leaves the file name with its XML extension as the ground for
    // refusal.
    EXPECT_THROW(t.SaveToFile("/tmp/zakaz.XML"), Error);
}

} // namespace
