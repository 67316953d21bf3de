// The table engine: cursor, editing, posting, order, closed tables, notifications.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "helpers.h"
#include "store/numtext.h"

namespace {

using namespace storetest;
using store::Error;
using State = Table::State;

// Tests refer to these fields by position as well as by name: AppendRow fills them from the left,
// and CellAt(0, 0) reads NZap. Name holds at most 10 characters.
const std::vector<FieldDef> kLineFields = {
    {"NZap", FieldType::Float, 0},
    {"NZakaza", FieldType::Float, 0},
    {"KodProf", FieldType::Float, 0},
    {"Name", FieldType::String, 10},
};

// Order lines 1..n, all of order 7, names "a", "b", ...
void MakeLines(Table& t, int n, double order = 7) {
    std::vector<std::vector<V>> rows;
    // KodProf cycles through 1, 2, 0, so it repeats from the fourth row on. The name is a single
    // letter counted from 'a', which limits n to 26 if names are to stay letters.
    for (int i = 1; i <= n; ++i) rows.push_back({double(i), order, double(i % 3), std::string(1, char('a' + i - 1))});
    // Fill ends with First, so a test starts on row 1 in browse state with nothing pending.
    Fill(t, kLineFields, rows);
}

// Reads the key of the current row. On an empty table it gives 0, not an error, so a 0 here can
// mean that there is no row.
double Key(Table& t) { return t.FieldByName("NZap").AsFloat(); }

// ---- cursor --------------------------------------------------------------------

TEST(TableCursor, EmptyTableLastReadsZeroAndEof) {
    Table t;
    t.CreateDataSet(kLineFields);
    // Last finds no row to stand on: numbers read as 0, texts as empty, and RecNo is -1.
    t.Last();
    EXPECT_EQ(Key(t), 0);
    EXPECT_EQ(t.FieldByName("Name").AsString(), "");
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(t.RecNo(), -1);
}

TEST(TableCursor, WalkFirstNextPriorLast) {
    Table t;
    MakeLines(t, 3);
    EXPECT_EQ(Key(t), 1);
    EXPECT_FALSE(t.Eof());
    t.Next();
    EXPECT_EQ(Key(t), 2);
    t.Last();
    EXPECT_EQ(Key(t), 3);
    // Standing on the last row is not the end yet. Eof comes up only when Next is called there and
    // cannot move.
    EXPECT_FALSE(t.Eof());
    t.Prior();
    EXPECT_EQ(Key(t), 2);
    t.Prior();
    // The second of these two calls finds no earlier row, so the cursor stays on row 1 and Bof
    // holds.
    t.Prior();
    EXPECT_EQ(Key(t), 1);
    EXPECT_TRUE(t.Bof());
    // MoveTo counts from 0: with three rows, 2 is the last valid position and 3 raises.
    t.MoveTo(2);
    EXPECT_EQ(Key(t), 3);
    EXPECT_THROW(t.MoveTo(3), Error);
}

TEST(TableCursor, NextOnTheLastRowStaysAndSetsEof) {
    Table t;
    MakeLines(t, 3);
    std::vector<double> walked;
    // The usual walk depends on Eof rising only after a Next that could not move. If it rose on
    // reaching row 3, that row would be left out.
    while (!t.Eof()) {
        walked.push_back(Key(t));
        t.Next();
    }
    EXPECT_EQ(walked, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Key(t), 3);
    // Calling Next again at the end changes nothing, and First clears Eof again.
    t.Next();
    EXPECT_EQ(Key(t), 3);
    EXPECT_TRUE(t.Eof());
    t.First();
    EXPECT_FALSE(t.Eof());
}

TEST(TableCursor, DeleteMovesToTheFollowingRowOrBackToTheNewLast) {
    Table t;
    MakeLines(t, 4);
    // Deleting row 2 puts the cursor on row 3, which took its place. Deleting the last row, 4,
    // leaves nothing after it, so the cursor falls back to 3.
    t.MoveTo(1);  // row 2
    t.Delete();
    EXPECT_EQ(Key(t), 3);
    t.Last();     // row 4
    t.Delete();
    EXPECT_EQ(Key(t), 3);
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{1, 3}));
    // Two rows are left, so these calls empty the table; the next Delete has no row and raises.
    t.Delete();
    t.Delete();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(ErrorOf([&] { t.Delete(); }), "Cannot perform this operation on an empty dataset");
}

