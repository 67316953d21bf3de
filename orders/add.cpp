// Adding the calculated item to the open order, with its flanges, and removing
// a line with its consumption and work records.
#include "orders/add.h"

#include <cmath>
#include <exception>
#include <set>
#include <vector>

#include "calc/part_inputs.h"
#include "calc/routines.h"
#include "orders/cost.h"
#include "orders/line_sizes.h"
#include "orders/orders.h"
#include "store/catalogue.h"
#include "store/numtext.h"

namespace orders {

namespace {

constexpr std::size_t kItemWidth = 50;
constexpr std::size_t kUnitWidth = 5;

// Everything one add writes, worked out before anything is written.
struct PlannedLine {
    double NZap = 0;
    double Nzakaza = 0;
    int KodIzd = 0;
    std::string IzdName;
    std::string EdIzm;
    double KolEd = 0;
    CostBreakdown cost;
    double firstRecordKey = 0;
    std::vector<ConsumptionItem> records;
    calc::PartInputs inputs; // what the line was computed from
};

// Removes the rows of `t` (all of them, whatever its filter) for which `match`
// holds, then puts the filter switch back.
template <class Match>
void DeleteRows(store::Table& t, Match match) {
    const bool filtered = t.Filtered();
    t.SetFiltered(false);
    t.First();
    while (!t.Eof()) {
        if (match(t)) {
            t.Delete();
        } else {
            t.Next();
        }
    }
    t.SetFiltered(filtered);
}

// Counts the rows of `t` (all of them, whatever its filter) whose `field`
// holds `value`, without moving through them; the filter switch and the
// current row are put back. 0 when `t` has no such field.
int CountRows(store::Table& t, const char* field, double value) {
    const int f = t.FieldIndex(field);
    if (f < 0) return 0;
    const bool filtered = t.Filtered();
    const int row = t.RecNo();
    t.SetFiltered(false);
    int count = 0;
    for (int r = 0; r < t.RecordCount(); ++r) {
        const store::Cell& c = t.CellAt(r, f);
        if (!c.isNull() && c.num == value) ++count;
    }
    t.SetFiltered(filtered);
    if (row >= 0 && row < t.RecordCount()) t.MoveTo(row);
    return count;
}

// Writes the planned line and its records and saves both tables. Should any
// step fail, the rows written are taken out again and the tables saved back,
// so that the files and the tables stay as they were.
void WriteLine(calc::Unit1& u, const PlannedLine& p) {
    store::Table& lines = u.db.ClientDataSet1;
    store::Table& cons = u.db.ClientDataSet5;
    std::set<double> keys;
    bool lineWritten = false;
    try {
        lines.Insert();
        lineWritten = true;
        lines.FieldByName("NZap").SetAsFloat(p.NZap);
        lines.FieldByName("Nzakaza").SetAsFloat(p.Nzakaza);
        lines.FieldByName("KodIzd").SetAsInteger(p.KodIzd);
        lines.FieldByName("IzdName").SetAsString(p.IzdName);
        lines.FieldByName("EdIzm").SetAsString(p.EdIzm);
        lines.FieldByName("KolEd").SetAsFloat(p.KolEd);
        lines.FieldByName("CenaMat1Ed").SetAsMoney(p.cost.material);
        lines.FieldByName("CenaWork1ed").SetAsMoney(p.cost.work);
        lines.FieldByName("Stoimost").SetAsMoney(p.cost.Stoimost);
        lines.Post();

        double key = p.firstRecordKey;
        for (const ConsumptionItem& r : p.records) {
            cons.Insert();
            keys.insert(key);
            cons.FieldByName("KodZapisi").SetAsFloat(key);
            cons.FieldByName("NZakaza").SetAsFloat(p.Nzakaza);
            cons.FieldByName("KodMat").SetAsString(r.KodMat);
            cons.FieldByName("KodProf").SetAsString(r.KodProf);
            cons.FieldByName("KodIzd").SetAsFloat(p.NZap);
            cons.FieldByName("Norma").SetAsString(r.Norma);
            cons.Post();
            key += 1;
        }
        u.db.Save(store::TableId::Consumption, "Norma.cds");
        u.db.Save(store::TableId::OrderLines, "Zakaz.cds");
        KeepLineInputs(u.db.DataDir(), p.NZap, p.KodIzd, p.inputs);
    } catch (...) {
        // Take the new rows out again; the files are then written back as they
        // were (each file is replaced whole, so a failed save left the old one).
        try {
            if (cons.GetState() != store::Table::State::Browse) cons.Cancel();
            if (lines.GetState() != store::Table::State::Browse) lines.Cancel();
            DeleteRows(cons, [&](store::Table& t) {
                return keys.count(t.FieldByName("KodZapisi").AsFloat()) != 0;
            });
            if (lineWritten) {
                DeleteRows(lines, [&](store::Table& t) {
                    return t.FieldByName("NZap").AsFloat() == p.NZap;
                });
            }
            u.db.Save(store::TableId::Consumption, "Norma.cds");
            u.db.Save(store::TableId::OrderLines, "Zakaz.cds");
        } catch (...) {
            // The error that stopped the add is the one to report.
        }
        throw;
    }
}

// The inputs of the flange line of a product: a flange of the product's
// sides A x B, with its thickness and coefficient.
calc::PartInputs FlangeInputs(const calc::Unit1& u) {
    calc::PartInputs in;
    in.node = kFlangeProduct;
    in.slotValues = {{"d", u.form.EdtD.text}, {"d2", u.form.EdtD2.text}};
    in.thickness = u.form.CmbThickness.text;
    in.knt = u.form.EdtKnt.text;
    return in;
}

// Step 20 of an add: a combined or rectangular product is made with flanges
// again by default.
void RecheckFlanges(calc::Unit1& u) {
    if (!calc::TakesRoundRules(u.ctx.ProductType) && u.ctx.ProductType != kFlangeProduct)
        u.form.ChkFlanges.checked = true;
}

// Prices the flanges of the product just added as a second line, through the
// flange routine, then puts the product back.
void AddFlanges(calc::Unit1& u, OrderState& order) {
    calc::CalcContext& c = u.ctx;
    order.SavedDrawProduct = c.DrawProduct;
    order.SavedDrawProductName = c.DrawProductName;
    const int32_t savedType = c.ProductType;
    c.ProductType = kFlangeProduct;
    u.SetDrawProduct(&calc::DrawRectFlange, "DrawRectFlange");

    std::string failure;
    try {
        u.RunDrawProduct();
        u.RunLabourSummary();
        u.form.ChkFlanges.checked = false;
        order.FlangeAdding = true;
        AddClik(u, order);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    order.FlangeAdding = false;
    c.ProductType = savedType;
    c.DrawProduct = order.SavedDrawProduct;
    c.DrawProductName = order.SavedDrawProductName;
    u.RunDrawProduct();
    u.RunLabourSummary();
    if (!failure.empty()) {
        RecheckFlanges(u);
        throw store::Error(kFlangesNotAdded + failure);
    }
}

} // namespace

double FlangePreset(double qty, double sheetLen, int pieceMode) {
    if (sheetLen == 0) throw store::Error(kNoPieceLength);
    const double q = qty * 1000;
    const double pieces = q / sheetLen;
    const double whole = std::trunc(pieces);
    if (pieces == whole) return pieces * pieceMode;
    return (whole + 1) * pieceMode;
}

void AddClik(calc::Unit1& u, OrderState& order) {
    calc::CalcContext& c = u.ctx;
    c.AreaAux = 0;
    // The panel's results are those of an earlier size when the last run
    // failed: nothing is priced from them.
    if (c.RunFailed) throw store::Error(kNotCalculated);
    if (!RequireOrder(u)) return;
    // The demo picture computes nothing: the context holds another part's results.
    if (c.DrawProductName == "DrawDemoPicture") throw store::Error(kDemoNotAdded);

    store::Table& lines = u.db.ClientDataSet1;
    store::Table& heads = u.db.ClientDataSet2;
    store::Table& cons = u.db.ClientDataSet5;
    store::Table& products = u.db.ClientDataSet8;

    products.SetFilter("KodIzd=" + std::to_string(c.ProductType));
    products.SetFiltered(true);
    u.RunLabourSummary();
    const std::string unit = products.FieldByName("EdIzm").AsString();

    // The quantity; for flanges the proposal follows the product just added.
    std::string preset = "0";
    if (order.FlangeAdding && c.ProductType == kFlangeProduct) {
        const double count = FlangePreset(store::StrToFloat(order.QtyEntered), c.SheetLen, c.PieceMode);
        if (count == 0) return;
        preset = store::FloatToStr(count);
    }
    const std::string answer = u.prompt.InputBox(c.ItemSpec, "Введите количество в " + unit, preset);
    order.QtyEntered = answer;
    if (answer == "0") return;

    PlannedLine p;
    p.KolEd = store::StrToFloat(answer);
    // A line of no units, or of less than none, is no sale.
    if (!(p.KolEd > 0)) throw store::Error(kQuantityPositive);
    p.Nzakaza = store::StrToFloat(heads.FieldByName("Nzakaza").AsString());
    p.KodIzd = c.ProductType;
    if (order.FlangeAdding && c.ProductType == kFlangeProduct) {
        p.inputs = FlangeInputs(u);
    } else {
        // What the run that priced the item read, with the flanges switch as
        // it stands for this add.
        p.inputs = c.Inputs;
        p.inputs.flanges = u.form.ChkFlanges.enabled && u.form.ChkFlanges.checked;
    }
    p.IzdName = CutText(c.ItemSpec, kItemWidth);
    p.EdIzm = CutText(unit, kUnitWidth);

    // Line numbers run over all orders; the table is kept in line order.
    lines.SetFiltered(false);
    products.SetFiltered(false);
    lines.First();
    double lastLine = 0;
    if (lines.FieldByName("NZap").AsFloat() >= 1) {
        lines.Last();
        lastLine = lines.FieldByName("NZap").AsFloat();
    }
    p.NZap = store::NextKey(lastLine);
    lines.SetFiltered(true);
    cons.SetFiltered(false);
    cons.Last();
    p.firstRecordKey = store::NextKey(cons.FieldByName("KodZapisi").AsFloat());

    // Price one unit; any part that cannot be priced stops the add here.
    const MaterialPrice material = GatherMaterial(u.db, MaterialInputsOf(u));
    p.records = material.records;
    p.cost = PriceChain(ChainInputsOf(u, material.price));
    // A price below zero (percentages typed below zero) would go to the
    // customer as it stands: it is refused. A price of 0 stays possible: it
    // is what a catalogue without a price for the gauge or part gives.
    const store::Money zero;
    if (p.cost.Stoimost < zero || p.cost.material < zero || p.cost.work < zero)
        throw store::Error(kPriceNegative + c.ItemSpec + ". " + kPriceCheck);

    WriteLine(u, p);
    order.OrderTotal += p.cost.Stoimost * p.KolEd;
    u.form.LblTotal.caption = TotalCaption(order.OrderTotal);

    if (u.form.ChkFlanges.checked) AddFlanges(u, order);
    RecheckFlanges(u);
}

void DelClik(calc::Unit1& u, OrderState& order) {
    if (!RequireOrder(u)) return;
    store::Table& lines = u.db.ClientDataSet1;
    store::Table& cons = u.db.ClientDataSet5;
    store::Table& work = u.db.ClientDataSet11;

    // A line with work booked against it goes only once the user agrees,
    // told the line and the number of its work records (counted over every
    // record, whatever the work records grid shows).
    if (lines.Active() && !lines.IsEmpty() && work.Active()) {
        const int bookings = CountRows(work, "NZap", lines.FieldByName("NZap").AsFloat());
        if (bookings > 0 &&
            !u.prompt.Confirm("Строка № " + lines.FieldByName("NZap").AsString() + " \"" +
                                  lines.FieldByName("IzdName").AsString() +
                                  "\" записана в выработку рабочих: записей " +
                                  std::to_string(bookings) + ". Удалить строку вместе с ними?",
                              "Подтверждение"))
            return;
    }

    order.OrderTotal -= LineValue(lines);
    u.form.LblTotal.caption = TotalCaption(order.OrderTotal);

    const double nzap = lines.FieldByName("NZap").AsFloat();
    const std::string nzapText = lines.FieldByName("NZap").AsString();
    DeleteRows(work, [&](store::Table& t) { return t.FieldByName("NZap").AsFloat() == nzap; });
    u.db.Save(store::TableId::WorkRecords, "Zarplata.cds");

    cons.SetFilter("KodIzd=" + nzapText);
    cons.SetFiltered(true);
    while (!cons.IsEmpty()) {
        cons.First();
        cons.Delete();
    }
    u.db.Save(store::TableId::Consumption, "Norma.cds");

    lines.Delete();
    u.db.Save(store::TableId::OrderLines, "zakaz.cds");
    cons.SetFiltered(false);
    ForgetLineInputs(u.db.DataDir(), nzap);
}

void DBGrid1CellClick(calc::Unit1& u) {
    store::Table& work = u.db.ClientDataSet11;
    work.SetFilter("");
    work.SetFilter("Nzap=" + u.db.ClientDataSet1.FieldByName("NZap").AsString());
    work.SetFiltered(true);
}

} // namespace orders
