// Filters (grammar and when they take effect) and master/detail links.
#include <gtest/gtest.h>

#include <set>

#include "helpers.h"
#include "store/filter.h"
#include "store/numtext.h"

namespace {

using namespace storetest;
using store::Error;
using store::FilterError;

// Grades and gauges, with extra columns for the other filter forms.
void MakeGauges(Table& t) {
    // The rows are chosen to tell near cases apart. "0,55" occurs twice, under KodMat "1" and
    // "15", so a second condition has something to narrow. "1" is also the start of "15", which
    // shows that equality is not a prefix match. MaxR of row 1 equals MinR of row 2, so a value on
    // the boundary must fall to one side only. Row 6 has nothing but its key.
    Fill(t,
         {{"KodProf", FieldType::Float, 0},
          {"Profile", FieldType::String, 15},
          {"KodMat", FieldType::String, 3},
          {"Cena", FieldType::Money, 0},
          {"Family", FieldType::String, 20},
          {"MinR", FieldType::Float, 0},
          {"MaxR", FieldType::Float, 0}},
         {{1.0, std::string("0,55"), std::string("1"), 500.0, std::string("Иванов"), 80.0, 500.0},
          {2.0, std::string("0,7"), std::string("1"), 600.0, std::string("иванова"), 500.0, 1600.0},
          {3.0, std::string("1,0"), std::string("15"), 700.0, std::string("Петров"), 80.0, 1600.0},
          {4.0, std::string("1,2"), std::string("15"), 800.0, std::string("O'Neil"), 0.0, 0.5},
          {5.0, std::string("0,55"), std::string("15"), 900.0, std::string("ИВАШОВ"), 1600.0, 2000.0},
          {6.0, kNull, kNull, kNull, kNull, kNull, kNull}});
}

// Several tests check RecNo or go on walking after this call, so Column has to leave the cursor
// where it found it.
std::vector<double> Keys(Table& t) { return Column(t, "KodProf"); }

struct FilterCase {
    const char* text;
    bool caseInsensitive;
    std::vector<double> keys;
};

// GoogleTest finds this by argument lookup and names a failing case by its filter text.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
    if (c.caseInsensitive) *os << " ignoring case";
}

class FilterGrammar : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterGrammar, SelectsTheRows) {
    const FilterCase& c = GetParam();
    Table t;
    MakeGauges(t);
    // Option and text are set while the filter is off; switching it on is the step that applies
    // them.
    t.SetFilterCaseInsensitive(c.caseInsensitive);
    t.SetFilter(c.text);
    t.SetFiltered(true);
    EXPECT_EQ(Keys(t), c.keys) << c.text;
    // The cursor is on the first visible row, and a walk sees the same rows.
    std::vector<double> walked;
    // Starts without First(), so it also fails if switching on leaves the cursor anywhere but on
    // the first visible row.
    while (!t.Eof()) {
        walked.push_back(t.FieldByName("KodProf").AsFloat());
        t.Next();
    }
    EXPECT_EQ(walked, c.keys);
}

