// Round offset (node 24): two straight ends of length i joined by a middle
// piece tilted so that the axis moves by H over the length L; one blank of
// the girth plus 21 by the developed length.
#include <cmath>
#include <string>

#include "bends_fixture.h"
#include "store/error.h"

namespace bends_test {
namespace {

// The offset worked out by hand from its formulas, for the expected values.
struct OffsetRef {
    double k, lw, w, areaS, areaExtra, massKg, normaArea;
};

OffsetRef Offset(double d, double i, double h, double l, int seamA, double t, double knt = 1.2) {
    const double deg = 180 / kPi;
    const double slope = std::atan((h - d) / (l - 2 * i)) * deg;
    const double diag = std::sqrt((h - d) * (h - d) + (l - 2 * i) * (l - 2 * i));
    const double e = std::sqrt(diag * diag - d * d);
    const double tilt = slope + std::atan(d / e) * deg;
    const double cut = d * std::tan(tilt / 2 / deg);
    const double middle = h / std::sin(tilt / deg);
    OffsetRef r{};
    r.k = h + 2 * d > l ? 150 / (h + 2 * d) : 150 / l;
    r.lw = Even(2 * i + cut + 42 + middle);
    r.w = Even(kPi * d + 21);
    r.areaS = kPi * d / 1000 * (r.lw - 2 * seamA) / 1000;
    r.areaExtra =
        std::sqrt(std::pow(cut / 1000, 2) + std::pow(kPi * d / 1000, 2)) * (2 * seamA) / 1000 +
        (middle + cut + 2 * i) / 1000 * seamA / 1000;
    r.massKg = To(t * (r.areaS + r.areaExtra) * 7.85, 0.001);
    r.normaArea = To((kPi * d + 21) / 1000 * r.lw / 1000 * knt, 0.001);
    return r;
}

// The three labels: L above the view, the blank size beside the blank and H
// beside the upper end.
std::vector<Label> OffsetLabels(double d, double h, double l, const OffsetRef& r) {
    const double k = r.k;
    const double yc = Even(170 - d / 2 * k);
    const int upperTop = static_cast<int>(Even(yc - h * k - d / 2 * k));
    auto I = [](double v) { return static_cast<int>(Even(v)); };
    return {
        {Num(l), I(l / 3 * k) + 275, upperTop - 35, 0, 12},
        {Num(r.w) + " x " + Num(r.lw), I((kPi * d + 21) * k) + 15, I(r.lw * k / 2 + 15), 900, 12},
        {Num(h), I(l * k) + 285, 170 - I(h / 3 * k), 900, 12}};
}

struct OffsetCase {
    const char* d;
    const char* i; // nullptr: the default lengths
    const char* h;
    const char* l;
    const char* thickness;
    int seamA;
    double lw, normaArea, w; // 0: computed from the formulas
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << "d " << c.d;
    if (c.i) *os << ", i " << c.i << ", H " << c.h << ", L " << c.l;
}

class RoundOffsetSizes : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(RoundOffsetSizes, ResultsSlotsAndLabels) {
    const OffsetCase& c = GetParam();
    Session s;
    s.Select(kOffset, c.d);
    if (c.i) {
        s.EditSlot(s.form.EdtNv, c.i);
        s.EditSlot(s.form.EdtNn, c.h);
        s.EditSlot(s.form.EdtL, c.l);
    }
    s.KeepSketch(std::string("offset_") + c.d + (c.i ? std::string("_") + c.h + "_" + c.l : ""));

