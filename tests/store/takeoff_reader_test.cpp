// The takeoff reader: the layouts it accepts, and every fault named by its
// line and column, with the faulty rows kept out and the good ones read.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "store/takeoff.h"
#include "tests/common/temp_dir.h"

namespace {

using store::ReadTakeoff;
using store::Takeoff;

// The semicolon separates the cells, which leaves the comma free as the decimal mark. Values are
// kept as text, so 0,7 stays "0,7" and is not turned into a number.
TEST(TakeoffReader, ReadsSemicolonsWithADecimalComma) {
    const Takeoff t = ReadTakeoff(
        "node;d;d2;L;angle;t;knt;qty;flanges;note\n"
        "16;200;;;45;0,7;;3;;отвод у окна\n"
        "Переход пр;400;300;;;;1,25;1,5;yes;\"с ; в заметке, и \"\"кавычки\"\"\"\n");
    ASSERT_TRUE(t.Ok()) << store::IssuesText(t.issues);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].line, 2u);
    EXPECT_EQ(t.rows[0].node, 16);
    // Only filled size cells become pairs: d2 and L are empty in this row, so the pair for d is
    // the one that remains.
    EXPECT_EQ(t.rows[0].slotValues, (std::vector<std::pair<std::string, std::string>>{{"d", "200"}}));
    EXPECT_EQ(t.rows[0].angle, "45");
    EXPECT_EQ(t.rows[0].t, "0,7");
    EXPECT_EQ(t.rows[0].knt, "");
    EXPECT_EQ(t.rows[0].qty, "3");
    // An empty flanges cell gives no value, a third state next to yes and no.
    EXPECT_FALSE(t.rows[0].flanges.has_value());
    EXPECT_EQ(t.rows[0].note, "отвод у окна");
    EXPECT_EQ(t.rows[1].node, 46);
    EXPECT_EQ(t.rows[1].slotValues,
              (std::vector<std::pair<std::string, std::string>>{{"d", "400"}, {"d2", "300"}}));
    EXPECT_EQ(t.rows[1].knt, "1,25");
    EXPECT_EQ(t.rows[1].qty, "1,5");
    EXPECT_EQ(t.rows[1].flanges, std::optional<bool>(true));
    EXPECT_EQ(t.rows[1].note, "с ; в заметке, и \"кавычки\"");
}

// Header names match whatever their capitals and surrounding spaces, and the columns may come in
// another order. With commas between the cells a decimal point is accepted, but 2.5 is handed on
// as 2,5, so both layouts give the same notation.
TEST(TakeoffReader, ReadsCommasWithADecimalPointBomAndCrLf) {
    const Takeoff t = ReadTakeoff(
        "\xEF\xBB\xBFQTY, Node ,D,SmY,Flanges\r\n"
        "2.5,2,250,,no\r\n"
        "\r\n"
        "1,Круглые/Заглушка,315,,\r\n");
    ASSERT_TRUE(t.Ok()) << store::IssuesText(t.issues);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].qty, "2,5");
    EXPECT_EQ(t.rows[0].node, 2);
    EXPECT_EQ(t.rows[0].flanges, std::optional<bool>(false));
    EXPECT_EQ(t.rows[1].line, 4u); // the empty line counts
    EXPECT_EQ(t.rows[1].node, 10);
    EXPECT_EQ(t.rows[1].slotValues, (std::vector<std::pair<std::string, std::string>>{{"d", "315"}}));
}

TEST(TakeoffReader, NamesNodesByNumberTextOrGroup) {
    struct Case {
        const char* text;
        int node;
        const char* error; // part of the message when refused
    };
    // A name shared by several nodes is refused with their numbers instead of one being picked;
    // putting the group in front, as in Прямоугольные/Заглушка, settles it to 43. A group is
    // refused both by name and by number.
    const Case cases[] = {
        {"16", 16, nullptr},
        {"Отвод", 16, nullptr},
        {" Переход пр ", 46, nullptr},
        {"Прямоугольные/Заглушка", 43, nullptr},
        {"Заглушка", -1, "называет несколько узлов (10, 43)"},
        {"Врезка", -1, "называет несколько узлов (4, 5)"},
        {"Переход", -1, "группа, а не изделие"},
        {"35", -1, "группа, а не изделие"},
        {"49", -1, "нет узла с номером 49"},
        {"Колено", -1, "неизвестное изделие «Колено»"},
        {"без размеров: Отвод d200", -1, "выгружена без размеров"},
        {"", -1, "изделие не указано"},
    };
    for (const Case& c : cases) {
        const store::NodeLookup n = store::FindNode(c.text);
        EXPECT_EQ(n.node, c.node) << c.text;
        if (c.error) EXPECT_NE(n.error.find(c.error), std::string::npos) << c.text << ": " << n.error;
        else EXPECT_EQ(n.error, "") << c.text;
    }
}