// The field's type decides the comparison. Cena is a number, so 600 and 600,0 both find row 2;
// Profile is text, so 1,0 finds row 3 and 1 finds nothing. A trailing star matches a prefix:
// 'Ива*' takes Иванов alone, or rows 1, 2 and 5 when case is ignored. A doubled quote is one quote
// inside the literal, so the text with "or" in it is a single value. A value may run straight into
// "and", as in "=3and KodMat". Row 6 passes '*' on the text field Family but not on the number
// field Cena.
INSTANTIATE_TEST_SUITE_P(
    Forms, FilterGrammar,
    ::testing::Values(
        FilterCase{"KodProf=3", false, {3}},
        FilterCase{"kodprof = 3", false, {3}},
        FilterCase{"  KodProf   =   3  ", false, {3}},
        FilterCase{"KodProf =3and KodMat=15", false, {3}},
        FilterCase{"KodProf>=2 and KodProf<=4", false, {2, 3, 4}},
        FilterCase{"KodProf>4", false, {5, 6}},
        FilterCase{"KodProf<2", false, {1}},
        FilterCase{"KodProf<>1", false, {2, 3, 4, 5, 6}},
        FilterCase{"KodProf=-1", false, {}},
        FilterCase{"KodProf = 1E0", false, {1}},
        FilterCase{"KodProf='3'", false, {3}},
        FilterCase{"profile=0,55", false, {1, 5}},
        FilterCase{"profile=0,55and KodMat=15", false, {5}},
        FilterCase{"Profile=1,0", false, {3}},
        FilterCase{"Profile=1", false, {}},
        FilterCase{"KodMat=15", false, {3, 4, 5}},
        FilterCase{"Kodmat=1", false, {1, 2}},
        FilterCase{"Cena=600", false, {2}},
        FilterCase{"Cena=600,0", false, {2}},
        FilterCase{"MinR <=500 and MaxR >500", false, {2, 3}},
        FilterCase{"MinR <=1600and MaxR >1600and KodProf=5", false, {5}},
        FilterCase{"MinR <=0,25 and MaxR >0,25", false, {4}},
        FilterCase{"Family = 'Ива*'", true, {1, 2, 5}},
        FilterCase{"Family = 'Ива*'", false, {1}},
        FilterCase{"Family = 'ива*'", false, {2}},
        FilterCase{"Family='петров'", true, {3}},
        FilterCase{"Family='петров'", false, {}},
        FilterCase{"Family<>'Петров'", false, {1, 2, 4, 5, 6}},
        FilterCase{"Family = 'O''Neil'", false, {4}},
        FilterCase{"Family = 'o''*'", true, {4}},
        FilterCase{"Family = 'x'' or ''a''=''a*'", false, {}},
        FilterCase{"Family = 'Ivanov' and KodProf=1", false, {}},
        FilterCase{"KodProf=6 and Family = '*'", false, {6}},
        // '' against a number field is the null value.
        FilterCase{"Cena=''", false, {6}},
        FilterCase{"MinR =''and KodProf=6", false, {6}},
        FilterCase{"Cena<>''", false, {1, 2, 3, 4, 5}},
        FilterCase{"Cena='*'", false, {1, 2, 3, 4, 5}},
        FilterCase{"KodMat=''", false, {6}},
        FilterCase{"", false, {1, 2, 3, 4, 5, 6}},
        FilterCase{"   ", false, {1, 2, 3, 4, 5, 6}}));

TEST(FilterValues, ANullValueBecomesAComparisonWithNoValue) {
    Table t;
    MakeGauges(t);
    // The last row has no value in any field.
    t.Last();
    const std::string kod = store::FilterValue(t.FieldByName("Cena"));
    const std::string mat = store::FilterValue(t.FieldByName("KodMat"));
    EXPECT_EQ(kod, "''");
    t.First();
    EXPECT_EQ(store::FilterValue(t.FieldByName("Cena")), "500");
    EXPECT_EQ(store::FilterValue(t.FieldByName("KodMat")), "1");
    // Gives "Cena =''and KodMat=''": the closing quote ends the value, so no space is needed
    // before "and". Only row 6 has neither value.
    t.SetFilter("Cena =" + kod + "and KodMat=" + mat);
    t.SetFiltered(true);
    EXPECT_EQ(Keys(t), std::vector<double>{6});
    // A text that is not empty is still no number.
    EXPECT_THROW(t.SetFilter("Cena='x'"), FilterError);
    // The null value can be tested for equality but has no order, so "less than" is refused.
    EXPECT_THROW(t.SetFilter("Cena<''"), FilterError);
}

TEST(FilterGrammarErrors, MalformedTextsAreFilterErrors) {
    // Some of these differ from accepted texts by one character: the decimal mark is a comma, so
    // 0.5 fails, and "and" needs a space after it, so "3andKodMat" fails where "3and KodMat"
    // passes.
    const char* bad[] = {
        "KodProf", "KodProf=", "=3", "KodProf=3 or KodProf=4", "KodProf=3 and", "KodProf==3",
        "KodProf=0.5", "Family='abc", "KodProf=3 KodMat=1", "(KodProf=3)", "KodProf=abc",
        "KodProf='abc'", "KodProf=3andKodMat=1", "KodProf=3 and and KodMat=1", "not KodProf=3",
        "KodProf=3,", "KodProf=1 2",
    };
    for (const char* text : bad) {
        Table t;
        MakeGauges(t);
        // Switched on first, because a text written while the filter is off is stored without
        // being parsed.
        t.SetFiltered(true);
        EXPECT_THROW(t.SetFilter(text), FilterError) << text;
    }
    Table t;
    MakeGauges(t);
    t.SetFiltered(true);
    // An unknown field has a message of its own, which names the field as it was written.
    EXPECT_EQ(ErrorOf([&] { t.SetFilter("Nope=1"); }), "Field 'Nope' not found");
}

