// The built-in packets byte by byte: length prefix, header, descriptor sizes,
// record layout and null flags.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "expected.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint16_t U16(const Bytes& b, size_t at) { return uint16_t(b.at(at) | (b.at(at + 1) << 8)); }
uint32_t U32(const Bytes& b, size_t at) {
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
           uint32_t(b.at(at + 3)) << 24;
}

// The packet of table n without its length prefix.
Bytes Packet(int number) {
    Bytes b = store::BuiltInPacket(number);
    return Bytes(b.begin() + 4, b.end());
}

const expected::Table& ExpectedOf(int number) {
    for (const auto& e : expected::Tables())
        if (e.number == number) return e;
    throw std::runtime_error("no expected table");
}

// Bytes a field descriptor takes: name, size, type, attributes, property
// count, and its properties (WIDTH 12, SUBTYPE 20, PROVFLAGS 18 bytes).
size_t DescriptorSize(const expected::Field& f, bool keyField) {
    size_t n = 1 + std::strlen(f.name) + 8;
    if (f.type == store::FieldType::String) n += 1 + 5 + 4 + 2;
    if (f.type == store::FieldType::Money) n += 1 + 7 + 4 + 2 + 6;
    if (keyField) n += 1 + 9 + 4 + 4;
    return n;
}

size_t HeaderLength(const expected::Table& e) {
    size_t n = 24;
    for (size_t i = 0; i < e.fields.size(); ++i) n += DescriptorSize(e.fields[i], e.storedKey && i == 0);
    n += 2;                                        // property count
    if (e.storedKey) n += (1 + 13 + 4 + 8) + (1 + 11 + 4 + 8); // DEFAULT_ORDER, PRIMARY_KEY
    n += 1 + 4 + 4 + 4;                            // LCID
    return n;
}

// Offsets of the records of a packet, found by walking the values.
std::vector<size_t> RecordOffsets(const Bytes& p, const expected::Table& e) {
    std::vector<size_t> offsets;
    size_t at = U16(p, 22);
    const size_t flagBytes = (2 * e.fields.size() + 7) / 8;
    for (uint32_t r = 0; r < U32(p, 14); ++r) {
        offsets.push_back(at);
        const size_t flags = at + 1;
        at = flags + flagBytes;
        for (size_t i = 0; i < e.fields.size(); ++i) {
            const int flag = (p.at(flags + i / 4) >> (2 * (i % 4))) & 3;
            if (flag != 0) continue;
            switch (e.fields[i].type) {
            case store::FieldType::Float:
            case store::FieldType::Money: at += 8; break;
            case store::FieldType::Date: at += 4; break;
            case store::FieldType::String: at += 1 + p.at(at); break;
            }
        }
    }
    offsets.push_back(at); // the end of the last record
    return offsets;
}

class BuiltInPacket : public ::testing::TestWithParam<expected::Table> {};