struct BadRow {
    const char* name;
    std::string csv;        // a header and rows; the faulty one among good ones
    std::size_t line;
    const char* column;
    const char* message;    // part of the message
    std::size_t goodRows;   // rows still read
};

// GoogleTest finds this function by argument-dependent lookup, so a failing case is printed by its
// name and not as a dump of the struct's bytes.
void PrintTo(const BadRow& b, std::ostream* os) { *os << b.name; }

class TakeoffBadRows : public ::testing::TestWithParam<BadRow> {};

TEST_P(TakeoffBadRows, AreNamedByLineAndColumn) {
    const BadRow& b = GetParam();
    const Takeoff t = ReadTakeoff(b.csv);
    // Exactly one issue is allowed: a fault must not set off a second report for the same row or
    // header.
    ASSERT_EQ(t.issues.size(), 1u) << store::IssuesText(t.issues);
    EXPECT_EQ(t.issues[0].line, b.line);
    EXPECT_EQ(t.issues[0].column, b.column);
    EXPECT_NE(t.issues[0].message.find(b.message), std::string::npos) << t.issues[0].message;
    EXPECT_EQ(t.rows.size(), b.goodRows);
    for (const store::TakeoffRow& r : t.rows) EXPECT_NE(r.line, b.line);
    // The text of the whole list names the fault too.
    EXPECT_NE(store::IssuesText(t.issues).find(t.issues[0].Text()), std::string::npos);
}

const std::string kHead = "node;d;d2;qty;flanges;note\n";
const std::string kGood = "2;200;;1;;\n";

// goodRows shows how far a fault reaches. An unknown or repeated column leaves the rows readable,
// a missing node or qty column stops them, and an unclosed quote swallows the good row after it,
// so 1 of 2 remains. A seventh field has no header name and is reported by position as №7. In
// NotUtf8 the byte C3 opens a two-byte character that 28 cannot complete. The lambda makes name
// the test name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeoffBadRows,
    ::testing::Values(
        BadRow{"UnknownPart", kHead + kGood + "Колено;200;;1;;\n", 3, "node", "неизвестное изделие", 1},
        BadRow{"GroupNode", kHead + "Круглые;200;;1;;\n" + kGood, 2, "node", "группа", 1},
        BadRow{"AmbiguousName", kHead + kGood + "Дроссель-клапан;200;;1;;\n", 3, "node",
               "несколько узлов (9, 42)", 1},
        BadRow{"TextInANumberColumn", kHead + "2;двести;;1;;\n" + kGood, 2, "d", "не число: «двести»", 1},
        BadRow{"TwoDecimalSeparators", kHead + "2;200,5,5;;1;;\n", 2, "d", "не число", 0},
        BadRow{"MissingQuantity", kHead + kGood + "2;200;;;;\n", 3, "qty", "не указано количество", 1},
        BadRow{"QuantityZero", kHead + "2;200;;0,0;;\n" + kGood, 2, "qty", "больше нуля", 1},
        BadRow{"QuantityNegative", kHead + kGood + "2;200;;-3;;\n", 3, "qty", "больше нуля", 1},
        BadRow{"FlangesNotYesNo", kHead + "36;200;100;1;может;\n", 2, "flanges", "yes или no", 0},
        BadRow{"UnknownColumn", "node;d;colour;qty\n2;200;red;1\n", 1, "colour", "неизвестный столбец", 1},
        BadRow{"RepeatedColumn", "node;d;D;qty\n2;200;300;1\n", 1, "D", "повторяется", 1},
        BadRow{"NoQuantityColumn", "node;d\n2;200\n", 1, "qty", "нет обязательного столбца", 0},
        BadRow{"NoNodeColumn", "d;qty\n200;1\n", 1, "node", "нет обязательного столбца", 0},
        BadRow{"QuoteNotClosed", kHead + kGood + "2;200;;1;;\"незакрытая\n" + kGood, 3, "note",
               "не закрыта", 1},
        BadRow{"TextAfterClosingQuote", kHead + "2;\"200\"x;;1;;\n" + kGood, 2, "d", "после закрывающей", 1},
        BadRow{"QuoteInsideField", kHead + "2;20\"0;;1;;\n" + kGood, 2, "d", "кавычка внутри", 1},
        BadRow{"MegabyteCell", kHead + kGood + "2;200;;1;;" + std::string(1 << 20, 'x') + "\n" + kGood, 3,
               "note", "длиннее 1000 байт", 2},
        BadRow{"MoreFieldsThanColumns", kHead + "2;200;;1;;;лишнее\n", 2, "№7", "полей больше", 0},
        BadRow{"NotUtf8", kHead + "2;200;;1;;\xC3\x28\n" + kGood, 2, "note", "UTF-8", 1}),
    [](const ::testing::TestParamInfo<BadRow>& i) { return std::string(i.param.name); });