// The handlers' group delete: while the current row matches, Delete then Next.
std::vector<double> DeleteLoop(Table& t, double order) {
    std::vector<double> removed;
    // The loop has no Eof check: it ends because an empty table reads NZakaza as 0. The order
    // passed in must therefore not be 0, or the loop would go on to a Delete on an empty table,
    // which raises.
    while (t.FieldByName("NZakaza").AsFloat() == order) {
        removed.push_back(Key(t));
        t.Delete();
        t.Next();
    }
    return removed;
}

// Delete already moves to the following row, so the extra Next skips one, and the skipped rows go
// on the way back. With five rows: 1, 3 and 5 are deleted going forward; after 5 the cursor falls
// back to 4, where Next cannot move, then 4 and 2 go. Changing where Delete leaves the cursor
// would change this order.
TEST(TableCursor, DeleteThenNextLoopRemovesEveryVisibleRow) {
    const struct { int rows; std::vector<double> order; } cases[] = {
        {1, {1}},
        {2, {1, 2}},
        {3, {1, 3, 2}},
        {5, {1, 3, 5, 4, 2}},
        {6, {1, 3, 5, 6, 4, 2}},
    };
    for (const auto& c : cases) {
        Table t;
        t.CreateDataSet(kLineFields);
        // Rows of order 7 interleaved with rows of order 8 that must survive.
        for (int i = 1; i <= c.rows; ++i) {
            AppendRow(t, {double(i), 7.0, 1.0, std::string("x")});
            AppendRow(t, {double(100 + i), 8.0, 1.0, std::string("y")});
        }
        // The filter hides the rows of order 8, so the cursor moves only among those of order 7
        // although both kinds alternate in storage.
        t.SetFilter("NZakaza=7");
        t.SetFiltered(true);
        EXPECT_EQ(DeleteLoop(t, 7), c.order) << c.rows << " rows";
        EXPECT_TRUE(t.IsEmpty());
        EXPECT_EQ(t.FieldByName("NZakaza").AsFloat(), 0);
        // With the filter off the hidden rows come back: one of order 8 was added per row of order
        // 7, so the count must equal c.rows.
        t.SetFiltered(false);
        EXPECT_EQ(t.RecordCount(), c.rows);
        for (double v : Column(t, "NZakaza")) EXPECT_EQ(v, 8);
    }
}

// ---- editing and posting -----------------------------------------------------------

TEST(TableEditing, WritesOutsideInsertOrEditRaise) {
    Table t;
    MakeLines(t, 2);
    // One entry for each of these ways to write a field. The table is left in browse state, and
    // each write must raise before it touches the value, which the column check at the end
    // confirms.
    const std::vector<std::function<void()>> writes = {
        [&] { t.FieldByName("NZap").SetAsFloat(5); },
        [&] { t.FieldByName("NZap").SetAsInteger(5); },
        [&] { t.FieldByName("Name").SetAsString("z"); },
        [&] { t.FieldByName("NZap").SetAsCurrency(5); },
        [&] { t.FieldByName("NZap").Clear(); },
    };
    for (const auto& w : writes) EXPECT_EQ(ErrorOf(w), "Dataset not in edit or insert mode");
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{1, 2}));
}

