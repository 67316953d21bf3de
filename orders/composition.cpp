/*
 * Evaluates the numbered quantity formulas of composition rules and draws a product's composition
 * table, adding up its mass. Button6Click takes the sizes from the context and the form, then for
 * each part narrows the rules, grades and materials tables in turn by filters, each filter built
 * from the row found before it. The rule's formula number selects the expression in
 * CompositionFormula, and the grade's Ves turns the result into mass. ItemSpec and MassKg in the
 * context are extended, not replaced, so both must be set afresh before each draw.
 */
#include "orders/composition.h"

#include <cmath>
#include <cstdint>

#include "core/unit1.h"
#include "store/numtext.h"

namespace orders {

// Three slots travel as text and are converted only inside the formulas that read them, so an
// entry that is not a number cannot stop a formula that ignores it.
FormulaInputs FormulaInputsOf(const calc::Unit1& u) {
    FormulaInputs in;
    in.d = u.ctx.SizeD;
    in.d2 = u.ctx.SizeD2;
    in.LenNn = u.ctx.LenNn;
    in.SeamB = u.ctx.SeamB;
    in.EdtL = u.form.EdtL.text;
    in.EdtNn = u.form.EdtNn.text;
    in.EdtNv = u.form.EdtNv.text;
    return in;
}

// Comes to about 60.68: 40 × sin 20° is 13.68, plus 47. Formulas 3, 6, 15, 25 and 26 build their
// length on it.
double FormulaK() { return 40 * std::sin(20 * kPi / 180) + 7 + 40; }

namespace {
double Sq(double v) { return v * v; }
double L(const FormulaInputs& in) { return store::StrToFloat(in.EdtL); }
// Li is the slot text read as an integer: "1250,5" raises the conversion error,
// as every other integer read of a slot does.
double Li(const FormulaInputs& in) { return static_cast<double>(store::StrToInt(in.EdtL)); }
double Nn(const FormulaInputs& in) { return store::StrToFloat(in.EdtNn); }
double Nv(const FormulaInputs& in) { return store::StrToFloat(in.EdtNv); }
} // namespace

// Sizes arrive in millimetres, and each division by 1000 turns one dimension into metres. Formula
// 12 with d = 200 and L = 1000 gives π × 0.2 × 1 = 0.628.
double CompositionFormula(int no, const FormulaInputs& in) {
    const double d = in.d;
    const double d2 = in.d2;
    const double seamB = in.SeamB;
    switch (no) {
    case 1: return 1;
    case 2: return kPi * Sq(d / 2 / 1000);
    case 3: return (FormulaK() + Li(in) - in.LenNn + 32) * 0.03 / 1000;
    case 4: return 300 * d / 1000;
    case 5: return 1.5 / 1000;
    case 6: return (FormulaK() + Li(in) - in.LenNn + 32) / 1000;
    case 7: return kPi * d / 1000 + 0.024;
    // The root is the length of one helical turn advancing 116 mm, and L / 116 is the number of
    // turns. With d2 = 100 and L = 1160: 0.335 × 10 × 0.137 = 0.459.
    case 8: return std::sqrt(Sq(kPi * d2 / 1000) + Sq(0.116)) * (L(in) / 1000 * 1000 / 116) * 0.137;
    case 9: return kPi * Sq((d2 / 2 + seamB) / 1000);
    case 10: return (kPi * d + 10) / 1000 * L(in) / 1000;
    // Volume of a layer: outer circumference × length × half the difference of the diameters. d =
    // 100, d2 = 200, L = 1000 gives 0.628 × 1 × 0.05 = 0.0314.
    case 11: return kPi * d2 / 1000 * L(in) / 1000 * (d2 - d) / 2 / 1000;
    case 12: return kPi * d / 1000 * L(in) / 1000;
    case 13: return Sq((d + 80) / 1000);
    case 14: return 0.002;
    case 15: return (FormulaK() + Li(in) - in.LenNn + 32) * 0.025 / 1000;
    case 16: return kPi * d / 1000 * 300;
    case 17: return ((d + d2) * 2 - 120) / 1000;
    case 18: return 3;
    case 19: return (d + d2) / 1000 * 2 + 0.024;
    case 20: return 300 * d2 / 1000;
    case 21: return d / 1000 * d2 / 1000;
    case 22: return kPi * d / 1000;
    case 23: return (d + d2) / 1000 * 2;
    case 24: return (d + d2) / 1000 * 2 * 300;
    case 25: return (FormulaK() + Li(in) + 32) / 1000;
    case 26: return (FormulaK() + Li(in) + 32) * 0.03 / 1000;
    case 27: return (d + d2 + 10) / 1000 * 2 * L(in) / 1000;
    case 28: {
        const double nn = Nn(in);
        const double nv = Nv(in);
        // The rectangular counterpart of formula 11, with the layer's thickness taken from Nn and
        // d alone. Nn = 500, Nv = 400, d = 400, L = 1000 gives 1.8 × 1 × 0.05 = 0.09.
        return (nn + nv) / 1000 * 2 * L(in) / 1000 * (nn - d) / 2 / 1000;
    }
    case 29: {
        const double nn = Nn(in);
        const double nv = Nv(in);
        // Two rectangles, each widened by SeamB on all four sides: 500 × 300 with SeamB = 10 gives
        // 0.52 × 0.32 × 2 = 0.3328.
        return (nn + 2 * seamB) / 1000 * (nv + 2 * seamB) / 1000 * 2;
    }
    case 30: {
        const double nn = Nn(in);
        const double nv = Nv(in);
        return (nn + nv + seamB) / 1000 * 2 * L(in) / 1000;
    }
    default: return 0; // formula 0, no formula, or a number without a formula
    }
}

namespace {

// The sheet line of the composition: none for the flexible inserts and the
// flange, the rolled strip for the spiral duct, sheet otherwise.
std::string SheetLine(int productType, const std::string& thickness) {
    switch (productType) {
    case 7: case 41: case 37: return "";
    case 3: return "Лента рул." + thickness;
    default: return "Лист" + thickness;
    }
}

void HLine(calc::Canvas& c, int x1, int x2, int y) {
    c.MoveTo(x1, y);
    c.LineTo(x2, y);
}

void VLine(calc::Canvas& c, int x, int y1, int y2) {
    c.MoveTo(x, y1);
    c.LineTo(x, y2);
}

constexpr int kTableLeft = 270;
constexpr int kTableRight = 509;
// One row step above the sheet row at 180; smaller y is higher on the surface.
constexpr int kFirstPartRow = 160;
constexpr int kRowStep = 20;

// Text cut at the right edge of its cell, so that a long name never runs
// under the next column.
void CellText(calc::Canvas& c, int x, int y, int right, const std::string& text) {
    c.SetClip(QRect(x, y, right - x, kRowStep));
    c.TextOut(x, y, text);
    // Without this reset the headings and numbers drawn next would be clipped to this cell.
    c.SetClip(std::nullopt);
}

} // namespace

void Button6Click(calc::Unit1& u) {
    calc::CalcContext& ctx = u.ctx;
    calc::Canvas& c = u.canvas;
    store::Table& products = u.db.ClientDataSet8;
    store::Table& parts = u.db.ClientDataSet9;
    store::Table& rules = u.db.ClientDataSet7;
    store::Table& grades = u.db.ClientDataSet4;
    store::Table& materials = u.db.ClientDataSet3;

    // The product, and its name in front of the item text.
    products.SetFilter("");
    products.SetFilter("KodIzd=" + std::to_string(ctx.ProductType));
    products.SetFiltered(true);
    ctx.ItemSpec = products.FieldByName("NameIzd").AsString() + ctx.ItemSpec;
    ctx.MaterialSpec = SheetLine(ctx.ProductType, u.form.CmbThickness.text);

    // The frame of the surface and the grid of the header and sheet rows.
    c.SetBrushColor(calc::colors::clMedGray);
    c.FrameRect(1, 1, 509, 249);
    c.SetBrushColor(u.WindowColour());
    c.Pen.color = calc::colors::clMedGray;
    c.Pen.width = 1;
    for (int y : {218, 198, 178}) HLine(c, kTableLeft, kTableRight, y);

    c.Font.color = calc::colors::clSilver;
    c.Font.orientation = 0;
    c.SetFontSize(7);
    // A long item text is cut at its cell rather than run under the mass.
    CellText(c, 275, 227, 468, ctx.ItemSpec);
    c.SetFontSize(12);
    c.Font.height = 12;
    c.TextOut(471, 200, "Вес 1шт");
    // Must be drawn before the part loop, while MassKg still holds only the mass it had on entry.
    c.TextOut(470, 180, store::FloatToStr(ctx.MassKg));
    c.TextOut(363, 200, "Материал");
    c.TextOut(355, 180, ctx.MaterialSpec);
    c.TextOut(450, 180, "1");
    c.TextOut(308, 200, "деталь");
    c.TextOut(273, 200, "№");
    c.TextOut(275, 180, "1");
    c.TextOut(445, 200, "Кол.");

    // One row per part, the table growing upwards.
    const FormulaInputs inputs = FormulaInputsOf(u);
    const std::string d = store::FloatToStr(ctx.SizeD);
    int position = 2;
    int y = kFirstPartRow;
    parts.First();
    while (!parts.Eof()) {
        // The size range is half-open: with ranges 100–200 and 200–300, a d of 200 matches only
        // the second, so adjoining ranges never both apply.
        rules.SetFilter("MinR <=" + d + "and MaxR >" + d + "and KodDet=" +
                        parts.FieldByName("KodDet").AsString());
        rules.SetFiltered(true);
        grades.SetFilter("KodProf=" + std::to_string(rules.FieldByName("KodProf").AsInteger()));
        grades.SetFiltered(true);
        const int64_t kodMat = store::StrToInt(grades.FieldByName("KodMat").AsString());
        materials.SetFilter("KodMat=" + std::to_string(kodMat));
        materials.SetFiltered(true);

        const int64_t formula = rules.FieldByName("Formula").AsInteger();
        // The range is checked on the 64-bit value before the cast, so a huge number cannot wrap
        // round into a valid formula.
        const double value =
            formula >= 0 && formula <= 30 ? CompositionFormula(static_cast<int>(formula), inputs) : 0;
        const std::string ves = grades.FieldByName("Ves").AsString();
        const double kol = rules.FieldByName("Kol").AsFloat();
        double mass = 0;
        // Mass of one piece, left at 0 when the grade has no Ves, which also keeps empty text out
        // of the conversion, or when the count is zero.
        if (!ves.empty() && kol != 0) mass = store::RoundTo(store::StrToFloat(ves) * value, 0.01);

        HLine(c, kTableLeft, kTableRight, y - 2);
        CellText(c, 294, y, 350, parts.FieldByName("NameDet").AsString());
        CellText(c, 355, y, 443,
                 materials.FieldByName("MatName").AsString() + " " + grades.FieldByName("Profile").AsString());
        c.TextOut(450, y, std::to_string(rules.FieldByName("Kol").AsInteger()));
        c.TextOut(276, y, std::to_string(position));
        c.TextOut(470, y, store::FloatToStr(mass));
        // The rounded mass is multiplied, so the total agrees with the rows: 2.71 shown with a
        // count of 2 adds 5.42.
        ctx.MassKg += kol * mass;

        ++position;
        y -= kRowStep;
        parts.Next();
    }

    // Column lines up to the line above the last row.
    const int top = y + kRowStep - 2;
    // After the loop y lies one step beyond the last row. Two parts use 160 and 140, leaving y =
    // 120 and top = 138; with no parts top is 178, the line above the sheet row.
    for (int x : {270, 468}) VLine(c, x, 248, top);
    for (int x : {443, 350, 290}) VLine(c, x, 218, top);
    c.TextOut(470, 227, store::FloatToStr(ctx.MassKg));

    // Products and grades keep the filters set above.
    rules.SetFilter("");
    materials.SetFilter("");
}

// The handler holds u by reference, so u must outlive the button's use of it.
void BindComposition(calc::Unit1& u) {
    u.form.Button6.OnClick = [&u] { Button6Click(u); };
}

} // namespace orders