    const double d = store::StrToFloat(c.d);
    const double i = c.i ? std::stod(c.i) : 100;
    const double h = c.h ? std::stod(c.h) : Even(d + 100);
    const double l = c.l ? std::stod(c.l) : Even(2 * d + 200);
    const OffsetRef r = Offset(d, i, h, l, c.seamA, store::StrToFloat(c.thickness));
    if (c.lw) {
        EXPECT_EQ(r.lw, c.lw);
        EXPECT_EQ(r.normaArea, c.normaArea);
        EXPECT_EQ(r.w, c.w);
    }

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.ctx.SeamA, c.seamA);
    EXPECT_EQ(s.form.EdtNv.text, Num(i));
    EXPECT_EQ(s.form.EdtNn.text, Num(h));
    EXPECT_EQ(s.form.EdtL.text, Num(l));
    EXPECT_EQ(s.ctx.BlankLength, r.lw);
    EXPECT_EQ(s.ctx.SeamCount, 2);
    EXPECT_NEAR(s.ctx.AreaS, To(r.areaS, 0.001), kTol);
    EXPECT_NEAR(s.ctx.AreaExtra, r.areaExtra, 1e-12);
    EXPECT_NEAR(s.ctx.MassKg, r.massKg, kTol);
    EXPECT_NEAR(s.ctx.NormaArea, r.normaArea, kTol);
    EXPECT_EQ(s.ctx.QtyFactor, 1.0);
    EXPECT_EQ(s.ctx.ItemSpec,
              std::string(" d") + c.d + " L" + Num(l) + " H" + Num(h) + " t " + c.thickness);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + Num(s.ctx.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + Num(s.ctx.NormaArea));
    ExpectLabels(s, OffsetLabels(d, h, l, r));
    ExpectCanvasRestored(s);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RoundOffsetSizes,
    ::testing::Values(OffsetCase{"100", nullptr, nullptr, nullptr, "0,55", 14, 542, 0.218, 335},
                      OffsetCase{"200", nullptr, nullptr, nullptr, "0,55", 14, 760, 0.592, 649},
                      OffsetCase{"200", "100", "300", "600", "0,55", 14, 760, 0.592, 649}));

// Allowance bands 279/280 and 609/610, thickness bands 314/315 and 899/900;
// sizes typed in, with H + 2d above and below L.
INSTANTIATE_TEST_SUITE_P(
    BandEdges, RoundOffsetSizes,
    ::testing::Values(OffsetCase{"279", nullptr, nullptr, nullptr, "0,55", 14, 0, 0, 0},
                      OffsetCase{"280", nullptr, nullptr, nullptr, "0,55", 21, 0, 0, 0},
                      OffsetCase{"314", nullptr, nullptr, nullptr, "0,55", 21, 0, 0, 0},
                      OffsetCase{"315", nullptr, nullptr, nullptr, "0,7", 21, 0, 0, 0},
                      OffsetCase{"609", nullptr, nullptr, nullptr, "0,7", 21, 0, 0, 0},
                      OffsetCase{"610", nullptr, nullptr, nullptr, "0,7", 30, 0, 0, 0},
                      OffsetCase{"899", nullptr, nullptr, nullptr, "0,7", 30, 0, 0, 0},
                      OffsetCase{"900", nullptr, nullptr, nullptr, "1,0", 30, 0, 0, 0},
                      OffsetCase{"200", "150", "500", "900", "0,55", 14, 0, 0, 0},
                      OffsetCase{"315", "50", "150", "2000", "0,7", 21, 0, 0, 0},
                      OffsetCase{"100,5", nullptr, nullptr, nullptr, "0,55", 14, 0, 0, 0}));

TEST(RoundOffset, SlotsAfterSelection) {
    Session s;
    s.Select(kOffset, "100");
    EXPECT_TRUE(s.form.EdtL.enabled);
    EXPECT_EQ(s.form.LblL.caption, "L");
    EXPECT_EQ(s.form.LblNn.caption, "H");
    EXPECT_EQ(s.form.LblNv.caption, "i");
    for (const ui::Control* c :
         std::initializer_list<const ui::Control*>{&s.form.EdtNn, &s.form.LblNn, &s.form.EdtNv,
                                                   &s.form.LblNv, &s.form.EdtL, &s.form.LblL}) {
        EXPECT_TRUE(c->visible);
    }
    EXPECT_FALSE(s.form.EdtD2.visible);
    EXPECT_FALSE(s.form.Edt5.visible);
    EXPECT_FALSE(s.form.EdtSmY.visible);
    EXPECT_FALSE(s.form.CmbAngle.enabled);
    EXPECT_EQ(s.form.EdtNv.text, "100");
    EXPECT_EQ(s.form.EdtNn.text, "200");
    EXPECT_EQ(s.form.EdtL.text, "400");
}

TEST(RoundOffset, LengthsFollowDUntilOneIsPrompted) {
    Session s;
    s.Select(kOffset, "100");
    auto& asked = s.core.prompt.asked;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "Введите размер");

    s.core.prompt.Answer("150,4");
    s.form.EdtD.Click();
    EXPECT_EQ(s.form.EdtNn.text, "250"); // 250,4 rounded
    EXPECT_EQ(s.form.EdtL.text, "501");  // 500,8 rounded

    // A prompted slot, preset with its text; the others are read as shown.
    s.EditSlot(s.form.EdtL, "700");
    EXPECT_EQ(asked.back().caption, "Параметр");
    EXPECT_EQ(asked.back().preset, "501");
    EXPECT_TRUE(s.ctx.LengthsEdited);
    const OffsetRef r = Offset(150.4, 100, 250, 700, 14, 0.55);
    EXPECT_EQ(s.ctx.BlankLength, r.lw);
    EXPECT_NEAR(s.ctx.NormaArea, r.normaArea, kTol);
    EXPECT_EQ(s.ctx.ItemSpec, " d150,4 L700 H250 t 0,55");

    s.EditSlot(s.form.EdtNv, "120");
    EXPECT_EQ(asked.back().preset, "100");
    EXPECT_EQ(s.ctx.BlankLength, Offset(150.4, 120, 250, 700, 14, 0.55).lw);

    // Another selection gives the defaults back.
    s.core.unit.TreeView1Change(kOffset);
    EXPECT_EQ(s.form.EdtL.text, "501");
    EXPECT_EQ(s.form.EdtNv.text, "100");
}