TEST(TableEditing, APendingRowIsPostedByTheNextOperation) {
    // None of these operations calls Post itself. Each has to post the pending row first, or the
    // user's input would be lost when the cursor, the order or the filter changes.
    const struct { const char* name; std::function<void(Table&)> op; } ops[] = {
        {"Next", [](Table& t) { t.Next(); }},
        {"First", [](Table& t) { t.First(); }},
        {"Last", [](Table& t) { t.Last(); }},
        {"Prior", [](Table& t) { t.Prior(); }},
        {"Insert", [](Table& t) { t.Insert(); }},
        {"Edit", [](Table& t) { t.Edit(); }},
        {"MergeChangeLog", [](Table& t) { t.MergeChangeLog(); }},
        {"Filtered on", [](Table& t) { t.SetFiltered(true); }},
        {"Filter while on", [](Table& t) { t.SetFiltered(true); t.SetFilter("NZap>0"); }},
        {"IndexFieldNames", [](Table& t) { t.SetIndexFieldNames("Name"); }},
    };
    for (const auto& o : ops) {
        // Each operation runs against a pending insert and a pending edit, on a fresh table each
        // time so that no state carries over.
        for (bool editing : {false, true}) {
            Table t;
            MakeLines(t, 2);
            if (editing) {
                t.Edit();
                t.FieldByName("Name").SetAsString("edited");
            } else {
                t.Insert();
                t.FieldByName("NZap").SetAsFloat(9);
                t.FieldByName("Name").SetAsString("new");
            }
            o.op(t);
            // Cancel must drop only the newly started insert or edit. The earlier row was posted
            // by then, so "edited" or "new" still has to be found afterwards.
            if (t.GetState() != State::Browse) t.Cancel(); // Insert/Edit start a new one
            // All rows must be visible for the count, whatever filter the operation left on.
            t.SetFiltered(false);
            const auto names = TextColumn(t, "Name");
            if (editing) {
                // An edit must change a row in place, so the count stays 2; an insert must add
                // exactly one row, giving 3.
                EXPECT_NE(std::find(names.begin(), names.end(), "edited"), names.end()) << o.name;
                EXPECT_EQ(t.RecordCount(), 2) << o.name;
            } else {
                EXPECT_NE(std::find(names.begin(), names.end(), "new"), names.end()) << o.name;
                EXPECT_EQ(t.RecordCount(), 3) << o.name;
            }
        }
    }
}

TEST(TableEditing, CancelDropsAnInsertAndRestoresAnEdit) {
    Table t;
    MakeLines(t, 2);
    t.Insert();
    t.FieldByName("NZap").SetAsFloat(9);
    // A pending insert already counts as a visible row, before any Post.
    EXPECT_EQ(t.RecordCount(), 3);
    t.Cancel();
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{1, 2}));
    // Edit keeps the old values until Post, so Cancel can bring back 1 after 42 was written.
    t.Edit();
    t.FieldByName("NZap").SetAsFloat(42);
    t.Cancel();
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{1, 2}));
    // Delete during an insert cancels it.
    t.Insert();
    // Only the pending row goes. A count of 1 here would mean that a stored row was deleted as
    // well.
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.GetState(), State::Browse);
}

TEST(TableEditing, InsertedRowIsAtTheCursorAndAppendedAtTheEnd) {
    Table t;
    MakeLines(t, 3);
    t.MoveTo(1);
    t.Insert();
    // The new row takes position 1 and pushes row 2 down. Its fields start as null, not as a copy
    // of the neighbouring row.
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_TRUE(t.FieldByName("NZap").IsNull());
    t.FieldByName("NZap").SetAsFloat(10);
    // Append posts the pending row 10 before it starts its own, so both end up in the table: 10
    // before row 2, 20 after row 3.
    t.Append();
    t.FieldByName("NZap").SetAsFloat(20);
    t.Post();
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{1, 10, 2, 3, 20}));
    EXPECT_EQ(Key(t), 20);
}

TEST(TableEditing, RowsGoToTheirSortedPlaceWhenPosted) {
    Table t;
    // The order is set while the table is still closed and applies once CreateDataSet opens it.
    t.SetIndexFieldNames("NZap");
    t.CreateDataSet(kLineFields);
    for (double k : {5.0, 1.0, 3.0, 4.0, 2.0}) {
        t.Insert();
        t.FieldByName("NZap").SetAsFloat(k);
        t.Post();
        // Posting may move the row away from where it was inserted. The cursor has to follow the
        // row and not stay at the old position, or code that reads the row after Post would read
        // another one.
        EXPECT_EQ(Key(t), k) << "cursor on the posted row";
    }
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{1, 2, 3, 4, 5}));
    // Editing the key moves the row.
    t.First();
    t.Edit();
    // Key 1 becomes 10, so on Post the row moves from the first place to the last, with the cursor
    // still on it.
    t.FieldByName("NZap").SetAsFloat(10);
    t.Post();
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{2, 3, 4, 5, 10}));
    EXPECT_EQ(Key(t), 10);
    // Last row's key plus one: the new-key rule's reading.
    t.Last();
    EXPECT_EQ(Key(t), 10);
}