TEST_P(BuiltInPacket, HasLengthPrefixHeaderAndExactRecordLayout) {
    const auto& e = GetParam();
    const Bytes whole = store::BuiltInPacket(e.number);
    ASSERT_GE(whole.size(), 4u + 24u);
    EXPECT_EQ(U32(whole, 0), whole.size() - 4);

    const Bytes p(whole.begin() + 4, whole.end());
    const Bytes signature = {0x96, 0x19, 0xE0, 0xBD};
    EXPECT_EQ(Bytes(p.begin(), p.begin() + 4), signature);
    EXPECT_EQ(U32(p, 4), 1u);
    EXPECT_EQ(U32(p, 8), 24u);
    EXPECT_EQ(U16(p, 12), e.fields.size());
    EXPECT_EQ(U32(p, 14), e.rows.size());
    EXPECT_EQ(U32(p, 18), 3u);
    EXPECT_EQ(U16(p, 22), HeaderLength(e));

    // The records fill the packet exactly, each with status 0, and the null
    // flags mark exactly the listed nulls.
    const std::vector<size_t> offsets = RecordOffsets(p, e);
    EXPECT_EQ(offsets.back(), p.size());
    for (size_t r = 0; r < e.rows.size(); ++r) {
        EXPECT_EQ(p.at(offsets[r]), 0) << "status of row " << r;
        for (size_t i = 0; i < e.fields.size(); ++i) {
            const int flag = (p.at(offsets[r] + 1 + i / 4) >> (2 * (i % 4))) & 3;
            EXPECT_EQ(flag != 0, e.rows[r][i] == nullptr) << "row " << r << " field " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTables, BuiltInPacket, ::testing::ValuesIn(expected::Tables()),
                         [](const auto& info) { return std::string(info.param.component); });

TEST(BuiltInPacketBytes, EmptyOrderHeaderPacketIs161Bytes) {
    const Bytes p = Packet(2);
    EXPECT_EQ(p.size(), 161u);
    EXPECT_EQ(U16(p, 22), 161u);
}

TEST(BuiltInPacketBytes, AllNullConsumptionRecordIsStatusAndTwoFlagBytes) {
    const Bytes p = Packet(5);
    const size_t at = U16(p, 22);
    EXPECT_EQ(Bytes(p.begin() + at, p.end()), (Bytes{0x00, 0x55, 0x15}));
}

TEST(BuiltInPacketBytes, NullFlagBytesOfMaterialFourAndOperationThree) {
    struct Case { int table; size_t row; uint8_t flagByte; const char* what; };
    const Case cases[] = {
        {3, 3, 0x40, "Герметик: only UdVes null, flag 1"},
        {15, 2, 0xA0, "Слесарная: Opesanie and Izm null, flag 2"},
        {3, 0, 0x00, "Лист: every value present"},
        {15, 0, 0x00, "Заготовительная: every value present"},
        {7, 0, 0x00, "rule 1: Formula (field 7) is in the second flag byte"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Bytes p = Packet(k.table);
        const auto offsets = RecordOffsets(p, ExpectedOf(k.table));
        EXPECT_EQ(p.at(offsets[k.row] + 1), k.flagByte);
    }
    // The rules' seventh field sits in bits 4-5 of the second flag byte.
    const Bytes rules = Packet(7);
    EXPECT_EQ(rules.at(RecordOffsets(rules, ExpectedOf(7))[0] + 2), 0x10);
}

TEST(BuiltInPacketBytes, NullFieldsTakeNoBytes) {
    // Operation 3: status, flag byte, KeyOp (8), "Слесарная" (1 + 9).
    const Bytes ops = Packet(15);
    const auto o = RecordOffsets(ops, ExpectedOf(15));
    EXPECT_EQ(o[3] - o[2], 1u + 1u + 8u + 10u);
    // Material 4: status, flag byte, KodMat (8), "Герметик" (1 + 8), "г" (1 + 1).
    const Bytes mats = Packet(3);
    const auto m = RecordOffsets(mats, ExpectedOf(3));
    EXPECT_EQ(m[4] - m[3], 1u + 1u + 8u + 9u + 2u);
}

TEST(BuiltInPacketBytes, StringsAreLengthPrefixedWindows1251) {
    struct Case { int table; size_t row; size_t skip; Bytes bytes; };
    const Case cases[] = {
        // grade 4: after status, two flag bytes and KodProf comes Profile "1,2"
        {4, 3, 1 + 2 + 8, {0x03, 0x31, 0x2C, 0x32}},
        {4, 0, 1 + 2 + 8, {0x04, 0x30, 0x2C, 0x35, 0x35}},
        // material 1: "Лист" in Windows-1251
        {3, 0, 1 + 1 + 8, {0x04, 0xCB, 0xE8, 0xF1, 0xF2}},
        // operation 2: Izm "L" is the last value of the row
        {15, 1, 1 + 1 + 8 + 1 + 5 + 1 + 24, {0x01, 0x4C}},
    };
    for (const Case& k : cases) {
        const Bytes p = Packet(k.table);
        const size_t at = RecordOffsets(p, ExpectedOf(k.table))[k.row] + k.skip;
        EXPECT_EQ(Bytes(p.begin() + at, p.begin() + at + k.bytes.size()), k.bytes)
            << "table " << k.table << " row " << k.row;
    }
}

TEST(BuiltInPacketBytes, NumbersAreLittleEndianDoubles) {
    // Time norm 1: KeyTime 1, KeyOp 1, MinR 0, MaxR 0,5, 0,0034, 0,0038.
    const Bytes p = Packet(16);
    const size_t at = RecordOffsets(p, ExpectedOf(16))[0] + 1 + 2;
    const double want[] = {1, 1, 0, 0.5, 0.0034, 0.0038};
    for (size_t i = 0; i < 6; ++i) {
        double v;
        std::memcpy(&v, p.data() + at + 8 * i, 8);
        EXPECT_EQ(v, want[i]) << "field " << i;
    }
    // The grade price is a money value stored as a double as well.
    const Bytes g = Packet(4);
    const size_t cena = RecordOffsets(g, ExpectedOf(4))[1] + 1 + 2 + 8 + (1 + 3) + (1 + 1);
    double price;
    std::memcpy(&price, g.data() + cena, 8);
    EXPECT_EQ(price, 600.0);
}

TEST(BuiltInPacketBytes, UnknownTableNumberIsAnError) {
    for (int n : {0, 6, 13, 17})
        EXPECT_THROW(store::BuiltInPacket(n), store::Error) << n;
}

} // namespace