// ---- when a filter takes effect ----------------------------------------------------

TEST(FilterTiming, WritingTheTextWhileOffOnlyStoresIt) {
    Table t;
    MakeGauges(t);
    // Positions count from 0, so this is the fourth row; storing a text must not move the cursor
    // away from it.
    t.MoveTo(3);
    t.SetFilter("KodProf=1");
    EXPECT_EQ(t.Filter(), "KodProf=1");
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_EQ(t.RecordCount(), 6);
    // Even a malformed text is only stored; it fails when switched on.
    t.SetFilter("KodProf==");
    EXPECT_THROW(t.SetFiltered(true), FilterError);
    // The failed switch leaves the filter off and all rows visible.
    EXPECT_FALSE(t.Filtered());
    EXPECT_EQ(t.RecordCount(), 6);
}

TEST(FilterTiming, SwitchingOnAppliesTheTextAndGoesToTheFirstRow) {
    Table t;
    MakeGauges(t);
    t.SetFilter("KodMat=15");
    // Row 6 does not pass the filter, so the cursor cannot simply stay on its row.
    t.MoveTo(5);
    t.SetFiltered(true);
    EXPECT_EQ(Keys(t), (std::vector<double>{3, 4, 5}));
    EXPECT_EQ(t.RecNo(), 0);
    // Switching on again still goes to the first row.
    t.Next();
    t.Next();
    // Setting the same state again is not a no-op: a setter that returned early on an unchanged
    // value would leave the cursor on the third row.
    t.SetFiltered(true);
    EXPECT_EQ(t.RecNo(), 0);
    EXPECT_EQ(t.FieldByName("KodProf").AsFloat(), 3);
    // Switching off shows every row, from the first.
    t.Next();
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 6);
    EXPECT_EQ(t.RecNo(), 0);
}

TEST(FilterTiming, WritingTheTextWhileOnAppliesItAtOnceEvenWhenUnchanged) {
    Table t;
    MakeGauges(t);
    t.SetFiltered(true);  // empty text: all rows
    EXPECT_EQ(t.RecordCount(), 6);
    t.SetFilter("KodMat=15");
    EXPECT_EQ(Keys(t), (std::vector<double>{3, 4, 5}));
    t.Last();
    // The same text again still moves the cursor, from position 2 back to 0.
    t.SetFilter("KodMat=15");
    EXPECT_EQ(t.RecNo(), 0);
    t.SetFilter("");
    EXPECT_EQ(t.RecordCount(), 6);
}

TEST(FilterTiming, AMalformedTextKeepsTheOldFilter) {
    Table t;
    MakeGauges(t);
    t.SetFilter("KodMat=15");
    t.SetFiltered(true);
    t.Next();
    // The new text has to be parsed before anything is replaced: afterwards the old text, its rows
    // and even the cursor position, 1 after Next(), are as they were.
    EXPECT_THROW(t.SetFilter("KodMat=="), FilterError);
    EXPECT_EQ(t.Filter(), "KodMat=15");
    EXPECT_TRUE(t.Filtered());
    EXPECT_EQ(Keys(t), (std::vector<double>{3, 4, 5}));
    EXPECT_EQ(t.RecNo(), 1);
}

TEST(FilterTiming, TheHandlersSequenceNeedsNoFirst) {
    Table t;
    MakeGauges(t);
    for (double k : {2.0, 4.0, 1.0}) {
        // From the second round on the filter is already on, so the empty text brings back all
        // rows and the next text selects at once. In the first round both are only stored until
        // the switch.
        t.SetFilter("");
        t.SetFilter("KodProf=" + store::FloatToStr(k));
        t.SetFiltered(true);
        EXPECT_EQ(t.FieldByName("KodProf").AsFloat(), k);
    }
}