TEST(TableEditing, EditOnAnEmptyTableStartsAnInsert) {
    Table t;
    t.CreateDataSet(kLineFields);
    // There is no row to edit, so Edit starts a new one, and callers need no separate case for an
    // empty table.
    t.Edit();
    EXPECT_EQ(t.GetState(), State::Insert);
    t.FieldByName("NZap").SetAsFloat(1);
    // Merging posts the pending insert first, so the row is counted.
    t.MergeChangeLog();
    EXPECT_EQ(t.RecordCount(), 1);
}

// ---- order -----------------------------------------------------------------------

TEST(TableOrder, IndexFieldNamesIsAscendingStableWithNullsFirst) {
    Table t;
    // KodProf is null throughout; NZakaza has one null and two pairs of equal values, to show
    // where nulls go and that equal keys keep their order.
    Fill(t, kLineFields,
         {{1.0, 3.0, kNull, std::string("a")},
          {2.0, 1.0, kNull, std::string("b")},
          {3.0, kNull, kNull, std::string("c")},
          {4.0, 3.0, kNull, std::string("d")},
          {5.0, 1.0, kNull, std::string("e")}});
    // Position 3 is row "d". After sorting it is the last of five rows, and the cursor must have
    // gone with it.
    t.MoveTo(3);
    // The field name is matched without regard to case. The null row "c" comes first, then "b" and
    // "e" with 1, then "a" and "d" with 3, each pair in stored order.
    t.SetIndexFieldNames("nzakaza");
    EXPECT_EQ(TextColumn(t, "Name"), (std::vector<std::string>{"c", "b", "e", "a", "d"}));
    EXPECT_EQ(t.FieldByName("Name").AsString(), "d") << "the cursor keeps its row";
    t.SetIndexFieldNames("Name");
    EXPECT_EQ(TextColumn(t, "Name"), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    t.SetIndexFieldNames("");
    EXPECT_EQ(TextColumn(t, "Name"), (std::vector<std::string>{"a", "b", "c", "d", "e"})) << "stored order";
    // A name that does not exist raises, and the former setting, here empty, stays in force.
    EXPECT_EQ(ErrorOf([&] { t.SetIndexFieldNames("Nope"); }), "Field 'Nope' not found");
    EXPECT_EQ(t.IndexFieldNames(), "");
}

TEST(TableOrder, StoredOrderComesBackAfterAKeyedOrder) {
    Table t;
    // A row may give fewer values than there are fields: AppendRow writes those it gets and leaves
    // the rest null.
    Fill(t, kLineFields, {{3.0}, {1.0}, {2.0}});
    t.SetIndexFieldNames("NZap");
    t.Insert();
    t.FieldByName("NZap").SetAsFloat(0);
    t.Post();
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{0, 1, 2, 3}));
    t.SetIndexFieldNames("");
    // Sorting only changes the view. The row with key 0 was shown first under the index, but it
    // was stored last, and that is where it appears once the index is gone.
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{3, 1, 2, 0}));
}

TEST(TableOrder, DefaultOrderFollowsThePrimaryKey) {
    Table t;
    Fill(t, kLineFields, {{3.0}, {1.0}, {2.0}});
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{3, 1, 2}));
    // Setting the primary key flag reorders the rows at once, without an index being named.
    t.SetPrimaryKey(true);
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{1, 2, 3}));
    // A row appended at the end still goes to its place by key when posted.
    AppendRow(t, {0.5});
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{0.5, 1, 2, 3}));
    // IndexFieldNames wins over the default order.
    t.SetIndexFieldNames("KodProf;NZap");
    // Clearing the index returns to the key order, not to the stored order 3, 1, 2, because the
    // primary key flag is still set.
    t.SetIndexFieldNames("");
    EXPECT_EQ(Column(t, "NZap"), (std::vector<double>{0.5, 1, 2, 3}));
}

