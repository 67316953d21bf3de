// The table catalogue: every table's structure and built-in rows, the files
// they live in, the start-up load order, the key rule and the product tree.
//
// The built-in rows are kept as a declarative description (fields, then rows
// of values with explicit null flags) and turned into data packets in the
// table file layout; each table of the catalogue is created by loading its
// packet, exactly as it would be loaded from a file.
#include "store/catalogue.h"

#include <filesystem>
#include <system_error>

#include "store/cdsfile.h"
#include "store/codepage.h"

namespace store {

namespace {

// ---- the declarative description ---------------------------------------------

struct FieldSpec {
    // Names and texts in the description are bare pointers to string literals, which live as long
    // as the static table list that holds them.
    const char* name;
    FieldType type;
    // The limit EncodePacket checks text against; fields of other types leave it 0.
    int width; // strings only
};

// One value of a built-in row. A null carries the flag it is stored with
// (1 or 2: both mean "no value", and the built-in rows use both).
struct Value {
    enum Kind : uint8_t { Null, Number, Text } kind;
    double number;
    // Set for Text only and null for the other kinds, so kind has to be tested before it is read.
    const char* text;
    // 0 whenever a value is present; EncodePacket copies it into the cell for nulls only.
    uint8_t nullFlag;
};

// These three helpers keep the unused members of Value consistent with its kind, so rows should be
// built through them and not by hand.
constexpr Value N(double v) { return Value{Value::Number, v, nullptr, 0}; }
constexpr Value T(const char* s) { return Value{Value::Text, 0, s, 0}; }
constexpr Value Nil(uint8_t flag = 1) { return Value{Value::Null, 0, nullptr, flag}; }

// Describes one table completely: what goes into its packet (fields, rows, key flag, lcid) and
// what the Catalogue constructor applies to the loaded table afterwards (index, filter, master
// link).
struct TableDef {
    // The N of ClientDataSetN and the key for DefOf, SpecOf, ByNumber and masterNumber. Numbers 6
    // and 13 are not in use, so it must not be treated as a position in the list.
    int number;
    const char* component;
    const char* file;
    // Handed unchanged to WritePacket, so it ends up as part of the packet and not as a setting on
    // the table.
    int32_t lcid;
    bool primaryKey;          // stored key on field 1
    const char* indexField;   // IndexFieldNames, "" for the default order
    bool filteredOn;          // Filtered on with an empty filter from the start
    bool caseInsensitive;     // FilterOptions = foCaseInsensitive
    int masterNumber;         // 0 for none
    // Field name passed to SetMaster. Each linked table here also has an index on the same name:
    // KodDet for 7, KodIzd for 9, KeyOp for 16.
    const char* masterField;
    std::vector<FieldSpec> fields;
    // One value per field, in field order, nulls included; empty for tables that start without
    // rows.
    std::vector<std::vector<Value>> rows;
};

constexpr FieldType F = FieldType::Float;
constexpr FieldType M = FieldType::Money;
constexpr FieldType S = FieldType::String;
constexpr FieldType D = FieldType::Date;

std::vector<std::vector<Value>> MaterialRows() {
    // A material without a specific weight has no UdVes value.
    struct Src { int kod; const char* name; const char* unit; const char* udVes; };
    // udVes is text with a decimal comma, because the UdVes field is a string; "7,85" fills its
    // width of 4 exactly. The codes are referred to as text elsewhere: the profile rows of table 4
    // hold KodMat "1", the sheet material in the first row here.
    static const Src src[] = {
        {1, "Лист", "кв.м", "7,85"},
        {2, "Шина", "пог.м", "7,85"},
        {3, "Уголок", "шт.", "7,85"},
        {4, "Герметик", "г", nullptr},
        {5, "Полоса", "пог.м", "7,85"},
        {6, "RG", "комплект", nullptr},
        {7, "Заклепка", "шт.", nullptr},
        {8, "RO", "пог.м", nullptr},
        {9, "Клей БФ", "г", nullptr},
        {10, "Профиль угловой", "пог.м", "7,85"},
        {11, "Болт", "шт.", nullptr},
        {12, "Лист перфор.", "кв.м", "7,85"},
        {13, "Вентибаттс", "куб.м", nullptr},
        {14, "Флизелин", "кв.м", nullptr},
        {15, "Лента рулон.", "кв.м", "7,85"},
    };
    std::vector<std::vector<Value>> rows;
    for (const Src& s : src)
        rows.push_back({N(s.kod), T(s.name), T(s.unit), s.udVes ? T(s.udVes) : Nil(1)});
    return rows;
}

std::vector<std::vector<Value>> ProductRows() {
    struct Src { int kod; const char* name; const char* unit; };
    // The codes are keys, not positions, and skip 1, 4 and 17. The built-in rows of Detali.cds
    // point at KodIzd 8, which is the sixth row here, so closing the gaps would attach those parts
    // to another product.
    static const Src src[] = {
        {2, "Воздуховод прямошовный", "кв.м"},
        {3, "Воздуховод спиральный", "кв.м"},
        {5, "Врезка", "шт."},
        {6, "Врезка с фартуком", "шт."},
        {7, "Гибкая вставка", "шт."},
        {8, "Дефлектор", "шт."},
        {9, "Дроссель-клапан", "шт."},
        {10, "Заглушка", "шт."},
        {11, "Зонт", "шт."},
        {12, "Крестовина", "шт."},
        {13, "Муфта", "шт."},
        {14, "Насадок", "шт."},
        {15, "Ниппель", "шт."},
        {16, "Отвод", "шт."},
        {18, "Переход Тип1", "шт."},
        {19, "Переход тип2", "шт."},
        {20, "Переход Тип3", "шт."},
        {21, "Тройник", "шт."},
        {22, "Узел прохода", "шт."},
        {23, "Утка", "шт."},
        {24, "Хомут", "шт."},
        {25, "Шибер", "шт."},
        {26, "Шумоглушитель", "шт."},
    };
    std::vector<std::vector<Value>> rows;
    for (const Src& s : src)
        rows.push_back({N(s.kod), T(s.name), T(s.unit)});
    return rows;
}

std::vector<std::vector<Value>> CompositionRows() {
    // KodSost, KodProf, KodDet, Kol, MinR, MaxR; no row has a formula.
    static const double src[][6] = {
        {1, 3, 1, 1, 80, 1600},     {2, 14, 2, 1, 80, 500},
        {3, 15, 2, 1, 500, 1600},   {4, 16, 3, 6, 80, 400},
        {5, 17, 3, 6, 400, 800},    {6, 18, 3, 6, 800, 1600},
        {7, 3, 4, 2, 80, 500},      {8, 3, 4, 2, 500, 1600},
        {9, 3, 5, 1, 80, 500},      {10, 3, 5, 1, 500, 1600},
        {11, 28, 6, 1, 200, 400},   {12, 12, 6, 1, 400, 1120},
        {13, 25, 7, 4, 200, 400},   {14, 26, 7, 6, 800, 1250},
        {15, 27, 7, 8, 1250, 1600}, {16, 28, 8, 4, 200, 315},
        {17, 28, 8, 4, 315, 400},   {18, 13, 6, 1, 1120, 1600},
        {19, 3, 6, 1, 80, 200},     {20, 26, 7, 4, 400, 710},
        {21, 27, 7, 4, 710, 800},   {22, 27, 7, 6, 800, 1250},
        {23, 3, 8, 2, 80, 200},     {24, 3, 10, 2, 80, 1600},
        {25, 16, 11, 16, 80, 800},  {26, 17, 11, 16, 800, 1120},
        {27, 18, 11, 16, 1120, 1600}, {28, 29, 12, 1, 80, 1600},
        {29, 30, 13, 1, 80, 1600},  {30, 32, 14, 1, 80, 1600},
        {31, 33, 9, 1, 80, 250},    {32, 34, 9, 1, 250, 700},
        {33, 35, 9, 1, 700, 1250},  {34, 36, 9, 1, 1250, 1600},
    };
    std::vector<std::vector<Value>> rows;
    // The source arrays are six wide while table 7 has seven fields; the null added at the end is
    // Formula, without which EncodePacket would reject the row. Neighbouring ranges share their
    // bound: for KodDet 3, row 4 ends at 400 and row 5 starts there.
    for (const auto& r : src)
        rows.push_back({N(r[0]), N(r[1]), N(r[2]), N(r[3]), N(r[4]), N(r[5]), Nil(1)});
    return rows;
}

std::vector<std::vector<Value>> TimeNormRows() {
    // KeyTime, KeyOp, MinR, MaxR, norm 1, norm 2.
    static const double src[][6] = {
        {1, 1, 0, 0.5, 0.0034, 0.0038}, {2, 1, 0.5, 1, 0.0054, 0.0063},
        {3, 1, 1, 2, 0.0056, 0.0086},   {4, 2, 0, 0.5, 0.0056, 0.0083},
        {5, 2, 0.5, 1, 0.008, 0.011},   {6, 2, 1, 2, 0.013, 0.015},
    };
    std::vector<std::vector<Value>> rows;
    // KeyOp ties these rows to the operations of table 15. Operations 1 and 2 each have three
    // ranges, 0 to 0.5, 0.5 to 1 and 1 to 2; operation 3 has no row.
    for (const auto& r : src)
        rows.push_back({N(r[0]), N(r[1]), N(r[2]), N(r[3]), N(r[4]), N(r[5])});
    return rows;
}

const std::vector<TableDef>& Defs() {
    // Built on the first call and kept for the life of the program, so references handed out by
    // DefOf stay valid. A new entry also needs a member and a case in Catalogue::ByNumber, since
    // the constructor looks up every number listed here and an unknown one throws. A master may
    // stand after its detail, as 9 does after 7, because links are made in a separate pass.
    static const std::vector<TableDef> defs = {
        {1, "ClientDataSet1", "zakaz.cds", 1033, false, "NZap", false, false, 0, "",
         {{"NZap", F, 0}, {"Nzakaza", F, 0}, {"KodIzd", F, 0}, {"IzdName", S, 50},
          {"EdIzm", S, 5}, {"CenaMat1Ed", M, 0}, {"CenaWork1ed", M, 0},
          {"Stoimost", M, 0}, {"KolEd", F, 0}},
         {}},
        {2, "ClientDataSet2", "ZakazOpen.cds", 0, true, "", true, false, 0, "",
         {{"NZakaza", F, 0}, {"Firma", S, 25}, {"Dta", D, 0}},
         {}},
        {3, "ClientDataSet3", "material.cds", 0, true, "KodMat", false, false, 0, "",
         {{"KodMat", F, 0}, {"MatName", S, 30}, {"EdIzm", S, 10}, {"UdVes", S, 4}},
         MaterialRows()},
        // Ves is read only as text and parsed as a number: a string of width 10.
        {4, "ClientDataSet4", "profil.cds", 0, true, "KodProf", true, false, 0, "",
         {{"KodProf", F, 0}, {"Profile", S, 15}, {"KodMat", S, 3}, {"Cena", M, 0},
          {"Ves", S, 10}},
         {{N(1), T("0,55"), T("1"), N(500), Nil(1)},
          {N(2), T("0,7"), T("1"), N(600), Nil(1)},
          {N(3), T("1,0"), T("1"), N(700), Nil(1)},
          {N(4), T("1,2"), T("1"), N(800), Nil(1)}}},
        // One row whose every value is null.
        {5, "ClientDataSet5", "norma.cds", 1033, true, "", false, false, 0, "",
         {{"KodZapisi", F, 0}, {"NZakaza", F, 0}, {"KodIzd", F, 0}, {"KodMat", S, 3},
          {"KodProf", S, 3}, {"S", S, 6}, {"Norma", S, 6}},
         {{Nil(1), Nil(1), Nil(1), Nil(1), Nil(1), Nil(1), Nil(1)}}},
        {7, "ClientDataSet7", "SostavIzd.cds", 1033, true, "KodDet", false, false, 9, "KodDet",
         {{"KodSost", F, 0}, {"KodProf", F, 0}, {"KodDet", F, 0}, {"Kol", F, 0},
          {"MinR", F, 0}, {"MaxR", F, 0}, {"Formula", F, 0}},
         CompositionRows()},
        {8, "ClientDataSet8", "Izdeliya.cds", 0, false, "", false, false, 0, "",
         {{"KodIzd", F, 0}, {"NameIzd", S, 30}, {"EdIzm", S, 5}},
         ProductRows()},
        {9, "ClientDataSet9", "Detali.cds", 1033, true, "KodIzd", false, false, 8, "KodIzd",
         {{"KodDet", F, 0}, {"KodIzd", F, 0}, {"NameDet", S, 15}},
         {{N(1), N(8), T("Заслонка")},
          {N(2), N(8), T("Поворотный мех.")},
          {N(3), N(8), T("Заклепка")}}},
        {10, "ClientDataSet10", "SostavWorke.cds", 1033, true, "", false, true, 0, "",
         {{"Nomer", F, 0}, {"Family", S, 20}, {"FirstName", S, 15}, {"MidlName", S, 25}},
         {}},
        {11, "ClientDataSet11", "Zarplata.cds", 1033, false, "", false, false, 0, "",
         {{"KodZp", F, 0}, {"Nomer", F, 0}, {"NZap", F, 0}, {"Kol", F, 0}, {"Dta", S, 10}},
         {}},
        {12, "ClientDataSet12", "ITR.cds", 1033, true, "", false, false, 0, "",
         {{"TabNITR", F, 0}, {"LastName", S, 20}, {"FirstName", S, 15},
          {"MidlName", S, 25}, {"Oklad", M, 0}},
         {}},
        {14, "ClientDataSet14", "tproc.cds", 1033, false, "Key", false, false, 0, "",
         {{"Key", F, 0}, {"KeyIzd", F, 0}, {"KeyDet", F, 0}, {"KeyOp", F, 0}, {"Kol", F, 0}},
         {}},
        // Operation 3 has neither description nor measure; its two nulls carry flag 2.
        {15, "ClientDataSet15", "operacion.cds", 1033, false, "KeyOp", false, false, 0, "",
         {{"KeyOp", F, 0}, {"Name", S, 20}, {"Opesanie", S, 35}, {"Izm", S, 1}},
         {{N(1), T("Заготовительная"), T("Резка листа на г/ножницах"), T("s")},
          {N(2), T("Гибка"), T("Гибка на гибочном станке"), T("L")},
          {N(3), T("Слесарная"), Nil(2), Nil(2)}}},
        {16, "ClientDataSet16", "timeOp.cds", 1033, false, "KeyOp", false, false, 15, "KeyOp",
         {{"KeyTime", F, 0}, {"KeyOp", F, 0}, {"MinR", F, 0}, {"MaxR", F, 0},
          {"1", F, 0}, {"2", F, 0}},
         TimeNormRows()},
    };
    return defs;
}

const TableDef& DefOf(int number) {
    // A linear search is enough for a list this short. A number without an entry, such as 6, ends
    // in an exception, so callers never have to test for a missing table.
    for (const TableDef& d : Defs())
        if (d.number == number) return d;
    throw Error("There is no table ClientDataSet" + std::to_string(number));
}

// ---- built-in packets ---------------------------------------------------------------

// The rows of a table description as cells, written in the table file layout.
std::vector<uint8_t> EncodePacket(const TableDef& def) {
    // Field order here fixes the meaning of each position in a row: the values are matched to
    // fields by index, not by name.
    std::vector<FieldDef> fields;
    for (const FieldSpec& f : def.fields) fields.push_back(FieldDef{f.name, f.type, f.width});

    std::vector<Row> rows;
    rows.reserve(def.rows.size());
    for (const auto& values : def.rows) {
        // The loop below indexes def.fields with the position of the value, so a longer row would
        // read past its end and a shorter one would leave the packet with missing cells. The check
        // turns a slip in the description into an error naming the table.
        if (values.size() != def.fields.size())
            throw Error(std::string("Built-in row of wrong length in ") + def.component);
        Row row(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            const Value& v = values[i];
            Cell& cell = row[i];
            if (v.kind == Value::Null) {
                // The flag from the description is kept as it is, so the two nulls of operation 3
                // go into the packet with 2 and the others with 1. The value members of the cell
                // stay at their defaults.
                cell.nullFlag = v.nullFlag;
                continue;
            }
            cell.nullFlag = 0;
            if (v.kind == Value::Number) {
                // A date is given as a day number through N() and goes to cell.day; Float and
                // Money share cell.num, so N(500) under Cena is stored as 500.
                if (def.fields[i].type == FieldType::Date) cell.day = static_cast<int32_t>(v.number);
                else cell.num = v.number;
            } else {
                // The length is taken with Utf8Length because a Cyrillic letter takes two bytes in
                // UTF-8: "Поворотный мех." has 15 characters and just fits NameDet, though it is
                // longer than 15 bytes. Overlong text is refused here instead of being cut.
                if (static_cast<int>(Utf8Length(v.text)) > def.fields[i].width)
                    throw Error(std::string("Built-in value too wide for ") + def.component + "." +
                                def.fields[i].name);
                cell.str = v.text;
            }
        }
        rows.push_back(std::move(row));
    }
    // WritePacket takes the rows as pointers in the order wanted, which here is the order of the
    // description. The pointers are collected once rows is complete, since adding to a vector can
    // move its elements.
    std::vector<const Row*> order;
    for (const Row& r : rows) order.push_back(&r);
    return WritePacket(fields, def.primaryKey, def.lcid, order);
}

} // namespace

// ---- public functions ----------------------------------------------------------------

const std::vector<TableSpec>& TableSpecs() {
    // Derived once from Defs, so number, component and file name have a single source and a new
    // table shows up here by itself. SpecOf returns references into this vector, which stays
    // unchanged after its initialisation.
    static const std::vector<TableSpec> specs = [] {
        std::vector<TableSpec> v;
        for (const TableDef& d : Defs()) v.push_back({d.number, d.component, d.file});
        return v;
    }();
    return specs;
}

const std::vector<int>& StartupLoadOrder() {
    // The order is not numeric and must not be sorted: 2 comes after 4. Details are not held back
    // for their masters either, as 7 comes before its master 9 and 9 after its master 8.
    static const std::vector<int> order = {1, 3, 4, 2, 5, 7, 8, 9, 10, 11, 14, 15, 16};
    return order;
}

const TableSpec& SpecOf(int number) {
    for (const TableSpec& s : TableSpecs())
        if (s.number == number) return s;
    throw Error("There is no table ClientDataSet" + std::to_string(number));
}

std::vector<uint8_t> BuiltInPacket(int number) {
    // Unlike the bare packet the constructor loads, the result has the packet's length in its
    // first four bytes; the length does not count those four.
    const std::vector<uint8_t> packet = EncodePacket(DefOf(number));
    std::vector<uint8_t> out;
    out.reserve(packet.size() + 4);
    const auto size = static_cast<uint32_t>(packet.size());
    // Written byte by byte, lowest first, so the layout does not depend on the machine: a packet
    // of 300 bytes starts with 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(size >> (8 * i)));
    out.insert(out.end(), packet.begin(), packet.end());
    return out;
}

std::string ResolveDataFile(const std::string& dir, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path given(name);
    // name may bring its own folder: a relative one is taken below dir, while an absolute one
    // replaces dir, as the path operator / does. Only the last component is matched without regard
    // to case; the folders have to be spelled as they are on disk.
    const fs::path folder = fs::path(dir) / given.parent_path();
    const std::string wanted = given.filename().string();

    // Names that differ only in case are one file. Should the folder hold
    // several of them (copied in from elsewhere), the first in name order is
    // taken whatever the case asked for, so that a table saved under one
    // spelling is loaded again under another from the very same file.
    std::error_code ec;
    std::string best;
    // The error_code forms keep a missing or unreadable folder from throwing. The scan then simply
    // ends, and without a match the name is returned as it was asked for, which lets Save use this
    // function for a file that does not exist yet.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (CompareText(candidate, wanted, true) != 0) continue;
        std::error_code typeEc;
        // A folder that happens to have the wanted name is passed over; an entry whose type cannot
        // be read counts as no match.
        if (!it->is_regular_file(typeEc)) continue;
        // Directory order is unspecified, so the smallest name is kept instead of the first one
        // met. The comparison is by bytes, where capitals come first: Profil.cds wins over
        // profil.cds.
        if (best.empty() || candidate < best) best = candidate;
    }
    return (folder / (best.empty() ? wanted : best)).string();
}