TEST(FilterTiming, APendingRowIsPostedAndThenFiltered) {
    Table t;
    MakeGauges(t);
    t.SetFilter("KodMat=15");
    t.SetFiltered(true);
    t.Insert();
    t.FieldByName("KodProf").SetAsFloat(7);
    t.FieldByName("KodMat").SetAsString("15");
    t.Insert();  // posts row 7, which passes
    t.FieldByName("KodProf").SetAsFloat(8);
    t.FieldByName("KodMat").SetAsString("2");
    // Posting comes before filtering: row 8 is saved although it vanishes from view at once. With
    // the filter off the count is 8, the six original rows and the two new ones.
    t.SetFilter("KodMat=15");  // posts row 8, which does not
    EXPECT_EQ(Keys(t), (std::vector<double>{7, 3, 4, 5})) << "inserted at the cursor";
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 8);
}

TEST(FilterTiming, CaseInsensitivityAppliesWhenSwitched) {
    Table t;
    MakeGauges(t);
    t.SetFilter("Family='иванов*'");
    t.SetFiltered(true);
    EXPECT_EQ(Keys(t), (std::vector<double>{2}));
    // Takes effect without writing the text again: "Иванов" joins "иванова", while "ИВАШОВ" still
    // differs in a letter.
    t.SetFilterCaseInsensitive(true);
    EXPECT_EQ(Keys(t), (std::vector<double>{1, 2}));
    EXPECT_TRUE(t.FilterCaseInsensitive());
}

TEST(FilterTiming, ANumberComparedWithAStringFieldUsesItsText) {
    Table t;
    MakeGauges(t);
    t.SetFiltered(true);
    // The text made of "profile=" and the thickness number 0,55.
    t.SetFilter("profile=" + store::FloatToStr(0.55));
    EXPECT_EQ(Keys(t), (std::vector<double>{1, 5}));
    t.SetFilter("profile=" + store::FloatToStr(0.55) + "and KodMat=15");
    EXPECT_EQ(Keys(t), (std::vector<double>{5}));
}

// ---- master/detail ------------------------------------------------------------------

struct MasterDetail {
    // Members are destroyed in reverse order, so parts goes first, while its master still exists.
    Table products{"ClientDataSet8"};
    Table parts{"ClientDataSet9"};
    MasterDetail() {
        // Product 8 has three parts, 2 has none and 16 has one, which covers a full, an empty and
        // a single-row detail.
        Fill(products, {{"KodIzd", FieldType::Float, 0}, {"NameIzd", FieldType::String, 30}},
             {{8.0, std::string("Дефлектор")}, {2.0, std::string("Воздуховод")}, {16.0, std::string("Отвод")}});
        Fill(parts, {{"KodDet", FieldType::Float, 0}, {"KodIzd", FieldType::Float, 0}, {"NameDet", FieldType::String, 15}},
             {{1.0, 8.0, std::string("Заслонка")},
              {2.0, 8.0, std::string("Поворотный мех.")},
              {3.0, 8.0, std::string("Заклепка")},
              {4.0, 16.0, std::string("Фланец")}});
        parts.SetIndexFieldNames("KodIzd");
        parts.SetMaster(&products, "KodIzd");
    }
};

TEST(MasterDetailLink, TheDetailShowsTheRowsOfTheMastersCurrentRow) {
    MasterDetail md;
    EXPECT_EQ(Column(md.parts, "KodDet"), (std::vector<double>{1, 2, 3}));
    // Moves the detail off its first row, so that position 0 at the end is the work of the link.
    md.parts.Next();
    md.products.Next();  // 2: no parts
    EXPECT_TRUE(md.parts.IsEmpty());
    EXPECT_TRUE(md.parts.Eof());
    md.products.Next();  // 16
    EXPECT_EQ(Column(md.parts, "KodDet"), (std::vector<double>{4}));
    EXPECT_EQ(md.parts.RecNo(), 0);
}

TEST(MasterDetailLink, EveryMasterMoveSendsTheDetailToItsFirstRow) {
    MasterDetail md;
    md.parts.Last();
    // The master is already on its first row, yet the call must still send the detail back to its
    // own first row.
    md.products.First();
    EXPECT_EQ(md.parts.RecNo(), 0);
    md.parts.Last();
    md.products.SetFilter("KodIzd=8");
    md.products.SetFiltered(true);
    EXPECT_EQ(md.parts.RecNo(), 0);
    EXPECT_EQ(md.parts.FieldByName("KodDet").AsFloat(), 1);
}