TEST(TableOrder, NotANumberSortsAfterEveryNumber) {
    Table t;
    const double nan = std::nan("");
    // NaN compares false with every number, so a plain less-than is no valid ordering for a sort
    // once NaN is among the keys. Three of them are scattered here so that the comparison has to
    // give them a fixed place.
    Fill(t, kLineFields, {{nan}, {3.0}, {kNull}, {nan}, {-1.0}, {2.0}, {nan}, {1.0}});
    t.SetIndexFieldNames("NZap");
    const auto keys = Column(t, "NZap");
    // An ASSERT, because the iterator ranges and indexes below would run out of bounds with fewer
    // keys.
    ASSERT_EQ(keys.size(), 8u);
    EXPECT_EQ(std::vector<double>(keys.begin() + 1, keys.begin() + 5), (std::vector<double>{-1, 1, 2, 3}));
    // Column returns bare numbers and cannot show a null, so the first row is checked through its
    // cell.
    EXPECT_TRUE(t.CellAt(0, 0).isNull());
    for (size_t i = 5; i < 8; ++i) EXPECT_TRUE(std::isnan(keys[i]));
}

// ---- fields and conversions -------------------------------------------------------

TEST(TableFields, FieldByNameIgnoresCase) {
    Table t;
    t.CreateDataSet({{"KolEd", FieldType::Float, 0}, {"KodMat", FieldType::String, 3}});
    AppendRow(t, {2.0, std::string("15")});
    EXPECT_EQ(t.FieldByName("kolEd").AsFloat(), 2);
    EXPECT_EQ(t.FieldByName("Kodmat").AsString(), "15");
    // FieldName gives the spelling from the definition, not the one used in the lookup.
    EXPECT_EQ(t.FieldByName("KODMAT").FieldName(), "KodMat");
    EXPECT_EQ(ErrorOf([&] { t.FieldByName("Cena"); }), "Field 'Cena' not found");
}

// An open table with one field of each of four types and a row still being inserted. The Append in
// the constructor is never posted, so the setters are accepted and a test starts with all fields
// null. Field S is 6 characters wide, which the tests on cutting rely on.
struct FieldFixture {
    Table t;
    FieldFixture() {
        t.CreateDataSet({{"F", FieldType::Float, 0},
                         {"M", FieldType::Money, 0},
                         {"S", FieldType::String, 6},
                         {"D", FieldType::Date, 0}});
        t.Append();
    }
    store::Field F() { return t.FieldByName("F"); }
    store::Field M() { return t.FieldByName("M"); }
    store::Field S() { return t.FieldByName("S"); }
    store::Field D() { return t.FieldByName("D"); }
};

TEST(TableConversions, FloatReadAsTextIntegerAndCurrency) {
    // Halves go to even for integers too: 2.5 -> 2 but 3.5 -> 4. As currency 836.77145 becomes
    // 836.7714 and 0.00015 becomes 0.0002, by the same rule at the fourth decimal.
    const struct { double v; const char* text; int64_t integer; double currency; } cases[] = {
        {100, "100", 100, 100},
        {0.55, "0,55", 1, 0.55},
        {0.1 + 0.2, "0,3", 0, 0.3},
        {2.5, "2,5", 2, 2.5},
        {3.5, "3,5", 4, 3.5},
        {-2.5, "-2,5", -2, -2.5},
        {1e20, "1E20", 0, 0},
        {1.5e-7, "1,5E-7", 0, 0},
        {836.77145, "836,77145", 837, 836.7714},
        {0.00015, "0,00015", 0, 0.0002},
    };
    for (const auto& c : cases) {
        FieldFixture f;
        f.F().SetAsFloat(c.v);
        EXPECT_EQ(f.F().AsString(), c.text);
        EXPECT_EQ(f.F().AsFloat(), c.v);
        // 1e20 fits neither int64 nor the money range, so only its text and float are checked; the
        // zeros in its row are not expected results.
        if (std::fabs(c.v) < 1e15) {
            EXPECT_EQ(f.F().AsInteger(), c.integer) << c.text;
            EXPECT_DOUBLE_EQ(f.F().AsCurrency(), c.currency) << c.text;
        }
    }
}