bool PathExists(const std::string& path) {
    // With an error_code, exists returns false on failure, so a path that cannot be examined is
    // reported as absent and nothing is thrown.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

double NextKey(double lastKey) {
    // A last key below 1, such as the 0 of a table without rows, starts the numbering at 1;
    // otherwise the next key is one higher, 34 giving 35. The caller has to supply the right last
    // key, as no table is looked at here.
    return (lastKey < 1 ? 0 : lastKey) + 1;
}

// ---- the catalogue --------------------------------------------------------------------

Catalogue::Catalogue()
    : ClientDataSet1("ClientDataSet1"), ClientDataSet2("ClientDataSet2"),
      ClientDataSet3("ClientDataSet3"), ClientDataSet4("ClientDataSet4"),
      ClientDataSet5("ClientDataSet5"), ClientDataSet7("ClientDataSet7"),
      ClientDataSet8("ClientDataSet8"), ClientDataSet9("ClientDataSet9"),
      ClientDataSet10("ClientDataSet10"), ClientDataSet11("ClientDataSet11"),
      ClientDataSet12("ClientDataSet12"), ClientDataSet14("ClientDataSet14"),
      ClientDataSet15("ClientDataSet15"), ClientDataSet16("ClientDataSet16") {
    // Every table holds its rows before the links are made, so that a detail
    // starts out following its master's first row.
    for (const TableDef& d : Defs()) {
        // The member is found by number and filled from the description. An exception from any of
        // these steps leaves the constructor, so a Catalogue never exists with only part of its
        // tables loaded.
        Table& t = ByNumber(d.number);
        const std::vector<uint8_t> packet = EncodePacket(d);
        t.LoadFromPacket(packet.data(), packet.size(), d.component);
        // Tests for an empty string, not for a null pointer: indexField must always point at a
        // literal, and "" leaves the default order.
        if (*d.indexField) t.SetIndexFieldNames(d.indexField);
        if (d.caseInsensitive) t.SetFilterCaseInsensitive(true);
        // Tables 2 and 4 ask for this. The filter text is set before filtering is switched on, so
        // they start with an empty filter in force.
        if (d.filteredOn) {
            t.SetFilter("");
            t.SetFiltered(true);
        }
    }
    // The master is passed as the address of a sibling member, so both ends of a link belong to
    // the same Catalogue. Links form a chain: 7 follows 9, which in turn follows 8.
    for (const TableDef& d : Defs())
        if (d.masterNumber != 0) ByNumber(d.number).SetMaster(&ByNumber(d.masterNumber), d.masterField);
}

Table& Catalogue::ByNumber(int number) {
    // Has to list the same numbers as Defs. The reference is to a member and therefore good for as
    // long as the Catalogue itself.
    switch (number) {
    case 1: return ClientDataSet1;
    case 2: return ClientDataSet2;
    case 3: return ClientDataSet3;
    case 4: return ClientDataSet4;
    case 5: return ClientDataSet5;
    case 7: return ClientDataSet7;
    case 8: return ClientDataSet8;
    case 9: return ClientDataSet9;
    case 10: return ClientDataSet10;
    case 11: return ClientDataSet11;
    case 12: return ClientDataSet12;
    case 14: return ClientDataSet14;
    case 15: return ClientDataSet15;
    case 16: return ClientDataSet16;
    default: throw Error("There is no table ClientDataSet" + std::to_string(number));
    }
}

void Catalogue::Load(int number) {
    Table& t = ByNumber(number);
    // The path is worked out on each call, so a changed dataDir_ or a file replaced under another
    // spelling is picked up by the next Load.
    t.LoadFromFile(ResolveDataFile(dataDir_, SpecOf(number).file));
}

void Catalogue::Save(int number, const std::string& fileName) {
    Table& t = ByNumber(number);
    // The merge happens before the write and is not taken back: if SaveToFile throws, the table in
    // memory has still had its change log merged.
    t.MergeChangeLog();
    // An empty fileName means the table's own file, any other name saves it elsewhere. Going
    // through ResolveDataFile makes a save land on an existing file whose name differs only in
    // case, the same one Load would find, instead of creating a second.
    t.SaveToFile(ResolveDataFile(dataDir_, fileName.empty() ? SpecOf(number).file : fileName), *writer_);
}

// ---- the product tree -----------------------------------------------------------------

const std::array<TreeNode, 49>& ProductTree() {
    // Each entry is its number, caption, parent number and a flag that is true exactly for entries
    // with children. The number equals the array index, so a parent can be looked up directly: 18
    // leads to 17, then to 0, whose parent -1 marks a root. Parents stand before their children,
    // which allows building the tree in one pass. Inserting an entry means renumbering those after
    // it, their parent references and the array size, which is also part of the return type.
    static const std::array<TreeNode, 49> tree = {{
        {0, "Круглые", -1, true},
        {1, "Воздуховод", 0, true},
        {2, "Прямошовный", 1, false},
        {3, "Спиральный", 1, false},
        {4, "Врезка", 0, true},
        {5, "Врезка", 4, false},
        {6, "Врезка с фарт", 4, false},
        {7, "г.Вставка", 0, false},
        {8, "Дефлектор", 0, false},
        {9, "Дроссель-клапан", 0, false},
        {10, "Заглушка", 0, false},
        {11, "Зонт", 0, false},
        {12, "Крестовина", 0, false},
        {13, "Муфта", 0, false},
        {14, "Насадок", 0, false},
        {15, "Ниппель", 0, false},
        {16, "Отвод", 0, false},
        {17, "Переход", 0, true},
        {18, "Тип1", 17, false},
        {19, "Тип2", 17, false},
        {20, "Тип3", 17, false},
        {21, "Решотка", 0, false},
        {22, "Тройник", 0, false},
        {23, "Узел прохода", 0, false},
        {24, "Утка", 0, false},
        {25, "Хомут", 0, false},
        {26, "Шибер", 0, false},
        {27, "Шумоглушитель", 0, false},
        {28, "Комбинированные", -1, true},
        {29, "Адаптер", 28, false},
        {30, "Врезка кр/пр", 28, false},
        {31, "Врезка пр/кр", 28, false},
        {32, "Переход комб", 28, false},
        {33, "Тройник пр/кр", 28, false},
        {34, "Тройник кр/пр", 28, false},
        {35, "Прямоугольные", -1, true},
        {36, "Воздуховод пр", 35, false},
        {37, "Фланец", 35, false},
        {38, "Адаптер пр", 35, false},
        {39, "Врезка пр", 35, false},
        {40, "Врезка пр/фарт", 35, false},
        {41, "Г.вставка", 35, false},
        {42, "Дроссель-клапан", 35, false},
        {43, "Заглушка", 35, false},
        {44, "Отвод пр", 35, false},
        {45, "Зонт пр", 35, false},
        {46, "Переход пр", 35, false},
        {47, "Утка пр", 35, false},
        {48, "Шумогл.пр", 35, false},
    }};
    return tree;
}

} // namespace store
