// Workers and work records: booking a quantity of an order line to a worker
// (keys, date, both refusals, the mended refusals of quantities that are not
// a positive number), the surname search, saving and deleting from the
// toolbar, and the data work of the payroll, workers' and staff views.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/tablework.h"
#include "labour/payroll.h"
#include "store/numtext.h"
#include "views_fixture.h"

namespace views_test {
namespace {

namespace fs = std::filesystem;

// One work record reduced to the five fields the tests compare. The date is kept as its text, so
// an expected value also fixes the day.month.year form.
struct Rec {
    double KodZp, Nomer, NZap, Kol;
    std::string Dta;
    bool operator==(const Rec&) const = default;
};
// gtest finds this by argument type and prints a failed comparison field by field instead of as
// raw bytes.
void PrintTo(const Rec& r, std::ostream* os) {
    *os << "{KodZp " << r.KodZp << ", Nomer " << r.Nomer << ", NZap " << r.NZap << ", Kol " << r.Kol
        << ", Dta " << r.Dta << "}";
}

// Walks the table with its own cursor, so the result holds what the current filter lets through
// and the cursor ends past the last row. Use AllRecords() when the filter or the current row must
// stay as it is.
std::vector<Rec> Records(store::Table& t) {
    std::vector<Rec> out;
    for (t.First(); !t.Eof(); t.Next())
        out.push_back({t.FieldByName("KodZp").AsFloat(), t.FieldByName("Nomer").AsFloat(),
                       t.FieldByName("NZap").AsFloat(), t.FieldByName("Kol").AsFloat(),
                       t.FieldByName("Dta").AsString()});
    return out;
}

class Payroll : public ViewsFixture {
protected:
    // Each test starts with the payroll view open and a fixed day in the picker, so expected dates
    // do not depend on the day of the run.
    Payroll() {
        f().N18Click(); // the payroll view: workers and records reloaded
        f().form.DatePicker1.date = store::DayNumber(2026, 12, 15);
    }
    // Adds the row in memory only. Until a save command runs, the file lacks it and reopening the
    // view drops it.
    void AddWorker(int nomer, const std::string& family) {
        AddRow(db().ClientDataSet10, {{"Nomer", std::to_string(nomer)}, {"Family", family},
                                      {"FirstName", "Иван"}, {"MidlName", "Иванович"}});
    }
    // An order line as the add writes it, saved.
    void AddLine(int nzap, const std::string& kolEd) {
        store::Table& lines = db().ClientDataSet1;
        AddRow(lines, {{"NZap", std::to_string(nzap)}, {"Nzakaza", "1"}, {"KodIzd", "2"},
                       {"IzdName", "Воздуховод"}, {"KolEd", kolEd}});
        // Saved at once, so a later comparison of Files() shows only what the step under test
        // wrote.
        db().Save(1);
    }
    // Two workers and one line of 10 on file, the line selected.
    void Standard() {
        AddWorker(1, "Иванов");
        AddWorker(2, "Петров");
        // This command writes the worker list to its file. Without it both workers would be lost
        // when a test opens the view again.
        f().form.BtnAddWorker.Click();
        AddLine(1, "10");
        SelectLine(1);
    }
    // Moving the cursor alone is not enough: the click handler is what makes the line the one
    // being booked and filters the records to it. The helper returns void because ASSERT_ macros
    // require it.
    void SelectLine(int nzap) {
        ASSERT_TRUE(Seek(db().ClientDataSet1, "NZap", nzap));
        f().DBGrid1CellClick();
    }
    // Books to the line last given to SelectLine(). The answer is queued before the double click,
    // since the quantity is asked for while the handler runs. Quantities are typed with a decimal
    // comma.
    void Book(int nomer, const std::string& answer) {
        ASSERT_TRUE(Seek(db().ClientDataSet10, "Nomer", nomer));
        prompt().Answer(answer);
        f().DBGrid10DblClick();
    }
    // Reads through a separate table opened from the file, so it shows what was really written and
    // not what is still in memory.
    std::vector<Rec> RecordsOnFile() {
        OnFile on(dir.path(), "Zarplata.cds");
        return Records(on.t);
    }
    // Goes through a packet into a scratch table, which gives the records of all lines in stored
    // order and leaves the filter and cursor of the live table alone.
    std::vector<Rec> AllRecords() {
        store::Table copy;
        const std::vector<uint8_t> packet = db().ClientDataSet11.SaveToPacket();
        copy.LoadFromPacket(packet.data(), packet.size(), "copy");
        return Records(copy);
    }
};

// Two different refusals are told apart. With 10 of 10 booked, 1 fails on the sum already booked,
// while 11 exceeds the line by itself and gets the other message, so the check of the quantity
// alone comes first.
TEST_F(Payroll, SixAndFourFillALineOfTenAndEveryFurtherBookingIsRefused) {
    Standard();
    Book(1, "6");
    Book(2, "4");
    EXPECT_TRUE(prompt().errors.empty());
    const std::vector<Rec> booked = {{1, 1, 1, 6, "15.12.2026"}, {2, 2, 1, 4, "15.12.2026"}};
    EXPECT_EQ(RecordsOnFile(), booked);
    ASSERT_EQ(prompt().asked.size(), 2u);
    EXPECT_EQ(prompt().asked[0].caption, "Параметр");
    EXPECT_EQ(prompt().asked[0].prompt, "Введите количество");
    EXPECT_EQ(prompt().asked[0].preset, "0");

    const struct {
        int worker;
        const char* answer;
        const char* refusal;
    } refused[] = {
        {1, "1", "В данном представлении достаточно записей."},
        {2, "0,5", "В данном представлении достаточно записей."},
        {1, "11", "Число должно быть меньше."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.answer);
        const auto before = Files();
        // Messages accumulate in the prompt, so they are cleared to let each case expect exactly
        // one.
        prompt().errors.clear();
        Book(r.worker, r.answer);
        EXPECT_EQ(prompt().errors, std::vector<std::string>{r.refusal});
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(AllRecords(), booked);
    }
    // Refused as overbooking, the records stay listed for the line.
    Book(2, "1");
    EXPECT_TRUE(db().ClientDataSet11.Filtered());
    EXPECT_EQ(Column(db().ClientDataSet11, "Kol"), (std::vector<double>{6, 4}));
}

// The limit is inclusive: 11 is over the line's 10 and leaves the files untouched, 10 fills it in
// one booking. The refused try uses up no key, so the accepted record gets 1.
TEST_F(Payroll, ElevenOnAnUnbookedLineOfTenIsRefusedAndTenIsAccepted) {
    Standard();
    const auto before = Files();
    Book(1, "11");
    EXPECT_EQ(prompt().errors, std::vector<std::string>{"Число должно быть меньше."});
    EXPECT_EQ(Files(), before);
    Book(1, "10");
    EXPECT_EQ(RecordsOnFile(), (std::vector<Rec>{{1, 1, 1, 10, "15.12.2026"}}));
}

// In doubles 0.1 + 0.2 gives 0.30000000000000004, which is above 0.3, so a plain comparison of the
// sum would refuse the second booking. The tolerance has to stay below 0.001, because that much on
// top of a full 10 must still be refused.
TEST_F(Payroll, FractionalBookingsFillALineExactly) {
    AddWorker(1, "Иванов");
    AddLine(1, "0,3");
    AddLine(2, "10");
    SelectLine(1);
    Book(1, "0,1");
    Book(1, "0,2");
    SelectLine(2);
    Book(1, "2,5");
    Book(1, "7,5");
    EXPECT_TRUE(prompt().errors.empty()) << prompt().errors.front();
    EXPECT_EQ(Column(db().ClientDataSet11, "Kol"), (std::vector<double>{2.5, 7.5}));
    Book(1, "0,001");
    EXPECT_EQ(prompt().errors, std::vector<std::string>{"В данном представлении достаточно записей."});
}

// The new key follows the last record in stored order, when the first record
// holds a key of 1 or more; otherwise the table counts as having none.
TEST_F(Payroll, TheNewKeyFollowsTheLastRecordInStoredOrder) {
    // Keys 5, 3 give 4 and not 6, because the last key counts and not the largest. Keys 0, 7 and
    // 0.5, 2 give 1, because the first key is below 1.
    const struct {
        std::vector<double> keys;
        double expected;
    } cases[] = {
        {{}, 1}, {{1, 2}, 3}, {{5, 3}, 4}, {{0, 7}, 1}, {{0.5, 2}, 1},
    };
    AddWorker(1, "Иванов");
    AddLine(1, "100");
    AddLine(2, "10");
    for (const auto& c : cases) {
        store::Table& work = db().ClientDataSet11;
        // With the filter left on, the loop would delete the records of the selected line only,
        // and rows of the previous case would remain.
        work.SetFiltered(false);
        while (!work.IsEmpty()) work.Delete();
        for (double k : c.keys)
            AddRow(work, {{"KodZp", store::FloatToStr(k)}, {"Nomer", "1"}, {"NZap", "2"}, {"Kol", "1"}});
        SelectLine(1);
        Book(1, "1");
        const std::vector<Rec> all = AllRecords();
        ASSERT_EQ(all.size(), c.keys.size() + 1);
        EXPECT_EQ(all.back().KodZp, c.expected);
    }
}

TEST_F(Payroll, TheBookingIsDatedWithThePickersDay) {
    Standard();
    f().form.DatePicker1.date = store::DayNumber(2027, 3, 5);
    Book(2, "3");
    ASSERT_EQ(RecordsOnFile().size(), 1u);
    EXPECT_EQ(RecordsOnFile()[0], (Rec{1, 2, 1, 3, "05.03.2027"}));
}

// Quantities that are no booking: nothing is stored, the files stay as they
// were byte for byte; a cancel (the preset comes back) says nothing.
struct BadQuantity {
    const char* name;
    // When set, the prompt is cancelled and `answer` is not used.
    bool cancel;
    const char* answer;
    std::string message; // empty: nothing shown
};
void PrintTo(const BadQuantity& b, std::ostream* os) { *os << b.name; }

// Payroll already brings in the gtest fixture base, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class RefusedQuantity : public Payroll, public ::testing::WithParamInterface<BadQuantity> {};

TEST_P(RefusedQuantity, StoresNothing) {
    const BadQuantity& b = GetParam();
    Standard();
    // 8 of the 10 stay free, so none of the small quantities can be refused for lack of room.
    Book(1, "2"); // one booking already there
    const auto before = Files();
    const std::vector<Rec> records = AllRecords();
    prompt().errors.clear();
    // The steps of Book() are repeated here because Book() can only answer the prompt, not cancel
    // it.
    ASSERT_TRUE(Seek(db().ClientDataSet10, "Nomer", 2));
    if (b.cancel)
        prompt().Cancel();
    else
        prompt().Answer(b.answer);
    f().DBGrid10DblClick();
    if (b.message.empty())
        EXPECT_TRUE(prompt().errors.empty());
    else
        EXPECT_EQ(prompt().errors, std::vector<std::string>{b.message});
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(AllRecords(), records);
}

// The preset is recognised by its text: "0" is silent like a cancel, while "0,0" has the same
// value but is reported as not above 0. "2.5" fails because the decimal sign is a comma, and
// "1E400" because it is beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Booking, RefusedQuantity,
    ::testing::Values(
        BadQuantity{"Cancelled", true, "", ""},
        BadQuantity{"PresetZero", false, "0", ""},
        BadQuantity{"Letters", false, "abc", "Количество должно быть числом: \"abc\" не число."},
        BadQuantity{"DecimalPoint", false, "2.5", "Количество должно быть числом: \"2.5\" не число."},
        BadQuantity{"Empty", false, "", "Количество должно быть числом: \"\" не число."},
        BadQuantity{"Negative", false, "-1", "Количество должно быть больше 0."},
        BadQuantity{"ZeroWritten", false, "0,0", "Количество должно быть больше 0."},
        BadQuantity{"Huge", false, "1E400", "Количество должно быть числом: \"1E400\" не число."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Payroll, ClickingALineListsWhoMadeHowMuchOfIt) {
    AddWorker(1, "Иванов");
    AddWorker(2, "Петров");
    AddLine(1, "10");
    AddLine(2, "5");
    SelectLine(1);
    Book(1, "6");
    SelectLine(2);
    Book(2, "5");
    Book(1, "4"); // refused: line 2 is full
    SelectLine(1);
    Book(2, "3");
    store::Table& work = db().ClientDataSet11;
    SelectLine(2);
    EXPECT_EQ(Column(work, "Nomer"), std::vector<double>{2});
    SelectLine(1);
    EXPECT_EQ(Column(work, "Nomer"), (std::vector<double>{1, 2}));
    EXPECT_EQ(Column(work, "Kol"), (std::vector<double>{6, 3}));
}

// A quote or an asterisk in the typed text must count as an ordinary character: "o'" finds O'Brien
// but not Obama, and "*" finds nobody because no surname begins with it.
TEST_F(Payroll, SurnamePrefixesIgnoreCaseAndMatchQuotesAndAsterisksLiterally) {
    const char* surnames[] = {"Иванов", "ИВАНЕНКО", "иванцов", "Ивлев", "Петров",
                              "O'Brien", "Obama", "Star*man", "Starling"};
    int nomer = 0;
    for (const char* s : surnames) AddWorker(++nomer, s);
    const struct {
        const char* typed;
        std::vector<std::string> listed; // in personnel-number order
    } cases[] = {
        {"и", {"Иванов", "ИВАНЕНКО", "иванцов", "Ивлев"}},
        {"ив", {"Иванов", "ИВАНЕНКО", "иванцов", "Ивлев"}},
        {"ива", {"Иванов", "ИВАНЕНКО", "иванцов"}},
        {"иван", {"Иванов", "ИВАНЕНКО", "иванцов"}},
        {"ивано", {"Иванов"}},
        {"ивановъ", {}},
        {"", {"Иванов", "ИВАНЕНКО", "иванцов", "Ивлев", "Петров", "O'Brien", "Obama", "Star*man",
              "Starling"}},
        {"o'", {"O'Brien"}},
        {"O'B", {"O'Brien"}},
        {"star*", {"Star*man"}},
        {"STAR", {"Star*man", "Starling"}},
        {"*", {}},
    };
    store::Table& workers = db().ClientDataSet10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f().form.EdtFamily.SetText(c.typed); // every change runs the search
        // Empty text lists everybody yet leaves the filter switched on; only the list button below
        // switches it off.
        EXPECT_TRUE(workers.Filtered());
        EXPECT_EQ(TextColumn(workers, "Family"), c.listed);
    }
    EXPECT_TRUE(prompt().errors.empty());
    f().form.EdtFamily.SetText("пет");
    f().form.BtnList.Click();
    EXPECT_EQ(f().form.EdtFamily.text, "");
    EXPECT_FALSE(workers.Filtered());
    EXPECT_EQ(workers.RecordCount(), 9);
}

TEST_F(Payroll, DeletingFromEmptyTablesSaysThereIsNothingToDelete) {
    AddLine(1, "10");
    SelectLine(1); // no records of the line
    const auto before = Files();
    f().form.BtnDelWork.Click();
    f().form.BtnDelWorker.Click();
    EXPECT_EQ(prompt().errors,
              (std::vector<std::string>{calc::kNothingToDelete, calc::kNothingToDelete}));
    EXPECT_EQ(Files(), before);
    // A search that finds nobody: nothing to delete either.
    AddWorker(1, "Иванов");
    f().form.BtnAddWorker.Click();
    const auto withWorker = Files();
    // The worker exists but the search hides him. The delete must go by the rows shown and leave
    // him on file.
    f().form.EdtFamily.SetText("Я");
    f().form.BtnDelWorker.Click();
    EXPECT_EQ(prompt().errors.size(), 3u);
    EXPECT_EQ(Files(), withWorker);
}

TEST_F(Payroll, DeletingRemovesTheCurrentRowAndSaves) {
    Standard();
    Book(1, "6");
    Book(2, "3");
    // The second record of the line is current: it goes.
    store::Table& work = db().ClientDataSet11;
    // Last() moves within the records of the selected line, here to key 2 with quantity 3.
    work.Last();
    f().form.BtnDelWork.Click();
    EXPECT_EQ(RecordsOnFile(), (std::vector<Rec>{{1, 1, 1, 6, "15.12.2026"}}));
    ASSERT_TRUE(Seek(db().ClientDataSet10, "Nomer", 1));
    f().form.BtnDelWorker.Click();
    OnFile workers(dir.path(), "SostavWorke.cds");
    EXPECT_EQ(TextColumn(workers.t, "Family"), std::vector<std::string>{"Петров"});
}

// Despite its name the button adds no row: it saves the worker list, and only while that grid is
// visible. The row itself comes from AddWorker().
TEST_F(Payroll, AddWorkerSavesTheListWhoseGridIsShown) {
    AddWorker(7, "Сидоров");
    f().form.DBGrid10.visible = false;
    const auto before = Files();
    f().form.BtnAddWorker.Click();
    EXPECT_EQ(Files(), before);
    f().form.DBGrid10.visible = true;
    f().form.BtnAddWorker.Click();
    OnFile workers(dir.path(), "SostavWorke.cds");
    EXPECT_EQ(TextColumn(workers.t, "Family"), std::vector<std::string>{"Сидоров"});
}

TEST_F(Payroll, OpeningReloadsClosingSavesAndClosesBothTables) {
    Standard();
    Book(1, "5");
    // Unsaved rows are dropped by the next opening.
    AddWorker(3, "Несохранён");
    f().N18Click();
    EXPECT_EQ(db().ClientDataSet10.RecordCount(), 2);
    EXPECT_EQ(Records(db().ClientDataSet11).size(), 1u);

    AddWorker(3, "Сидоров");
    store::Table& work = db().ClientDataSet11;
    // The filter is taken off so that First() reaches the single record whichever line it belongs
    // to.
    work.SetFiltered(false);
    work.First();
    work.Edit();
    // The edit is left unposted on purpose of the check: closing has to post it before saving, or
    // the file would still hold 5.
    work.FieldByName("Kol").SetAsFloat(4);
    f().N19Click(); // "Сохранить и закрыть"
    EXPECT_FALSE(db().ClientDataSet10.Active());
    EXPECT_FALSE(db().ClientDataSet11.Active());
    EXPECT_FALSE(f().form.DBGrid10.visible);
    EXPECT_EQ(f().form.PanelToolbarWidth, 487);
    OnFile workers(dir.path(), "SostavWorke.cds");
    EXPECT_EQ(workers.t.RecordCount(), 3);
    EXPECT_EQ(RecordsOnFile(), (std::vector<Rec>{{1, 1, 1, 4, "15.12.2026"}}));

    f().N18Click();
    EXPECT_TRUE(db().ClientDataSet10.Active());
    EXPECT_EQ(db().ClientDataSet10.RecordCount(), 3);
    EXPECT_EQ(f().form.PanelToolbarWidth, 1135);
}

// Saving comes before closing, so a failed save leaves the tables open with the unsaved third
// worker, and the same command can be run again.
TEST_F(Payroll, ClosingWithAFailedSaveKeepsTheViewAndTheRows) {
    Standard();
    AddWorker(3, "Сидоров");
    const fs::path file = fs::path(dir.path()) / "SostavWorke.cds";
    fs::remove(file);
    // A folder under the file's name makes the write fail; removing it lets the next save through.
    fs::create_directory(file);
    EXPECT_THROW(f().N19Click(), store::Error);
    EXPECT_TRUE(db().ClientDataSet10.Active());
    EXPECT_EQ(db().ClientDataSet10.RecordCount(), 3);
    EXPECT_TRUE(f().form.DBGrid10.visible);
    fs::remove(file);
    f().N19Click();
    OnFile workers(dir.path(), "SostavWorke.cds");
    EXPECT_EQ(workers.t.RecordCount(), 3);
}

// The record is posted before the file is written, so the error reaches the caller with the
// booking already in memory. The later save must write that same record once, still under key 1.
TEST_F(Payroll, ABookingWhoseSaveFailsStaysInMemoryAndTheNextSaveWritesIt) {
    Standard();
    const fs::path file = fs::path(dir.path()) / "Zarplata.cds";
    fs::remove(file);
    fs::create_directory(file);
    try {
        Book(1, "6");
        FAIL() << "the save did not fail";
    } catch (const store::Error& e) {
        // rfind with position 0 tests for a prefix; the reason after the colon is left unchecked.
        EXPECT_EQ(std::string(e.what()).rfind("Файл \"Zarplata.cds\" не записан: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(AllRecords(), (std::vector<Rec>{{1, 1, 1, 6, "15.12.2026"}}));
    fs::remove(file);
    f().N26Click(); // "Зарплата" / "Сохранить"
    EXPECT_EQ(RecordsOnFile(), (std::vector<Rec>{{1, 1, 1, 6, "15.12.2026"}}));
}

TEST_F(Payroll, TheWorkersEditingViewReloadsSavesAndCloses) {
    // The constructor opened the payroll view, which uses the same worker table, so it is closed
    // first and the table below is opened by the editing view itself.
    f().N19Click();
    f().N21Click(); // "Редактировать"
    EXPECT_TRUE(db().ClientDataSet10.Active());
    EXPECT_TRUE(f().form.DBGrid10.visible);
    AddWorker(12, "Кузнецов");
    f().N23Click(); // "Сохранить"
    // The temporary table is gone at the end of the statement, so the file is read afresh here and
    // again after closing.
    EXPECT_EQ(OnFile(dir.path(), "SostavWorke.cds").t.RecordCount(), 1);
    AddWorker(13, "Смирнов");
    f().N22Click(); // "Сохранить и закрыть"
    EXPECT_FALSE(db().ClientDataSet10.Active());
    EXPECT_FALSE(f().form.DBGrid10.visible);
    EXPECT_EQ(OnFile(dir.path(), "SostavWorke.cds").t.RecordCount(), 2);
}

TEST_F(Payroll, TheStaffListStartsEmptyIsSavedToItsFileAndClosed) {
    // The staff file is not among those present at start, so the empty list below cannot have come
    // from it.
    ASSERT_FALSE(fs::exists(fs::path(dir.path()) / "ITR.cds"));
    f().N37Click();
    store::Table& staff = db().ClientDataSet12;
    ASSERT_TRUE(staff.Active());
    EXPECT_TRUE(staff.IsEmpty());
    EXPECT_TRUE(f().form.DBGrid12.visible);
    AddRow(staff, {{"TabNITR", "1"}, {"LastName", "Орлов"}, {"FirstName", "Олег"},
                   {"MidlName", "Олегович"}, {"Oklad", "45000"}});
    const auto before = Files();
    f().N38Click(); // "Сохранить": the staff grid is shown, the workers' is not
    EXPECT_EQ(Files().at("SostavWorke.cds"), before.at("SostavWorke.cds"));
    OnFile onFile(dir.path(), "ITR.cds");
    EXPECT_EQ(TextColumn(onFile.t, "LastName"), std::vector<std::string>{"Орлов"});
    EXPECT_EQ(onFile.t.FieldByName("Oklad").AsFloat(), 45000);
    f().N39Click();
    EXPECT_FALSE(staff.Active());
    EXPECT_FALSE(f().form.DBGrid12.visible);
    // Opened again, it comes back from its file.
    f().N37Click();
    EXPECT_EQ(TextColumn(staff, "LastName"), std::vector<std::string>{"Орлов"});
}

} // namespace
} // namespace views_test