TEST(MasterDetailLink, AnEmptyMasterShowsNothingAndInsertsGetANullLink) {
    MasterDetail md;
    md.products.SetFilter("KodIzd=99");
    md.products.SetFiltered(true);
    EXPECT_TRUE(md.parts.IsEmpty());
    md.parts.Insert();
    // There is no current master row to take the value from, so the link field of the new row
    // starts as null.
    EXPECT_TRUE(md.parts.FieldByName("KodIzd").IsNull());
    md.parts.FieldByName("KodDet").SetAsFloat(9);
    md.parts.Post();
    md.products.SetFiltered(false);
    // Without a master the detail shows its whole content: the four original parts and the one
    // just added.
    md.parts.SetMaster(nullptr, "");
    EXPECT_EQ(md.parts.RecordCount(), 5);
    md.parts.First();
    EXPECT_TRUE(md.parts.FieldByName("KodIzd").IsNull()) << "null keys sort first";
}

TEST(MasterDetailLink, AnInsertedDetailRowTakesTheMastersValue) {
    MasterDetail md;
    md.products.Last();  // 16
    md.parts.Insert();
    // Insert copies the link value from the master's current row, which keeps the new part visible
    // under product 16 after it is posted.
    EXPECT_EQ(md.parts.FieldByName("KodIzd").AsFloat(), 16);
    md.parts.FieldByName("KodDet").SetAsFloat(5);
    md.parts.FieldByName("NameDet").SetAsString("Хомут");
    md.parts.Post();
    // Parts 4 and 5 share the key 16, and the new one comes second here, unlike the insert at the
    // cursor in a table without an index.
    EXPECT_EQ(Column(md.parts, "KodDet"), (std::vector<double>{4, 5}));
    md.products.First();
    EXPECT_EQ(Column(md.parts, "KodDet"), (std::vector<double>{1, 2, 3}));
}

TEST(MasterDetailLink, AFilterOnTheDetailAppliesOnTopOfTheLink) {
    MasterDetail md;
    md.parts.SetFilter("KodDet>=2");
    md.parts.SetFiltered(true);
    // A row must pass both: the link leaves parts 1, 2 and 3 of product 8, and the filter then
    // drops 1. The filter stays on when the master moves.
    EXPECT_EQ(Column(md.parts, "KodDet"), (std::vector<double>{2, 3}));
    md.products.Last();
    EXPECT_EQ(Column(md.parts, "KodDet"), (std::vector<double>{4}));
}

TEST(MasterDetailLink, TheDetailFollowsDeletesEditsAndClosingOfTheMaster) {
    MasterDetail md;
    md.products.Delete();  // 8 goes, 2 is current
    EXPECT_TRUE(md.parts.IsEmpty());
    md.products.Edit();
    md.products.FieldByName("KodIzd").SetAsFloat(16);
    // The detail follows the value being edited; the change is not posted until the next line.
    EXPECT_EQ(Column(md.parts, "KodDet"), (std::vector<double>{4}));
    md.products.Post();
    md.products.Close();
    EXPECT_TRUE(md.parts.IsEmpty());
}

TEST(MasterDetailLink, ATableCannotBeItsOwnMaster) {
    MasterDetail md;
    // products is already the master of parts, so this would close a ring of two tables; the next
    // line tries a ring of one.
    EXPECT_THROW(md.products.SetMaster(&md.parts, "KodIzd"), Error);
    EXPECT_THROW(md.parts.SetMaster(&md.parts, "KodIzd"), Error);
}

TEST(MasterDetailLink, DestroyingTheMasterUnlinksTheDetail) {
    // Declared outside the block so that the detail outlives its master. The master's destructor
    // has to clear the link, or parts would keep a pointer to a destroyed table.
    Table parts;
    {
        Table products;
        Fill(products, {{"KodIzd", FieldType::Float, 0}}, {{8.0}});
        Fill(parts, {{"KodDet", FieldType::Float, 0}, {"KodIzd", FieldType::Float, 0}}, {{1.0, 8.0}, {2.0, 3.0}});
        // No index is set on parts here, so the link has to work without one; it leaves one row of
        // two.
        parts.SetMaster(&products, "KodIzd");
        EXPECT_EQ(parts.RecordCount(), 1);
    }
    EXPECT_EQ(parts.Master(), nullptr);
    EXPECT_EQ(parts.RecordCount(), 2);
}

} // namespace
