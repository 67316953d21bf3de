/*
 * Holds the expected catalogue as literal data and hands it out through one function, which builds
 * the list on its first call and returns the same list afterwards. An entry joins a table's
 * settings to its field list and its rows, and the cells of a row belong to the fields by
 * position. Entries refer to each other by table number, not by their place in the list. Nothing
 * is compared here, so a change to the real catalogue has to be repeated by hand in these
 * literals.
 */
#pragma once
// What every table of the catalogue must look like: structure, order, links
// and built-in rows, written out independently of the catalogue's own tables.
#include <ostream>
#include <string>
#include <vector>

#include "store/table.h"

namespace expected {

using store::FieldType;

// Filled by position in the table literals, so the order of the members is part of the format.
struct Field {
    const char* name;
    FieldType type;
    // Nonzero for String fields and 0 for the other types. The texts must fit: "Поворотный мех."
    // has exactly 15 characters, the full width of NameDet in table 9.
    int width;
};

// A built-in row as the texts its fields read (Field::AsString); nullptr is a
// null value.
using RowTexts = std::vector<const char*>;

// A plain aggregate initialized by position. Several neighbours share a type, such as the two
// bools after indexFieldNames, so swapping members or values can compile without an error and
// change what is expected.
struct Table {
    // Same number as at the end of the component name. Numbers 6 and 13 do not occur, so it is not
    // an index into the list: table 7 stands at index 5. Search by this member to find a table.
    int number;
    const char* component;
    const char* file;
    int lcid;
    bool storedKey;
    // When a field is named here, it is one from this table's own list, so renaming the field
    // means changing both places.
    const char* indexFieldNames;
    bool filtered;
    bool caseInsensitive;
    // Number of the table this one depends on. The links form a chain, 8 to 9 to 7, and a separate
    // pair, 15 to 16. In each linked table, masterField equals indexFieldNames and names a field
    // that exists on both sides.
    int master;          // 0: none
    const char* masterField;
    // The order counts twice: it is the expected field order, and it gives the cells of each row
    // their meaning. Inserting a field means inserting a cell in every row.
    std::vector<Field> fields;
    // Stored order can differ from index order. Table 7 is indexed by KodDet, yet its row 18 with
    // KodDet 6 comes after row 17 with KodDet 8, so the rows must not be sorted here.
    std::vector<RowTexts> rows; // in stored order
};

// Shown by the test runner as the component name.
inline void PrintTo(const Table& t, std::ostream* os) { *os << t.component; }

// One-letter names keep a field list readable on a line. Being constexpr at namespace scope, they
// have internal linkage, so several source files can include this header without clashing
// definitions.
constexpr FieldType F = FieldType::Float;
constexpr FieldType M = FieldType::Money;
constexpr FieldType S = FieldType::String;
// Used by Dta of table 2. The field of the same name in table 11 is a String of width 10, so the
// name does not tell the type.
constexpr FieldType D = FieldType::Date;

// Because the function is inline, all source files that include it share one static list. It is
// built on the first call, which also makes it usable while other static objects are being
// initialized.
inline const std::vector<Table>& Tables() {
    // An empty last brace means no built-in rows. That differs from table 5, which has one row
    // whose seven cells are all null. Numbers are written as the field reads them, with a decimal
    // comma, as in "7,85" or "0,0034"; a point would not match.
    static const std::vector<Table> tables = {
        {1, "ClientDataSet1", "zakaz.cds", 1033, false, "NZap", false, false, 0, "",
         {{"NZap", F, 0}, {"Nzakaza", F, 0}, {"KodIzd", F, 0}, {"IzdName", S, 50}, {"EdIzm", S, 5},
          {"CenaMat1Ed", M, 0}, {"CenaWork1ed", M, 0}, {"Stoimost", M, 0}, {"KolEd", F, 0}},
         {}},
        {2, "ClientDataSet2", "ZakazOpen.cds", 0, true, "", true, false, 0, "",
         {{"NZakaza", F, 0}, {"Firma", S, 25}, {"Dta", D, 0}},
         {}},
        {3, "ClientDataSet3", "material.cds", 0, true, "KodMat", false, false, 0, "",
         {{"KodMat", F, 0}, {"MatName", S, 30}, {"EdIzm", S, 10}, {"UdVes", S, 4}},
         {{"1", "Лист", "кв.м", "7,85"},
          {"2", "Шина", "пог.м", "7,85"},
          {"3", "Уголок", "шт.", "7,85"},
          {"4", "Герметик", "г", nullptr},
          {"5", "Полоса", "пог.м", "7,85"},
          {"6", "RG", "комплект", nullptr},
          {"7", "Заклепка", "шт.", nullptr},
          {"8", "RO", "пог.м", nullptr},
          {"9", "Клей БФ", "г", nullptr},
          {"10", "Профиль угловой", "пог.м", "7,85"},
          {"11", "Болт", "шт.", nullptr},
          {"12", "Лист перфор.", "кв.м", "7,85"},
          {"13", "Вентибаттс", "куб.м", nullptr},
          {"14", "Флизелин", "кв.м", nullptr},
          {"15", "Лента рулон.", "кв.м", "7,85"}}},
        {4, "ClientDataSet4", "profil.cds", 0, true, "KodProf", true, false, 0, "",
         {{"KodProf", F, 0}, {"Profile", S, 15}, {"KodMat", S, 3}, {"Cena", M, 0}, {"Ves", S, 10}},
         {{"1", "0,55", "1", "500", nullptr},
          {"2", "0,7", "1", "600", nullptr},
          {"3", "1,0", "1", "700", nullptr},
          {"4", "1,2", "1", "800", nullptr}}},
        {5, "ClientDataSet5", "norma.cds", 1033, true, "", false, false, 0, "",
         {{"KodZapisi", F, 0}, {"NZakaza", F, 0}, {"KodIzd", F, 0}, {"KodMat", S, 3},
          {"KodProf", S, 3}, {"S", S, 6}, {"Norma", S, 6}},
         {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}}},
        {7, "ClientDataSet7", "SostavIzd.cds", 1033, true, "KodDet", false, false, 9, "KodDet",
         {{"KodSost", F, 0}, {"KodProf", F, 0}, {"KodDet", F, 0}, {"Kol", F, 0},
          {"MinR", F, 0}, {"MaxR", F, 0}, {"Formula", F, 0}},
         {{"1", "3", "1", "1", "80", "1600", nullptr},
          {"2", "14", "2", "1", "80", "500", nullptr},
          {"3", "15", "2", "1", "500", "1600", nullptr},
          {"4", "16", "3", "6", "80", "400", nullptr},
          {"5", "17", "3", "6", "400", "800", nullptr},
          {"6", "18", "3", "6", "800", "1600", nullptr},
          {"7", "3", "4", "2", "80", "500", nullptr},
          {"8", "3", "4", "2", "500", "1600", nullptr},
          {"9", "3", "5", "1", "80", "500", nullptr},
          {"10", "3", "5", "1", "500", "1600", nullptr},
          {"11", "28", "6", "1", "200", "400", nullptr},
          {"12", "12", "6", "1", "400", "1120", nullptr},
          {"13", "25", "7", "4", "200", "400", nullptr},
          {"14", "26", "7", "6", "800", "1250", nullptr},
          {"15", "27", "7", "8", "1250", "1600", nullptr},
          {"16", "28", "8", "4", "200", "315", nullptr},
          {"17", "28", "8", "4", "315", "400", nullptr},
          {"18", "13", "6", "1", "1120", "1600", nullptr},
          {"19", "3", "6", "1", "80", "200", nullptr},
          {"20", "26", "7", "4", "400", "710", nullptr},
          {"21", "27", "7", "4", "710", "800", nullptr},
          {"22", "27", "7", "6", "800", "1250", nullptr},
          {"23", "3", "8", "2", "80", "200", nullptr},
          {"24", "3", "10", "2", "80", "1600", nullptr},
          {"25", "16", "11", "16", "80", "800", nullptr},
          {"26", "17", "11", "16", "800", "1120", nullptr},
          {"27", "18", "11", "16", "1120", "1600", nullptr},
          {"28", "29", "12", "1", "80", "1600", nullptr},
          {"29", "30", "13", "1", "80", "1600", nullptr},
          {"30", "32", "14", "1", "80", "1600", nullptr},
          {"31", "33", "9", "1", "80", "250", nullptr},
          {"32", "34", "9", "1", "250", "700", nullptr},
          {"33", "35", "9", "1", "700", "1250", nullptr},
          {"34", "36", "9", "1", "1250", "1600", nullptr}}},
        {8, "ClientDataSet8", "Izdeliya.cds", 0, false, "", false, false, 0, "",
         {{"KodIzd", F, 0}, {"NameIzd", S, 30}, {"EdIzm", S, 5}},
         {{"2", "Воздуховод прямошовный", "кв.м"},
          {"3", "Воздуховод спиральный", "кв.м"},
          {"5", "Врезка", "шт."},
          {"6", "Врезка с фартуком", "шт."},
          {"7", "Гибкая вставка", "шт."},
          {"8", "Дефлектор", "шт."},
          {"9", "Дроссель-клапан", "шт."},
          {"10", "Заглушка", "шт."},
          {"11", "Зонт", "шт."},
          {"12", "Крестовина", "шт."},
          {"13", "Муфта", "шт."},
          {"14", "Насадок", "шт."},
          {"15", "Ниппель", "шт."},
          {"16", "Отвод", "шт."},
          {"18", "Переход Тип1", "шт."},
          {"19", "Переход тип2", "шт."},
          {"20", "Переход Тип3", "шт."},
          {"21", "Тройник", "шт."},
          {"22", "Узел прохода", "шт."},
          {"23", "Утка", "шт."},
          {"24", "Хомут", "шт."},
          {"25", "Шибер", "шт."},
          {"26", "Шумоглушитель", "шт."}}},
        {9, "ClientDataSet9", "Detali.cds", 1033, true, "KodIzd", false, false, 8, "KodIzd",
         {{"KodDet", F, 0}, {"KodIzd", F, 0}, {"NameDet", S, 15}},
         {{"1", "8", "Заслонка"}, {"2", "8", "Поворотный мех."}, {"3", "8", "Заклепка"}}},
        {10, "ClientDataSet10", "SostavWorke.cds", 1033, true, "", false, true, 0, "",
         {{"Nomer", F, 0}, {"Family", S, 20}, {"FirstName", S, 15}, {"MidlName", S, 25}},
         {}},
        {11, "ClientDataSet11", "Zarplata.cds", 1033, false, "", false, false, 0, "",
         {{"KodZp", F, 0}, {"Nomer", F, 0}, {"NZap", F, 0}, {"Kol", F, 0}, {"Dta", S, 10}},
         {}},
        {12, "ClientDataSet12", "ITR.cds", 1033, true, "", false, false, 0, "",
         {{"TabNITR", F, 0}, {"LastName", S, 20}, {"FirstName", S, 15}, {"MidlName", S, 25},
          {"Oklad", M, 0}},
         {}},
        {14, "ClientDataSet14", "tproc.cds", 1033, false, "Key", false, false, 0, "",
         {{"Key", F, 0}, {"KeyIzd", F, 0}, {"KeyDet", F, 0}, {"KeyOp", F, 0}, {"Kol", F, 0}},
         {}},
        {15, "ClientDataSet15", "operacion.cds", 1033, false, "KeyOp", false, false, 0, "",
         {{"KeyOp", F, 0}, {"Name", S, 20}, {"Opesanie", S, 35}, {"Izm", S, 1}},
         {{"1", "Заготовительная", "Резка листа на г/ножницах", "s"},
          {"2", "Гибка", "Гибка на гибочном станке", "L"},
          {"3", "Слесарная", nullptr, nullptr}}},
        {16, "ClientDataSet16", "timeOp.cds", 1033, false, "KeyOp", false, false, 15, "KeyOp",
         {{"KeyTime", F, 0}, {"KeyOp", F, 0}, {"MinR", F, 0}, {"MaxR", F, 0}, {"1", F, 0}, {"2", F, 0}},
         {{"1", "1", "0", "0,5", "0,0034", "0,0038"},
          {"2", "1", "0,5", "1", "0,0054", "0,0063"},
          {"3", "1", "1", "2", "0,0056", "0,0086"},
          {"4", "2", "0", "0,5", "0,0056", "0,0083"},
          {"5", "2", "0,5", "1", "0,008", "0,011"},
          {"6", "2", "1", "2", "0,013", "0,015"}}},
    };
    // Returned by reference to the static list, so references to its entries stay valid after the
    // call and nothing is copied.
    return tables;
}

} // namespace expected