// k = 150 / (H + 2d) only when H + 2d is larger than L: the H label moves.
TEST(RoundOffset, ScaleTakesTheLargerOfHPlus2dAndL) {
    Session s;
    s.Select(kOffset, "100"); // H + 2d = L = 400: k = 150 / 400
    EXPECT_EQ(s.TextAt(435, 145)->text, "200");
    s.EditSlot(s.form.EdtNn, "201"); // 401 > 400: k = 150 / 401
    const double k = 150.0 / 401;
    EXPECT_EQ(
        s.TextAt(static_cast<int>(Even(400 * k)) + 285, 170 - static_cast<int>(Even(201 / 3.0 * k)))
            ->text,
        "201");
}

TEST(RoundOffset, LeavesTheFieldsItDoesNotOwnAndWritesTheBlankAfterTheClick) {
    Session s;
    s.Select(kOffset, "200");
    s.ctx.BlankWidth = 123;
    s.ctx.NormaMode = "A";
    s.ctx.SheetLen = 2500;
    s.ctx.PieceMode = 2;
    s.ctx.LenNn = 11;
    s.ctx.LenNv = 12;
    s.ctx.BlankLength = 5;
    s.ctx.SeamCount = 9;
    s.clicks.clear();
    s.Redraw();
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(s.clicks[0].itemSpec, " d200 L600 H300 t 0,55");
    EXPECT_NEAR(s.clicks[0].massKg, Offset(200, 100, 300, 600, 14, 0.55).massKg, kTol);
    EXPECT_EQ(s.clicks[0].blankLength, 5);
    EXPECT_EQ(s.clicks[0].seamCount, 9);
    EXPECT_EQ(s.ctx.BlankLength, 760);
    EXPECT_EQ(s.ctx.SeamCount, 2);
    EXPECT_EQ(s.ctx.BlankWidth, 123);
    EXPECT_EQ(s.ctx.SheetLen, 2500);
    EXPECT_EQ(s.ctx.PieceMode, 2);
    EXPECT_EQ(s.ctx.LenNn, 11);
    EXPECT_EQ(s.ctx.LenNv, 12);
    // The labels are drawn before the composition display.
    EXPECT_EQ(s.clicks[0].textsDrawn, s.core.canvas.Texts().size());
}

TEST(RoundOffset, TextsThatAreNotIntegersStopTheRunAtTheirRead) {
    Session s;
    s.Select(kOffset, "200");
    s.EditSlot(s.form.EdtNn, "300");
    const Results before = Results::Of(s);
    EXPECT_THROW(s.EditSlot(s.form.EdtNn, "300,5"), store::ConversionError);
    Results::Of(s).ExpectSame(before);
    s.EditSlot(s.form.EdtNn, "300");
    s.form.CmbThickness.text = "0.55";
    s.ctx.MassKg = 0;
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_NEAR(s.ctx.AreaS, Offset(200, 100, 300, 600, 14, 0.55).areaS, kTol); // written before
    EXPECT_EQ(s.ctx.MassKg, 0);
}

// Inputs the formulas cannot take: the run stops with a message naming the
// input, every result of the last run stays, and a good input clears it.
TEST(RoundOffset, RefusedInputsKeepTheLastResults) {
    Session s;
    s.Select(kOffset, "200");
    const Results before = Results::Of(s);
    const auto expectKept = [&] { Results::Of(s).ExpectSame(before); };

    // L = 2i: the slope divides by zero.
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtL, "200"); },
                    "Длина L должна быть больше 2·i = 200");
    expectKept();
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtL, "150"); },
                    "Длина L должна быть больше 2·i = 200");
    expectKept();
    s.EditSlot(s.form.EdtL, "600");
    EXPECT_FALSE(s.ctx.RunFailed);

    // The inner corners closer than d take the root of a negative number;
    // exactly d apart (120² + 160² = 200²) the tilt divides by 0.
    const std::string tooClose =
        "Смещение H и длина L слишком малы для диаметра d: расстояние между внутренними углами "
        "√((H − d)² + (L − 2·i)²) должно быть больше d";
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtL, "300"); }, tooClose); // 100² + 100² < 200²
    expectKept();
    s.EditSlot(s.form.EdtL, "600");
    s.EditSlot(s.form.EdtNn, "320");
    EXPECT_FALSE(s.ctx.RunFailed);
    const Results atH320 = Results::Of(s);
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtL, "360"); }, tooClose);
    Results::Of(s).ExpectSame(atH320);
    s.EditSlot(s.form.EdtNn, "321"); // 121² + 160² > 200²
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_EQ(s.ctx.ItemSpec, " d200 L360 H321 t 0,55");

    // No offset at all: H / sin 0.
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtNn, "0"); }, "Смещение H должно быть больше 0");
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtNv, "-10"); }, "Длина i должна быть не меньше 0");
    s.ExpectRefused(
        [&] {
            s.core.prompt.Answer("0");
            s.form.EdtD.Click();
        },
        "Диаметр d должен быть больше 0");

    s.core.prompt.Answer("200");
    s.form.EdtD.Click();
    EXPECT_FALSE(s.ctx.RunFailed);
    expectKept();
}

} // namespace
} // namespace bends_test