TEST(TableConversions, NullReadsEmptyTextAndZero) {
    FieldFixture f;
    for (store::Field fld : {f.F(), f.M(), f.D()}) {
        EXPECT_TRUE(fld.IsNull());
        EXPECT_EQ(fld.AsString(), "");
        EXPECT_EQ(fld.AsFloat(), 0);
        EXPECT_EQ(fld.AsInteger(), 0);
        EXPECT_EQ(fld.AsCurrency(), 0);
    }
    EXPECT_EQ(f.S().AsString(), "");
    // A null text field reads as an empty string, and that is no number. Unlike the other field
    // types it raises here and does not give 0.
    EXPECT_EQ(ErrorOf([&] { f.S().AsFloat(); }), "'' is not a valid floating point value");
    EXPECT_EQ(ErrorOf([&] { f.S().AsInteger(); }), "'' is not a valid integer value");
}

TEST(TableConversions, StringReadAsNumber) {
    // A null floatError marks a text that must parse to value; otherwise the exact message is
    // compared and value is not used.
    const struct { const char* text; const char* floatError; double value; } cases[] = {
        {"7,85", nullptr, 7.85},
        {"0,55", nullptr, 0.55},
        {"15", nullptr, 15},
        {" -3 ", nullptr, -3},
        {"7.85", "'7.85' is not a valid floating point value", 0},
        {"abc", "'abc' is not a valid floating point value", 0},
        {"1,2x", "'1,2x' is not a valid floating point value", 0},
    };
    for (const auto& c : cases) {
        FieldFixture f;
        f.S().SetAsString(c.text);
        if (c.floatError) {
            EXPECT_EQ(ErrorOf([&] { f.S().AsFloat(); }), c.floatError);
            EXPECT_THROW(f.S().AsCurrency(), store::ConversionError);
        } else {
            EXPECT_DOUBLE_EQ(f.S().AsFloat(), c.value) << c.text;
        }
    }
    FieldFixture f;
    f.S().SetAsString("15");
    EXPECT_EQ(f.S().AsInteger(), 15);
    // Reading as an integer does not round a text: "1,5" raises, although a float field holding
    // 2.5 reads as 2.
    f.S().SetAsString("1,5");
    EXPECT_EQ(ErrorOf([&] { f.S().AsInteger(); }), "'1,5' is not a valid integer value");
}

TEST(TableConversions, WritesToAStringFieldAreCutToItsWidth) {
    // Width counts characters, not bytes: six Cyrillic letters are kept, though they take twelve
    // bytes in UTF-8. Each of the two characters in the third case becomes one question mark.
    // Numbers become text first and are then cut without rounding: 12.34567 as currency is
    // "12,3457", stored as "12,345".
    const struct { std::function<void(store::Field)> write; const char* stored; } cases[] = {
        {[](store::Field s) { s.SetAsString("12345678"); }, "123456"},
        {[](store::Field s) { s.SetAsString("Герметик"); }, "Гермет"},
        {[](store::Field s) { s.SetAsString("日本"); }, "??"},
        {[](store::Field s) { s.SetAsFloat(0.55); }, "0,55"},
        {[](store::Field s) { s.SetAsFloat(1.0 / 3); }, "0,3333"},
        {[](store::Field s) { s.SetAsFloat(1e20); }, "1E20"},
        {[](store::Field s) { s.SetAsInteger(1234567); }, "123456"},
        {[](store::Field s) { s.SetAsCurrency(12.34567); }, "12,345"},
        {[](store::Field s) { s.SetAsMoney(store::Money::fromUnits(2150000)); }, "215"},
        {[](store::Field s) { s.SetAsDateTime(store::DayNumber(2024, 3, 5)); }, "05.03."},
    };
    for (const auto& c : cases) {
        FieldFixture f;
        c.write(f.S());
        EXPECT_EQ(f.S().AsString(), c.stored);
    }
}

TEST(TableConversions, NumbersWrittenToNumericFields) {
    FieldFixture f;
    f.F().SetAsInteger(12);
    EXPECT_EQ(f.F().AsFloat(), 12);
    f.F().SetAsString("0,7");
    EXPECT_EQ(f.F().AsFloat(), 0.7);
    // The text is parsed before anything is stored, so a bad one leaves the 0.7 written earlier.
    EXPECT_EQ(ErrorOf([&] { f.F().SetAsString("0.7"); }), "'0.7' is not a valid floating point value");
    EXPECT_EQ(f.F().AsFloat(), 0.7) << "a failed write leaves the value";
    // For a numeric field an empty text means null; it is neither zero nor a conversion error.
    f.F().SetAsString("");
    EXPECT_TRUE(f.F().IsNull());
    // Currency is rounded to four decimals when written, so 1.23456 reads back as 1.2346. The sum
    // 0.1 + 0.2 likewise becomes exactly 3000 units and loses its binary tail.
    f.M().SetAsCurrency(1.23456);
    EXPECT_EQ(f.M().AsFloat(), 1.2346);
    f.M().SetAsFloat(0.1 + 0.2);
    EXPECT_EQ(f.M().AsMoney().units(), 3000);
    EXPECT_EQ(f.M().AsString(), "0,3");
}