TEST(TakeoffReader, ListsEveryFaultOfEveryRow) {
    const Takeoff t = ReadTakeoff("node;d;qty;size\n"
                                  "Колено;x;0\n"
                                  "2;200;1\n"
                                  "Круглые;200;\n");
    std::vector<std::string> got;
    for (const store::TakeoffIssue& i : t.issues) got.push_back(i.Text());
    EXPECT_EQ(got, (std::vector<std::string>{
                       "строка 1, столбец size: неизвестный столбец",
                       "строка 2, столбец node: неизвестное изделие «Колено»",
                       "строка 2, столбец d: не число: «x»",
                       "строка 2, столбец qty: количество должно быть больше нуля: «0»",
                       "строка 4, столбец node: «Круглые» — группа, а не изделие",
                       "строка 4, столбец qty: не указано количество",
                   }));
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].line, 3u);
}

TEST(TakeoffReader, WritesWhatItReadsBack) {
    std::vector<store::TakeoffLine> lines(3);
    lines[0] = {"16", {{"d", "200"}, {"Nn", "70"}}, "45", "0,55", "1,2", "3", false, ""};
    lines[1] = {"36", {{"d", "500"}, {"d2", "300"}, {"L", "2500"}}, "", "0,7", "1,2", "4", true, "a;b \"c\""};
    lines[2] = {std::string(store::kNoSizesMark) + "Отвод d100", {}, "", "", "", "1", false, ""};
    const std::string text = store::WriteTakeoff(lines);
    EXPECT_EQ(text.substr(0, text.find('\n')), "node;d;d2;L;Nn;5;Nv;SmY;angle;t;knt;qty;flanges;note");
    const Takeoff t = ReadTakeoff(text);
    ASSERT_EQ(t.rows.size(), 2u);
    ASSERT_EQ(t.issues.size(), 1u);
    EXPECT_EQ(t.issues[0].line, 4u);
    EXPECT_EQ(t.issues[0].column, "node");
    // This equality needs the pairs above to be listed in header order, d before Nn, because they
    // come back in the order of the columns.
    EXPECT_EQ(t.rows[0].slotValues, lines[0].slotValues);
    EXPECT_EQ(t.rows[0].angle, "45");
    EXPECT_EQ(t.rows[1].slotValues, lines[1].slotValues);
    EXPECT_EQ(t.rows[1].flanges, std::optional<bool>(true));
    EXPECT_EQ(t.rows[1].note, "a;b \"c\"");
}

TEST(TakeoffReader, RefusesAnEmptyFile) {
    EXPECT_FALSE(ReadTakeoff("").Ok());
    // A byte order mark alone counts as no content, so it is refused like the empty text.
    EXPECT_FALSE(ReadTakeoff("\xEF\xBB\xBF").Ok());
}

TEST(TakeoffReader, ReadsAFileByteForByteAndNamesOneItCannotRead) {
    TempDir dir;
    const std::string text = "\xEF\xBB\xBFnode;qty\r\n2;\"1,5\"\r\n\xD0\n";
    dir.Write("takeoff.csv", std::vector<uint8_t>(text.begin(), text.end()));
    // Reading the file does no parsing: the byte order mark, CR LF, the quotes and the lone D0
    // byte, which is not valid UTF-8, come back untouched.
    EXPECT_EQ(store::ReadTakeoffFile(dir / "takeoff.csv"), text);

    dir.Write("empty.csv", {});
    // An empty file is a successful read of nothing, unlike the paths below, which throw.
    EXPECT_EQ(store::ReadTakeoffFile(dir / "empty.csv"), "");

    const std::string missing = dir / "missing.csv";
    // A folder is tried as well as a missing file, since on some systems it can be opened and
    // fails only when it is read.
    for (const std::string& path : {missing, dir.path()}) {
        try {
            store::ReadTakeoffFile(path);
            ADD_FAILURE() << path << " was read";
        } catch (const store::Error& e) {
            EXPECT_EQ(std::string(e.what()), "Файл \"" + path + "\" не прочитан.");
        }
    }
}

} // namespace
