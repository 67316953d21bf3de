// The labour summary: for each operation of the selected product, the time
// norm looked up by a size measure of the part, times the quantity, the size
// factor and the number of times the operation is done; the total is WorkSum.
#include <algorithm>
#include <string>

#include "calc/nodes.h"
#include "labour/labour.h"
#include "store/error.h"
#include "store/money.h"
#include "store/numtext.h"

namespace labour {

namespace {

constexpr double kPi = 3.1415926535897932385;

// Below this product code the parts are round; from it on combined and rectangular.

// Column widths and header texts of the labour grid are the window's; the
// summary only needs the grid to hold its six columns and twenty rows.
void EnsureGridSize(ui::StringGrid& g) {
    if (g.colCount < kGridCols || g.rowCount < kGridRows)
        g.Cell(std::max(g.colCount, kGridCols) - 1, std::max(g.rowCount, kGridRows) - 1);
}

std::string IntText(int64_t v) { return std::to_string(v); }

} // namespace

double CurrencyPrecision(double v) { return store::Money::fromDouble(v).toDouble(); }

MeasureQty ComputeMeasure(const std::string& izm, const std::string& name,
                          const calc::CalcContext& ctx, MeasureQty previous) {
    MeasureQty m = previous;
    if (izm == "s") {
        m.X = ctx.AreaS;
        m.Q = 1;
    } else if (izm == "L") {
        if (name == "Гибка") {
            m.X = ctx.BlankLength / 1000;
            m.Q = 1;
        } else {
            m.X = ctx.SizeD;
            m.Q = ctx.BlankLength / 1000;
        }
    } else if (izm == "m") {
        m.X = ctx.SizeD;
        m.Q = ctx.MassKg;
    } else if (izm == "d") {
        m.X = ctx.SizeD;
        if (calc::IsRound(ctx.ProductType))
            m.Q = kPi * ctx.SizeD / 1000;
        else
            m.Q = (ctx.SizeD + ctx.SizeD2) / 1000;
    } else if (izm == "R") {
        // Numerator and denominator are both held to four decimals; the
        // quotient is an ordinary double.
        m.X = ctx.SizeD;
        const double num = CurrencyPrecision(ctx.BlankWidth / 1000);
        const double den = CurrencyPrecision(ctx.SizeD / 80 * 120 * 1.2923);
        if (den == 0) throw store::Error("Floating point division by zero");
        m.Q = num / den;
    } else if (izm == "f") {
        m.X = ctx.SizeD;
        m.Q = kPi * ctx.SizeD / 1000 * ctx.SeamCount;
    }
    return m;
}

int SizeFactor(int productType, double sizeD) {
    const double limit = calc::IsRound(productType) ? 630 : 1000;
    return sizeD >= limit ? 2 : 1;
}

const char* ThicknessColumn(double thickness) { return thickness < 1.0 ? "1" : "2"; }

std::string NormFilter(double x, const std::string& keyOp) {
    const std::string xs = store::FloatToStr(x);
    return "MinR <=" + xs + "and MaxR >" + xs + "and KeyOp=" + keyOp;
}

int64_t ProductCode(calc::Unit1& u) {
    store::Table& products = u.db.ClientDataSet8;
    if (products.IsEmpty()) return 0;
    return products.FieldByName("KodIzd").AsInteger();
}

void Str2del(calc::Unit1& u) {
    ui::StringGrid& g = u.form.StringGrid2;
    // A summary longer than the grid grew it; go back to the designed size.
    if (g.rowCount > kGridRows) {
        g.cells.resize(kGridRows);
        g.rowCount = kGridRows;
    }
    EnsureGridSize(g);
    for (int r = 1; r < g.rowCount; ++r)
        for (auto& cell : g.cells[r]) cell.clear();
}

void Str2Click(calc::Unit1& u) {
    ui::StringGrid& g = u.form.StringGrid2;
    calc::CalcContext& ctx = u.ctx;
    store::Table& productOps = u.db.ClientDataSet14;
    store::Table& operations = u.db.ClientDataSet15;
    store::Table& norms = u.db.ClientDataSet16;

    Str2del(u);
    ctx.WorkSum = 0;

    productOps.SetFilter("");
    productOps.SetFilter("KeyIzd=" + IntText(ProductCode(u)));
    productOps.SetFiltered(true);
    productOps.First();

    MeasureQty mq; // an operation without a rule keeps the row before it
    int r = 1;
    while (!productOps.Eof()) {
        const std::string keyOp = productOps.FieldByName("KeyOp").AsString();
        operations.SetFilter("");
        operations.SetFilter("KeyOp =" + keyOp);
        operations.SetFiltered(true);

        const std::string name = operations.FieldByName("Name").AsString();
        mq = ComputeMeasure(operations.FieldByName("Izm").AsString(), name, ctx, mq);
        const int k = SizeFactor(ctx.ProductType, ctx.SizeD);

        // The norm row of the operation whose range holds the measure. The
        // key comes from the product's record: it names the operation found
        // above, and an operation missing from the catalogue then simply
        // finds no norm (the norms follow the empty operation view).
        norms.SetFilter("");
        norms.SetFilter(NormFilter(mq.X, keyOp));
        norms.SetFiltered(true);

        g.Cell(0, r) = IntText(r);
        g.Cell(1, r) = name;
        g.Cell(2, r) = operations.FieldByName("Opesanie").AsString();
        g.Cell(3, r) = IntText(productOps.FieldByName("Kol").AsInteger());

        const double t = store::StrToFloat(u.form.CmbThickness.text);
        const double n = norms.IsEmpty() ? 0.0 : norms.FieldByName(ThicknessColumn(t)).AsFloat();
        g.Cell(4, r) = store::FloatToStr(n * mq.Q * k);
        g.Cell(5, r) = store::FloatToStr(store::StrToFloat(g.Cell(4, r)) *
                                         static_cast<double>(store::StrToInt(g.Cell(3, r))));
        ctx.WorkSum = ctx.WorkSum + store::StrToFloat(g.Cell(5, r));

        ++r;
        productOps.Next();
    }

    g.Cell(4, r) = kTotalText;
    g.Cell(5, r) = store::FloatToStr(ctx.WorkSum);

    operations.SetFiltered(false);
    norms.SetFiltered(false);
}

void StringGrid2Click(calc::Unit1& u) { Str2Click(u); }

void BindLabour(calc::Unit1& u) {
    calc::Unit1* unit = &u;
    u.LabourSummary = [unit] { Str2Click(*unit); };
}

} // namespace labour