TEST(TableConversions, Dates) {
    FieldFixture f;
    f.D().SetAsDateTime(store::DayNumber(2024, 2, 29));
    EXPECT_EQ(f.D().AsString(), "29.02.2024");
    EXPECT_EQ(f.D().AsDate(), store::DayNumber(2024, 2, 29));
    // Read as a float, a date counts days from 30.12.1899, whose day number is 693594; AsDate
    // gives the day number counted from 01.01.0001, which is day 1.
    EXPECT_EQ(f.D().AsFloat(), store::DayNumber(2024, 2, 29) - 693594);
    f.D().SetAsDateTime(store::Today());
    EXPECT_EQ(f.D().AsDate(), store::Today());
    // A day or month may be typed with one digit; reading it back gives two. A day the month does
    // not have, such as 31.02, raises.
    f.D().SetAsString("1.5.2023");
    EXPECT_EQ(f.D().AsString(), "01.05.2023");
    EXPECT_THROW(f.D().SetAsString("31.02.2023"), store::ConversionError);
    EXPECT_EQ(store::DayNumber(1899, 12, 30), 693594);
    EXPECT_EQ(store::DayNumber(1, 1, 1), 1);
    EXPECT_EQ(store::DayToText(1), "01.01.0001");
    // DayToDate and DayNumber must undo each other, from the first day on.
    for (int32_t day : {1, 693594, 738000, 3652059}) {
        int y, m, d;
        store::DayToDate(day, y, m, d);
        EXPECT_EQ(store::DayNumber(y, m, d), day);
    }
}

// ---- closed tables -------------------------------------------------------------------

TEST(TableClosed, EveryOperationButALoadFails) {
    // Each operation must report the closed table itself. For SaveToFile the check has to come
    // before the path is opened, or the message would be about the file.
    const struct { const char* name; std::function<void(Table&)> op; } ops[] = {
        {"First", [](Table& t) { t.First(); }},
        {"Next", [](Table& t) { t.Next(); }},
        {"Prior", [](Table& t) { t.Prior(); }},
        {"Last", [](Table& t) { t.Last(); }},
        {"Insert", [](Table& t) { t.Insert(); }},
        {"Append", [](Table& t) { t.Append(); }},
        {"Edit", [](Table& t) { t.Edit(); }},
        {"Post", [](Table& t) { t.Post(); }},
        {"Cancel", [](Table& t) { t.Cancel(); }},
        {"Delete", [](Table& t) { t.Delete(); }},
        {"MergeChangeLog", [](Table& t) { t.MergeChangeLog(); }},
        {"FieldByName", [](Table& t) { t.FieldByName("NZap"); }},
        {"RecordCount", [](Table& t) { t.RecordCount(); }},
        {"IsEmpty", [](Table& t) { t.IsEmpty(); }},
        {"SaveToPacket", [](Table& t) { t.SaveToPacket(); }},
        {"SaveToFile", [](Table& t) { t.SaveToFile("/nonexistent/never.cds"); }},
        {"CellAt", [](Table& t) { t.CellAt(0, 0); }},
    };
    for (const auto& o : ops) {
        Table t;
        MakeLines(t, 2);
        // A field handle taken while the table was open does not keep the data alive: reading it
        // after Close raises the same error.
        store::Field kept = t.FieldByName("NZap");
        t.Close();
        EXPECT_EQ(ErrorOf([&] { o.op(t); }), "Cannot perform this operation on a closed dataset") << o.name;
        EXPECT_EQ(ErrorOf([&] { kept.AsFloat(); }), "Cannot perform this operation on a closed dataset");
        // These queries still answer on a closed table, so a caller can test the state, and a loop
        // on Eof ends at once.
        EXPECT_TRUE(t.Eof());
        EXPECT_FALSE(t.Active());
        EXPECT_EQ(t.GetState(), State::Inactive);
    }
}

