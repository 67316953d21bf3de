// The cost model of one unit: material price from the tables, then the chain
// of work, payroll fund, overheads, profit, VAT and the full price.
#include "orders/cost.h"

#include "core/unit1.h"
#include "orders/composition.h"
#include "store/table_state.h"
#include "store/numtext.h"

namespace orders {

using store::Money;

namespace {

// base * num / den, rounded half to even to a ten-thousandth. It is worked
// out on the decimal values of the factors, so that an exact half stays a
// half: 33,3 % of 0,15 is 0,04995 and rounds to 0,05, where the same product
// in binary floating point falls just below the half and would round down.
Money Scaled(Money base, double num, double den) {
    return base.scaled(num, den);
}

Money Percent(const std::string& percentText, Money base) {
    return Scaled(base, store::StrToFloat(percentText), 100);
}

void Refilter(store::Table& t, const std::string& filter) {
    t.SetFilter("");
    t.SetFilter(filter);
    t.SetFiltered(true);
    t.First();
}

void Unfilter(store::Table& t) {
    t.SetFilter("");
    t.SetFiltered(false);
}

// The spiral duct is made of rolled strip (material 15), every other item of sheet (1).
constexpr int kSpiralDuct = 3;

MaterialPrice Gather(store::Catalogue& db, const MaterialInputs& in) {
    MaterialPrice out;
    store::Table& grades = db.ClientDataSet4;
    store::Table& rules = db.ClientDataSet7;
    store::Table& products = db.ClientDataSet8;
    store::Table& parts = db.ClientDataSet9;
    store::Table& materials = db.ClientDataSet3;

    // The sheet: the grade of the thickness, priced on the sheet consumption.
    const bool spiral = in.ProductType == kSpiralDuct;
    std::string gradeFilter = "profile=" + in.thickness;
    if (spiral) gradeFilter += "and KodMat=15";
    Refilter(grades, gradeFilter);
    ConsumptionItem sheet;
    sheet.KodMat = spiral ? "15" : "1";
    sheet.norma = in.NormaArea;
    sheet.Norma = NormaText(in.NormaArea);
    if (!grades.IsEmpty()) {
        out.price = grades.FieldByName("Cena").AsMoney() * in.NormaArea;
        sheet.KodProf = grades.FieldByName("KodProf").AsString();
    }
    out.records.push_back(sheet);
    Unfilter(grades);

    if (in.NormaMode == "A") return out;

    // The parts of the product, each by its composition rule for the size.
    const FormulaInputs& fin = in.formula;
    const std::string d = store::FloatToStr(fin.d);

    Refilter(products, "KodIzd=" + std::to_string(in.ProductType));
    for (parts.First(); !parts.Eof(); parts.Next()) {
        Refilter(rules, "MinR <=" + d + "and MaxR >" + d +
                            "and KodDet=" + parts.FieldByName("KodDet").AsString());
        // A part without a rule for the size reads grade 0, which has no material.
        const int64_t ruleProf = rules.FieldByName("KodProf").AsInteger();
        Refilter(grades, "KodProf=" + std::to_string(ruleProf));
        const std::string gradeMat = grades.FieldByName("KodMat").AsString();
        Refilter(materials, "KodMat=" + std::to_string(store::StrToInt(gradeMat)));

        // Formula 0, a null formula (read as 0) and numbers above 30 consume nothing.
        const double value = CompositionFormula(
            static_cast<int>(rules.FieldByName("Formula").AsInteger()), fin);
        const int64_t kol = store::StrToInt(rules.FieldByName("Kol").AsString());
        const double udVes = store::StrToFloat(materials.FieldByName("UdVes").AsString());
        const double areaAux = static_cast<double>(kol) * value * udVes;

        ConsumptionItem item;
        item.KodMat = gradeMat;
        item.KodProf = rules.FieldByName("KodProf").AsString();
        item.norma = areaAux;
        item.Norma = NormaText(areaAux);
        out.records.push_back(item);
        out.price += grades.FieldByName("Cena").AsMoney() * areaAux;

        Unfilter(grades);
        Unfilter(rules);
    }
    products.SetFiltered(false);
    products.First();
    return out;
}

} // namespace

double LabourFactor(double sizeD, double qtyFactor) {
    return (sizeD < kSmallSize || sizeD >= kLargeSize) ? 2 * qtyFactor : qtyFactor;
}

CostBreakdown PriceChain(const ChainInputs& in) {
    CostBreakdown c;
    c.material = in.material;
    if (in.ChkWork) {
        // The rate times WorkSum on their decimal values, rounded once:
        // 0,0001675 hours give 0,02345, a half, rounded to 0,0234.
        c.work = Money::fromDouble(kLabourRate) * in.WorkSum;
    } else {
        // kWorkShare x material x f, with the share 0,2 taken as 1/5.
        static_assert(kWorkShare == 0.2);
        c.work = Scaled(in.material, LabourFactor(in.SizeD, in.QtyFactor), 5);
    }
    c.payroll = Percent(in.fot, c.work);
    c.overheads = Percent(in.opz, c.material + c.work + c.payroll);
    c.profit = Percent(in.profit, c.material + c.work + c.payroll + c.overheads);
    c.price = c.work + c.payroll + c.material + c.overheads + c.profit;
    c.vat = Percent(in.nds, c.price);
    c.Stoimost = c.price + c.vat;
    return c;
}

std::string NormaText(double norma) {
    std::string text = store::FloatToStr(norma);
    if (text.size() > 6) text.resize(6); // digits, sign, comma and "E" are one byte each
    return text;
}

MaterialPrice GatherMaterial(store::Catalogue& db, const MaterialInputs& in) {
    // A gathering that fails half-way leaves the views as they were.
    store::TableState saved[] = {store::TableState(db.ClientDataSet8), store::TableState(db.ClientDataSet4),
                                 store::TableState(db.ClientDataSet7), store::TableState(db.ClientDataSet3)};
    try {
        return Gather(db, in);
    } catch (...) {
        for (store::TableState& s : saved) s.Restore();
        throw;
    }
}

MaterialInputs MaterialInputsOf(calc::Unit1& u) {
    MaterialInputs in;
    in.ProductType = u.ctx.ProductType;
    in.formula = FormulaInputsOf(u);
    in.NormaArea = u.ctx.NormaArea;
    in.NormaMode = u.ctx.NormaMode;
    in.thickness = u.form.CmbThickness.text;
    return in;
}

ChainInputs ChainInputsOf(calc::Unit1& u, Money material) {
    ChainInputs in;
    in.material = material;
    in.SizeD = u.ctx.SizeD;
    in.QtyFactor = u.ctx.QtyFactor;
    in.ChkWork = u.form.ChkWork.checked;
    in.WorkSum = u.ctx.WorkSum;
    in.profit = u.form.EdtProfit.text;
    in.fot = u.form.EdtFot.text;
    in.opz = u.form.EdtOpz.text;
    in.nds = u.form.EdtNds.text;
    return in;
}

UnitQuote QuoteUnit(calc::Unit1& u) {
    store::Table& products = u.db.ClientDataSet8;
    products.SetFilter("KodIzd=" + std::to_string(u.ctx.ProductType));
    products.SetFiltered(true);
    u.RunLabourSummary();
    UnitQuote q;
    q.material = GatherMaterial(u.db, MaterialInputsOf(u));
    q.cost = PriceChain(ChainInputsOf(u, q.material.price));
    return q;
}

} // namespace orders
