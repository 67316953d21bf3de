// Reading a table back from CSV, row after row: a table of any length comes
// out as the packet of all its rows, whatever batches it is built in, and the
// faults are reported in the order they always were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/cdsfile.h"
#include "store/csvimport.h"
#include "store/numtext.h"

namespace {

// A CSV of `lines` order lines and the rows it stands for.
struct OrderLines {
    std::string csv = "NZap;Nzakaza;KodIzd;IzdName;EdIzm;CenaMat1Ed;CenaWork1ed;Stoimost;KolEd\n";
    std::vector<store::Row> rows;
};

store::Cell Num(double v) {
    store::Cell c;
    c.nullFlag = 0;
    c.num = v;
    return c;
}

OrderLines MakeOrderLines(int lines) {
    OrderLines o;
    for (int i = 0; i < lines; ++i) {
        const std::string name = i % 5 == 0 ? "Отвод; \"угол\" 90" : "Воздуховод d=" + std::to_string(100 + i % 9);
        store::Cell text;
        text.nullFlag = 0;
        text.str = name;
        store::Cell none; // an empty field: no value
        o.rows.push_back({Num(i + 1), Num(i / 20 + 1), Num(i % 49), text, none, Num(100.25 + i % 7),
                          Num(40.5), Num(140.75 + i % 7), Num(1 + i % 3)});
        std::string quoted = name;
        if (name.find(';') != std::string::npos) {
            quoted = "\"";
            for (char ch : name) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            quoted += "\"";
        }
        o.csv += std::to_string(i + 1) + ";" + std::to_string(i / 20 + 1) + ";" + std::to_string(i % 49) + ";" +
                 quoted + ";;" + store::FloatToStr(100.25 + i % 7) + ";40,5;" + store::FloatToStr(140.75 + i % 7) +
                 ";" + std::to_string(1 + i % 3) + "\r\n";
    }
    return o;
}

std::vector<uint8_t> Expected(const std::vector<store::Row>& rows) {
    const std::vector<uint8_t> builtIn = store::BuiltInPacket(1);
    const store::Packet layout = store::ReadPacket(builtIn.data() + 4, builtIn.size() - 4);
    std::vector<const store::Row*> order;
    for (const store::Row& r : rows) order.push_back(&r);
    return store::WritePacket(layout.fields, layout.primaryKey, layout.lcid, order);
}

// Lengths around the batches the rows are built in, and one of several batches.
TEST(CsvImport, EveryRowOfATableOfAnyLengthInItsOrder) {
    for (int lines : {0, 1, 1023, 1024, 1025, 2048, 5000}) {
        const OrderLines o = MakeOrderLines(lines);
        const std::vector<uint8_t> packet = store::ImportCsv(o.csv, 1);
        EXPECT_EQ(packet, Expected(o.rows)) << lines << " lines";
        const store::Packet back = store::ReadPacket(packet.data(), packet.size());
        ASSERT_EQ(back.rows.size(), static_cast<size_t>(lines));
        if (lines > 0) {
            EXPECT_EQ(back.rows.back()[0].num, lines);
        }
    }
}

// A fault of the text's layout is reported before a fault of a value on an
// earlier line, and a header fault before a broken line, as when the whole
// text was read before any value.
TEST(CsvImport, LayoutFaultsComeFirstThenTheLinesInOrder) {
    const std::string head = "KodMat;MatName;EdIzm;UdVes\n";
    struct Case {
        std::string csv;
        std::string message;
    };
    const std::vector<Case> cases = {
        {head + "x;Лист;кв.м;7,85\n2;\"Шина;пог.м;7,85\n", "line 3: a quoted field is not closed"},
        {"KodMat;Name\n1;\"a\"b\n", "line 2: text after the closing quote of a field"},
        {head + "x;Лист;кв.м;7,85\n2;Шина\n", "line 2: field \"KodMat\": \"x\" is not a number"},
        {head + "1;Лист\nx;Шина;пог.м;7,85\n", "line 2: a broken line: 2 fields where the table has 4"},
        {"", "line 1: the line of field names is missing"},
    };
    for (const Case& c : cases) {
        try {
            store::ImportCsv(c.csv, 3);
            ADD_FAILURE() << "accepted: " << c.csv;
        } catch (const store::ImportError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.csv;
        }
    }
}

} // namespace
