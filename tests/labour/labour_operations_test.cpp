// Adding operations to a product and taking them off (keys, counts, saving,
// the refreshed summary), and the editing view with the buttons that share
// a place on the toolbar.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "labour_fixture.h"
#include "store/error.h"

namespace labour_test {
namespace {

// The window stacks the toolbar buttons of orders and operations at two
// shared places; this models which one a click there reaches: the topmost
// that is visible and enabled, nullptr when none. Stacking from the bottom:
// BtnAdd, BtnAddOp, BtnAddProduct at kAddPlace; BtnDelOp, BtnDel,
// BtnDelProduct at kDelPlace.
ui::Button* ButtonAtPlace(ui::FormControls& form, int left) {
    // The search below returns the first usable button, so the array order stands for the stacking
    // order. If BtnAddProduct is hidden and BtnAddOp is visible but disabled, the click falls
    // through to BtnAdd.
    ui::Button* stack[3] = {nullptr, nullptr, nullptr}; // topmost first
    if (left == labour::kAddPlace) {
        stack[0] = &form.BtnAddProduct;
        stack[1] = &form.BtnAddOp;
        stack[2] = &form.BtnAdd;
    } else if (left == labour::kDelPlace) {
        stack[0] = &form.BtnDelProduct;
        stack[1] = &form.BtnDel;
        stack[2] = &form.BtnDelOp;
    } else {
        return nullptr;
    }
    for (ui::Button* b : stack)
        if (b->visible && b->enabled) return b;
    return nullptr;
}


namespace fs = std::filesystem;
using Rec = OpRecord;

// Adds or takes off an operation the way a user would: first the row in the operation grid, then
// the command. Both helpers select the row every time because the summary rebuilt by a command
// moves the cursor back to the first operation.
class ProductOperations : public LabourFixture {
protected:
    void Add(double keyOp) {
        SelectOperation(keyOp);
        labour::AddTr(u);
    }
    void Del(double keyOp) {
        SelectOperation(keyOp);
        labour::DelTr(u);
    }
    // The product-operation file as the next start-up would read it.
    std::vector<Rec> SavedRecords() {
        // A second catalogue on the same folder sees only what was written to disk, so changes
        // still in memory do not show up here.
        store::Catalogue fresh;
        fresh.SetDataDir(db.DataDir());
        fresh.Load(14);
        return OpRecords(fresh.ClientDataSet14);
    }
};

// The second Add finds the record of product 16 and operation 1 and raises Kol from 1 to 2; it
// neither appends a record nor uses up a key.
TEST_F(ProductOperations, AddingTwiceCountsTwoInOneRecord) {
    Add(1);
    EXPECT_EQ(OpRecords(db.ClientDataSet14), (std::vector<Rec>{{1, 16, 1, 1}}));
    Add(1);
    EXPECT_EQ(OpRecords(db.ClientDataSet14), (std::vector<Rec>{{1, 16, 1, 2}}));
    EXPECT_EQ(SavedRecords(), (std::vector<Rec>{{1, 16, 1, 2}}));
}

// A new key is one more than the last key in the table, whichever product holds it. Taking off key
// 3 at the end lets the next record use 3 again, while taking off key 2 in the middle leaves a
// gap, and the next record gets 4. The steps build on each other, so their order matters.
TEST_F(ProductOperations, KeysFollowTheLastKeyOverAllProducts) {
    // Each step: product, operation, add or take off, then all records.
    struct Step {
        int product;
        double keyOp;
        bool add;
        std::vector<Rec> after;
    };
    const std::vector<Step> steps = {
        {16, 1, true, {{1, 16, 1, 1}}},
        {16, 2, true, {{1, 16, 1, 1}, {2, 16, 2, 1}}},
        {22, 1, true, {{1, 16, 1, 1}, {2, 16, 2, 1}, {3, 22, 1, 1}}},
        {16, 2, true, {{1, 16, 1, 1}, {2, 16, 2, 2}, {3, 22, 1, 1}}},
        {22, 1, false, {{1, 16, 1, 1}, {2, 16, 2, 2}}},
        {22, 3, true, {{1, 16, 1, 1}, {2, 16, 2, 2}, {3, 22, 3, 1}}},
        {16, 2, false, {{1, 16, 1, 1}, {2, 16, 2, 1}, {3, 22, 3, 1}}},
        {16, 2, false, {{1, 16, 1, 1}, {3, 22, 3, 1}}},
        {16, 2, true, {{1, 16, 1, 1}, {3, 22, 3, 1}, {4, 16, 2, 1}}},
    };
    int n = 0;
    for (const Step& s : steps) {
        // Counts from 1, so a failure message names the step in the table above.
        SCOPED_TRACE(++n);
        // The selected product supplies KeyIzd and decides which record is counted up or down.
        SelectProduct(s.product);
        if (s.add)
            Add(s.keyOp);
        else
            Del(s.keyOp);
        EXPECT_EQ(OpRecords(db.ClientDataSet14), s.after);
        EXPECT_EQ(SavedRecords(), s.after);
    }
}

// The next key is never below 1: last keys 0, 0.5 and -3 all give 1, while 41 gives 42.
TEST_F(ProductOperations, KeyBelowOneCountsAsNoKey) {
    const struct {
        double lastKey;
        double newKey;
    } cases[] = {{0, 1}, {0.5, 1}, {-3, 1}, {1, 2}, {41, 42}};
    for (const auto& c : cases) {
        // With a product filter on, IsEmpty would speak for the visible records only and leftovers
        // of other products would stay.
        db.ClientDataSet14.SetFiltered(false);
        while (!db.ClientDataSet14.IsEmpty()) db.ClientDataSet14.Delete();
        // The seeded record belongs to product 22, so adding operation 1 to product 16 has to
        // append a record and derive its key from this one.
        AddProductOperation(c.lastKey, 22, 3, 1);
        Add(1);
        const std::vector<Rec> recs = OpRecords(db.ClientDataSet14);
        ASSERT_EQ(recs.size(), 2u) << c.lastKey;
        EXPECT_EQ(recs.back(), (Rec{c.newKey, 16, 1, 1})) << c.lastKey;
    }
}

// The count goes from 2 to 1 on the first call, and the record is deleted on the second. The file
// is written both times, so the saved table ends up empty too.
TEST_F(ProductOperations, TakingOffTwiceRemovesTheRecord) {
    Add(2);
    Add(2);
    Del(2);
    EXPECT_EQ(SavedRecords(), (std::vector<Rec>{{1, 16, 2, 1}}));
    Del(2);
    EXPECT_TRUE(OpRecords(db.ClientDataSet14).empty());
    EXPECT_TRUE(SavedRecords().empty());
}

TEST_F(ProductOperations, AddAndTakeOffRebuildTheSummary) {
    // Set before the first Add, because AddTr rebuilds the summary itself and reads the context at
    // that moment.
    u.ctx.AreaS = 0.2;
    Add(1);
    EXPECT_EQ(Cell(1, 1), "Заготовительная");
    EXPECT_EQ(Cell(3, 1), "1");
    EXPECT_EQ(Cell(5, 1), "0,0034");
    // Row 2 is the total line while one operation is listed. Its figure doubles from 0,0034 to
    // 0,0068 with the second Add.
    EXPECT_EQ(Cell(5, 2), "0,0034");
    EXPECT_DOUBLE_EQ(u.ctx.WorkSum, 0.0034);
    Add(1);
    EXPECT_EQ(Cell(3, 1), "2");
    EXPECT_EQ(Cell(5, 2), "0,0068");
    Del(1);
    Del(1);
    // With no operation left the total line moves up to row 1, directly below the headers.
    EXPECT_EQ(Cell(4, 1), "итого");
    EXPECT_EQ(u.ctx.WorkSum, 0);
    // OpRecords is not used in this test, so this is the filter the command itself left behind.
    EXPECT_EQ(db.ClientDataSet14.Filter(), "KeyIzd=16");
}

TEST_F(ProductOperations, AddSavesTheThreeTables) {
    Add(3);
    for (const char* f : {"operacion.cds", "timeOp.cds", "tproc.cds"})
        EXPECT_TRUE(fs::exists(DataFile(f))) << f;
    store::Catalogue fresh;
    fresh.SetDataDir(db.DataDir());
    fresh.Load(15);
    fresh.Load(16);
    EXPECT_EQ(fresh.ClientDataSet15.RecordCount(), 3);
    int norms = 0; // the norm table shows the norms of the current operation
    // Moving through the operations changes which norms are visible, so the total of 6 has to be
    // summed operation by operation.
    for (fresh.ClientDataSet15.First(); !fresh.ClientDataSet15.Eof(); fresh.ClientDataSet15.Next())
        norms += fresh.ClientDataSet16.RecordCount();
    EXPECT_EQ(norms, 6);
}

TEST_F(ProductOperations, TakingOffAMissingOperationFailsWithoutSaving) {
    AddProductOperation(1, 16, 1, 1);
    u.ctx.AreaS = 0.2;
    labour::Str2Click(u);
    // Row 1, column 4 is a cell that every rebuild writes, so the marker survives only if the
    // summary was left alone.
    form.StringGrid2.cells[1][4] = "marker";
    SelectOperation(2);
    // Product 16 has a record for operation 1 only. The command fails before it saves or rebuilds,
    // and the exception goes to the caller with nothing shown in the prompter.
    EXPECT_THROW(labour::DelTr(u), store::Error);
    EXPECT_EQ(Cell(4, 1), "marker"); // the summary was not rebuilt
    for (const char* f : {"operacion.cds", "timeOp.cds", "tproc.cds"})
        EXPECT_FALSE(fs::exists(DataFile(f))) << f;
    EXPECT_EQ(OpRecords(db.ClientDataSet14), (std::vector<Rec>{{1, 16, 1, 1}}));
    EXPECT_TRUE(NothingShown()); // the caller shows the error
}

TEST_F(ProductOperations, SummaryAfterAddMovesTheOperationCursorToTheFirst) {
    // The summary switches the operation filter off, which puts the cursor
    // of the operation grid on its first row.
    SelectProduct(22);
    Add(2);
    EXPECT_EQ(db.ClientDataSet14.Filter(), "KeyIzd=22");
    EXPECT_EQ(db.ClientDataSet15.FieldByName("KeyOp").AsFloat(), 1);
    // Called without selecting a row: the cursor now stands on operation 1, so that one is added
    // although operation 2 was added before. This is why the second record reads 2, 22, 1, 1.
    labour::AddTr(u);
    EXPECT_EQ(OpRecords(db.ClientDataSet14),
              (std::vector<Rec>{{1, 22, 2, 1}, {2, 22, 1, 1}}));
}

TEST_F(ProductOperations, SaveCommandWritesTheEditedCatalogue) {
    SelectOperation(3);
    // The edit is not posted here; the check on the reloaded file shows that the new unit is saved
    // all the same.
    db.ClientDataSet15.Edit();
    db.ClientDataSet15.FieldByName("Izm").SetAsString("m");
    AddNorm(7, 3, 0, 100, 0.5, 0.6);
    AddProductOperation(1, 16, 3, 2);
    labour::N42Click(u);

    store::Catalogue fresh;
    fresh.SetDataDir(db.DataDir());
    fresh.Load(14);
    fresh.Load(15);
    fresh.Load(16);
    EXPECT_EQ(OpRecords(fresh.ClientDataSet14), (std::vector<Rec>{{1, 16, 3, 2}}));
    // Narrowing the operations to number 3 puts the cursor there, and the norm table follows it.
    // The count of 1 is the norm added above, so operation 3 has none of the built-in ones.
    fresh.ClientDataSet15.SetFilter("KeyOp =3");
    fresh.ClientDataSet15.SetFiltered(true);
    EXPECT_EQ(fresh.ClientDataSet15.FieldByName("Izm").AsString(), "m");
    EXPECT_EQ(fresh.ClientDataSet16.RecordCount(), 1); // the norms of operation 3
    EXPECT_EQ(fresh.ClientDataSet16.FieldByName("2").AsFloat(), 0.6);
}

// ---- the editing view --------------------------------------------------------

struct ViewStep {
    // One click and the state expected after it. The steps run on the same form, so each
    // expectation includes what earlier clicks left behind.
    const char* label;
    // Null for the first step, which checks the form as it was constructed.
    void (*handler)(calc::Unit1&);
    bool grid15, grid16;
    // Opening the norm grid shrinks the operation grid from 630 to 504. Only the title click
    // restores 630; closing and reopening the view keeps 504.
    int height15;
    bool addOpVisible;
    bool orderEnabled; // BtnAdd and BtnDel
    bool opEnabled;    // BtnAddOp and BtnDelOp
    const char* at415; // the button that receives a click at x = 415
    const char* at440;
};

// Turns a button into a name so that a failed comparison prints something readable; a null pointer
// becomes none.
const char* NameOf(ui::FormControls& f, const ui::Button* b) {
    if (b == nullptr) return "none";
    const std::pair<const ui::Button*, const char*> names[] = {
        {&f.BtnAdd, "BtnAdd"},       {&f.BtnAddOp, "BtnAddOp"}, {&f.BtnAddProduct, "BtnAddProduct"},
        {&f.BtnDel, "BtnDel"},       {&f.BtnDelOp, "BtnDelOp"}, {&f.BtnDelProduct, "BtnDelProduct"}};
    for (const auto& [btn, name] : names)
        if (btn == b) return name;
    return "other";
}

using EditingView = LabourFixture;

// BtnDelOp stays visible throughout and lies below BtnDel, so disabling BtnDel is what lets a
// click reach it. BtnAddOp lies above BtnAdd and also needs to be shown, which N41Click does.
TEST_F(EditingView, MenuAndGridClicksSwitchControls) {
    const std::vector<ViewStep> steps = {
        {"start", nullptr, false, false, 630, false, true, true, "BtnAdd", "BtnDel"},
        {"N41", labour::N41Click, true, false, 630, true, false, true, "BtnAddOp", "BtnDelOp"},
        {"cell", labour::DBGrid15CellClick, true, true, 504, true, false, true, "BtnAddOp", "BtnDelOp"},
        {"cell_again", labour::DBGrid15CellClick, true, true, 504, true, false, true, "BtnAddOp",
         "BtnDelOp"},
        {"title", labour::DBGrid16TitleClick, true, false, 630, true, false, true, "BtnAddOp",
         "BtnDelOp"},
        {"cell2", labour::DBGrid15CellClick, true, true, 504, true, false, true, "BtnAddOp", "BtnDelOp"},
        {"N43", labour::N43Click, false, false, 504, true, true, false, "BtnAdd", "BtnDel"},
        {"N41_again", labour::N41Click, true, false, 504, true, false, true, "BtnAddOp", "BtnDelOp"},
        {"N43_again", labour::N43Click, false, false, 504, true, true, false, "BtnAdd", "BtnDel"},
    };
    for (const ViewStep& s : steps) {
        SCOPED_TRACE(s.label);
        if (s.handler) s.handler(u);
        EXPECT_EQ(form.DBGrid15.visible, s.grid15);
        EXPECT_EQ(form.DBGrid16.visible, s.grid16);
        EXPECT_EQ(form.DBGrid15Height, s.height15);
        EXPECT_EQ(form.BtnAddOp.visible, s.addOpVisible);
        EXPECT_STREQ(NameOf(form, ButtonAtPlace(form, labour::kAddPlace)), s.at415);
        EXPECT_STREQ(NameOf(form, ButtonAtPlace(form, labour::kDelPlace)), s.at440);
        EXPECT_TRUE(form.BtnDelOp.visible);
        EXPECT_EQ(form.BtnAdd.enabled, s.orderEnabled);
        EXPECT_EQ(form.BtnDel.enabled, s.orderEnabled);
        EXPECT_EQ(form.BtnAddOp.enabled, s.opEnabled);
        EXPECT_EQ(form.BtnDelOp.enabled, s.opEnabled);
    }
    // A position that is neither of the two shared places has no button.
    EXPECT_EQ(ButtonAtPlace(form, 500), nullptr);
}

// The same two positions are clicked with the editing view open and then closed. The order
// handlers only count, so a click that reaches the wrong button shows up either as a count or as a
// changed record.
TEST_F(EditingView, ClicksAtTheSharedPlacesReachTheOperationCommands) {
    int orderAdds = 0, orderDels = 0;
    form.BtnAdd.OnClick = [&] { ++orderAdds; };
    form.BtnDel.OnClick = [&] { ++orderDels; };
    form.BtnAddOp.OnClick = [this] { labour::AddTr(u); };
    form.BtnDelOp.OnClick = [this] { labour::DelTr(u); };
    auto clickAt = [this](int x) {
        if (ui::Button* b = ButtonAtPlace(form, x)) b->Click();
    };

    labour::N41Click(u);
    SelectOperation(2);
    clickAt(labour::kAddPlace);
    // Needed before each click, because the previous command moved the cursor to the first
    // operation. Two additions and one removal leave Kol at 1.
    SelectOperation(2);
    clickAt(labour::kAddPlace);
    SelectOperation(2);
    clickAt(labour::kDelPlace);
    EXPECT_EQ(OpRecords(db.ClientDataSet14), (std::vector<Rec>{{1, 16, 2, 1}}));
    EXPECT_EQ(orderAdds, 0);
    EXPECT_EQ(orderDels, 0);

    labour::N43Click(u);
    clickAt(labour::kAddPlace);
    clickAt(labour::kDelPlace);
    EXPECT_EQ(orderAdds, 1);
    EXPECT_EQ(orderDels, 1);
    EXPECT_EQ(OpRecords(db.ClientDataSet14), (std::vector<Rec>{{1, 16, 2, 1}}));
}

// Closing the view is not a save: the new record stays in memory and none of the three files is
// created. N42Click is the command that writes them.
TEST_F(EditingView, ClosingSavesNothing) {
    labour::N41Click(u);
    AddProductOperation(1, 16, 1, 1);
    labour::N43Click(u);
    for (const char* f : {"operacion.cds", "timeOp.cds", "tproc.cds"})
        EXPECT_FALSE(fs::exists(DataFile(f))) << f;
}

} // namespace
} // namespace labour_test