TEST(TableClosed, AFailedLoadLeavesTheTableClosedAndItsFileUntouched) {
    TempDir dir;
    Table t;
    // The table starts open with two rows. The failed load must close it and not leave the old
    // rows in place, where they could be taken for the file's contents.
    MakeLines(t, 2);
    const std::string missing = dir.File("nope.cds");
    EXPECT_EQ(ErrorOf([&] { t.LoadFromFile(missing); }),
              "Cannot open file \"" + missing + "\". No such file or directory");
    EXPECT_FALSE(t.Active());
    // A table that was not loaded is never saved over a good file.
    const std::string good = dir.File("good.cds");
    WriteBytes(good, {1, 2, 3});
    // The closed table has to be noticed before the target is opened for writing, since opening
    // could already truncate it; the three bytes must survive.
    EXPECT_THROW(t.SaveToFile(good), Error);
    EXPECT_EQ(ReadBytes(good), (std::vector<uint8_t>{1, 2, 3}));
    // Property setters work on a closed table and take effect at the next load.
    t.SetIndexFieldNames("Name");
    t.SetFilter("NZakaza=7");
    t.SetFiltered(true);
    Table src;
    MakeLines(src, 3);
    const auto packet = src.SaveToPacket();
    // All three source rows belong to order 7, so the filter set beforehand lets them all through.
    t.LoadFromPacket(packet.data(), packet.size(), "built-in");
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.GetState(), State::Browse);
}

TEST(TableClosed, ALoadWithAFilterOnAMissingFieldFails) {
    Table src;
    MakeLines(src, 1);
    const auto packet = src.SaveToPacket();
    Table t;
    // A closed table has no fields to check the filter against, so a wrong name is accepted here
    // and raises only when the load applies it. The table then stays closed, without showing
    // unfiltered rows.
    t.SetFilter("Nope=1");
    t.SetFiltered(true);
    EXPECT_EQ(ErrorOf([&] { t.LoadFromPacket(packet.data(), packet.size(), "p"); }), "Field 'Nope' not found");
    EXPECT_FALSE(t.Active());
}

// ---- notifications --------------------------------------------------------------

TEST(TableNotify, SubscribersHearOfEveryVisibleChange) {
    Table t;
    MakeLines(t, 3);
    int calls = 0;
    const int id = t.Subscribe([&] { ++calls; });
    // The order of the steps matters: the text can only be written after Edit, Post needs that
    // edit, and Close comes last because the other operations raise on a closed table.
    const std::vector<std::function<void()>> changes = {
        [&] { t.Next(); },
        [&] { t.Edit(); },
        [&] { t.FieldByName("Name").SetAsString("q"); },
        [&] { t.Post(); },
        [&] { t.Delete(); },
        [&] { t.SetFiltered(true); },
        [&] { t.SetIndexFieldNames("Name"); },
        [&] { t.Close(); },
    };
    for (const auto& change : changes) {
        const int before = calls;
        change();
        // Greater and not equal to one more, because one operation may notify more than once.
        EXPECT_GT(calls, before);
    }
    t.Unsubscribe(id);
    const int after = calls;
    // Refilling the closed table and moving in it would both notify a subscriber; the count must
    // stay where it was.
    MakeLines(t, 2);
    t.Next();
    EXPECT_EQ(calls, after);
}

TEST(TableNotify, UnsubscribedCallbacksAreNotCalled) {
    Table t;
    MakeLines(t, 3);
    int a = 0, b = 0;
    int idB = 0;
    // The first callback removes the second while a notification is under way, so the table must
    // not go on to call an entry removed in the meantime. idB is captured by reference because its
    // value is known only after the second Subscribe.
    t.Subscribe([&] { ++a; t.Unsubscribe(idB); });
    idB = t.Subscribe([&] { ++b; });
    t.Next();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // The callback now unsubscribes an id that is already gone; that must have no effect, and the
    // first subscriber still gets its call.
    t.Next();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

} // namespace
