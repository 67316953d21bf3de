// The seven round straight parts: their context fields, slots, results and
// labels at the sizes that matter and at the edges of their size bands.
#include <string>
#include <vector>

#include "tests/round/round_fixture.h"
#include "store/error.h"
#include "store/numtext.h"

namespace round_test {
namespace {

using store::FloatToStr;

constexpr double kTol = 1e-9;

// What every routine shows after its run: results in the labels, one click
// on Button6 with ItemSpec and MassKg set, labels drawn after the click, and
// the canvas left as the next step expects.
void ExpectCommonFrame(const Session& s, const std::string& itemSpec, double mass) {
    EXPECT_EQ(s.form.LblL.caption, "L");
    EXPECT_EQ(s.form.LblArea.caption, "S= " + FloatToStr(s.ctx.AreaS));
    const std::string norma = s.ctx.NormaMode == "A" ? "norma= " + FloatToStr(s.ctx.NormaArea) : "";
    EXPECT_EQ(s.form.LblNorma.caption, norma);
    EXPECT_EQ(s.ctx.ItemSpec, itemSpec);
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(s.clicks[0].itemSpec, itemSpec);
    EXPECT_NEAR(s.clicks[0].massKg, mass, kTol);
    const calc::Canvas& c = s.core.canvas;
    EXPECT_EQ(c.Font.orientation, 0);
    EXPECT_EQ(c.Font.height, 12);
    EXPECT_EQ(c.Font.color, calc::colors::clSilver);
    EXPECT_EQ(c.Brush.color, s.core.unit.WindowColour());
    EXPECT_EQ(c.Brush.style, calc::BrushStyle::Solid);
}

// ---- straight-seam duct ---------------------------------------------------------

TEST(RoundStraightDuct, ResultsAndLabelsPerMetre) {
    // Worked by hand: the blank is the girth pi * d plus 6 mm (12 mm from
    // d 800) to 0,001 mm; mass t * blank / 1000 * 7,85 and consumption
    // 1,2 * blank / 1000, each to 0,001; the surface pi * d / 1000.
    struct Case {
        double d;
        const char* thickness;
        double areaS, width, mass, norma;
        const char* widthLabel;
    };
    for (const Case c : {Case{200, "0,55", 0.628, 634.319, 2.739, 0.761, "634"},
                         Case{100, "0,55", 0.314, 320.159, 1.382, 0.384, "320"},
                         Case{799, "0,7", 2.510, 2516.133, 13.826, 3.019, "2516"},
                         Case{800, "0,7", 2.513, 2525.274, 13.876, 3.030, "2525"},
                         Case{1400, "1,2", 4.398, 4410.230, 41.544, 5.292, "4410"}}) {
        const std::string d = FloatToStr(c.d);
        SCOPED_TRACE("d = " + d);
        Session s;
        s.Select(2, d);
        EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
        EXPECT_EQ(s.ctx.NormaMode, "A");
        EXPECT_NEAR(s.ctx.AreaS, c.areaS, kTol);
        EXPECT_NEAR(s.ctx.BlankWidth, c.width, kTol);
        EXPECT_NEAR(s.ctx.MassKg, c.mass, kTol);
        EXPECT_NEAR(s.ctx.NormaArea, c.norma, kTol);
        EXPECT_EQ(s.ctx.QtyFactor, 1.0);
        EXPECT_EQ(s.ctx.BlankLength, 1000);
        EXPECT_EQ(s.form.EdtL.text, "1000");
        EXPECT_FALSE(s.form.EdtL.enabled);
        ExpectCommonFrame(s, " d" + d + " t " + c.thickness, c.mass);
        ExpectLabels(s, {{"Развертка", 50, 90, 0, 14},
                         {"1000*", 70, 52, 0, 12},
                         {"d" + d, 150, 45, 900, 12},
                         {"#" + std::string(c.widthLabel) + " X 1000", 50, 191, 0, 12}});
        // The dimension labels come after the composition display.
        EXPECT_LE(s.clicks[0].textsDrawn, s.core.canvas.Texts().size() - 3);
    }
}

TEST(RoundStraightDuct, DocumentedExampleAndSeamAllowanceEdge) {
    Session s;
    s.Select(2, "200");
    EXPECT_NEAR(s.ctx.AreaS, 0.628, kTol);
    EXPECT_NEAR(s.ctx.NormaArea, 0.761, kTol);
    EXPECT_EQ(s.form.LblArea.caption, "S= 0,628");
    EXPECT_EQ(s.form.LblNorma.caption, "norma= 0,761");
    struct { double d, allowance; } edges[] = {{799, 6}, {800, 12}};
    for (const auto& e : edges) {
        Session t;
        t.Select(2, FloatToStr(e.d));
        EXPECT_NEAR(t.ctx.BlankWidth - kPi * e.d, e.allowance, 0.001) << "d = " << e.d;
    }
}

// ---- spiral duct ----------------------------------------------------------------

TEST(RoundSpiralDuct, StripPerMetre) {
    // Worked by hand: the strip of one metre is the helix over a 116 mm pitch,
    // sqrt((pi * d)^2 + 116^2) * 1000 / 116, to the whole millimetre; it is
    // 137 mm wide; consumption 1,05 * strip * 0,137 and mass t * strip *
    // 0,137 * 7,85, each to 0,001.
    struct Case {
        double d;
        const char* thickness;
        double areaS, strip, mass, norma;
    };
    for (const Case c : {Case{200, "0,55", 0.628, 5508, 3.258, 0.792},
                         Case{100, "0,55", 0.314, 2887, 1.708, 0.415},
                         Case{315, "0,7", 0.990, 8589, 6.466, 1.236},
                         Case{1250, "1,0", 3.927, 33868, 36.423, 4.872}}) {
        const std::string d = FloatToStr(c.d);
        SCOPED_TRACE("d = " + d);
        Session s;
        s.ctx.BlankLength = 777; // not the spiral duct's to write
        s.Select(3, d);
        EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
        EXPECT_EQ(s.form.EdtKnt.text, "1,05");
        EXPECT_EQ(s.ctx.BlankWidth, c.strip);
        EXPECT_NEAR(s.ctx.AreaS, c.areaS, kTol);
        EXPECT_NEAR(s.ctx.NormaArea, c.norma, kTol);
        EXPECT_NEAR(s.ctx.MassKg, c.mass, kTol);
        EXPECT_EQ(s.ctx.QtyFactor, 0.2);
        EXPECT_EQ(s.ctx.BlankLength, 777);
        EXPECT_EQ(s.form.EdtL.text, "1000");
        EXPECT_FALSE(s.form.EdtL.enabled);
        ExpectCommonFrame(s, " d" + d + " t " + c.thickness, c.mass);
        ExpectLabels(s, {{"Развертка", 50, 90, 0, 14},
                         {"1000*", 70, 52, 0, 12},
                         {"d" + d, 150, 45, 900, 12},
                         {"#" + FloatToStr(c.strip) + " X 137", 150, 135, 0, 12}});
    }
}

TEST(RoundSpiralDuct, DocumentedExample) {
    Session s;
    s.Select(3, "200");
    EXPECT_NEAR(s.ctx.NormaArea, 0.792, kTol);
    EXPECT_NEAR(s.ctx.AreaS, 0.628, kTol);
}

// ---- nipple and coupling --------------------------------------------------------

TEST(RoundSleeves, StandardLengthAndGirth) {
    // Worked by hand: the standard length is 140 to d 250, 180 below d 500,
    // 200 from there; the blank is pi * (d - 3) for the nipple (15),
    // pi * (d + 3) for the coupling (13), plus the seam allowance (6 below
    // d 280, 8 below d 610, 10 from there), to the whole millimetre.
    struct Case {
        int node;
        double d;
        const char* thickness;
        double len, width, areaS, norma, mass;
    };
    for (const Case c : {Case{15, 200, "0,55", 140, 625, 0.088, 0.105, 0.378},
                         Case{15, 250, "0,55", 140, 782, 0.110, 0.131, 0.473},
                         Case{15, 251, "0,55", 180, 785, 0.142, 0.170, 0.610},
                         Case{15, 500, "0,7", 200, 1569, 0.314, 0.377, 1.724},
                         Case{15, 610, "0,7", 200, 1917, 0.383, 0.460, 2.107},
                         Case{13, 200, "0,55", 140, 644, 0.088, 0.108, 0.389},
                         Case{13, 250, "0,55", 140, 801, 0.110, 0.135, 0.484},
                         Case{13, 251, "0,55", 180, 804, 0.142, 0.174, 0.625},
                         Case{13, 499, "0,7", 180, 1585, 0.282, 0.342, 1.568},
                         Case{13, 500, "0,7", 200, 1588, 0.314, 0.381, 1.745}}) {
        const std::string d = FloatToStr(c.d), len = FloatToStr(c.len);
        SCOPED_TRACE("node " + std::to_string(c.node) + ", d = " + d);
        Session s;
        s.Select(c.node, d);
        EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
        EXPECT_EQ(s.ctx.LenStd, c.len);
        EXPECT_EQ(s.form.EdtL.text, len);
        EXPECT_TRUE(s.form.EdtL.enabled);
        EXPECT_EQ(s.ctx.BlankWidth, c.width);
        EXPECT_NEAR(s.ctx.AreaS, c.areaS, kTol);
        EXPECT_NEAR(s.ctx.NormaArea, c.norma, kTol);
        EXPECT_NEAR(s.ctx.MassKg, c.mass, kTol);
        EXPECT_EQ(s.ctx.QtyFactor, 1.0);
        EXPECT_EQ(s.ctx.BlankLength, c.len);
        EXPECT_EQ(s.ctx.NormaMode, "A");
        ExpectCommonFrame(s, " d" + d + " t " + c.thickness, c.mass);
        ExpectLabels(s, {{"Развертка", 50, 90, 0, 14},
                         {FloatToStr(c.width) + " X " + len, 70, 191, 0, 12},
                         {len, 30, 52, 0, 12},
                         {"d" + d + "*", 80, 45, 900, 12}});
    }
}

TEST(RoundSleeves, NippleDocumentedExample) {
    Session s;
    s.Select(15, "200");
    EXPECT_EQ(s.ctx.BlankWidth, 625);
    EXPECT_NEAR(s.ctx.AreaS, 0.088, kTol);
    EXPECT_NEAR(s.ctx.NormaArea, 0.105, kTol);
    EXPECT_NEAR(s.ctx.MassKg, 0.378, kTol);
}

TEST(RoundSleeves, TypedLengthIsReplacedByTheStandardOne) {
    for (int node : {13, 15}) {
        Session s;
        s.Select(node, "200");
        const double area = s.ctx.AreaS;
        s.EditSlot(s.form.EdtL, "500");
        EXPECT_TRUE(s.ctx.LengthsEdited);
        EXPECT_EQ(s.form.EdtL.text, "140") << "node " << node;
        EXPECT_EQ(s.ctx.BlankLength, 140);
        EXPECT_EQ(s.ctx.AreaS, area);
    }
}

// ---- plug -----------------------------------------------------------------------

TEST(RoundPlug, RimHeightBands) {
    struct { double d; int rim; } cases[] = {
        {100, 40},  {249, 40},   {250, 60},   {399, 60},   {400, 80},   {709, 80},  {710, 100},
        {899, 100}, {900, 125},  {1119, 125}, {1120, 160}, {1249, 160}, {1250, 200}, {1600, 200},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("d = " + FloatToStr(k.d));
        Session s;
        s.ctx.SeamCount = 0;
        s.Select(10, FloatToStr(k.d));
        EXPECT_EQ(s.form.EdtL.text, std::to_string(k.rim));
        EXPECT_TRUE(s.form.EdtL.enabled);
        EXPECT_EQ(s.form.LblD.caption, "d");
        EXPECT_EQ(s.ctx.SeamCount, 1);
        EXPECT_EQ(s.ctx.QtyFactor, 2.0);
    }
}

TEST(RoundPlug, ResultsAndLabels) {
    // Worked by hand. The surface is the rim pi * d * h plus the disc
    // pi * (d / 2)^2; the rim's blank is b = Round(h + SeamA * 2 / 3) wide and
    // Round(pi * d + SeamB) long; the allowances are the disc's ring out to
    // d / 2 + SeamA / 3 and the rim's seam strip SeamB x b. Consumption is
    // 1,2 and mass t * 7,85 times the surface with its allowances, each to
    // 0,001. d 100: S = 0,012566 + 0,007854 = 0,020420, allowances
    // 0,0093884 + 0,000294 - 0,007854 = 0,0018285, b = Round(49,33) = 49,
    // girth Round(320,16) = 320, consumption 0,026698 -> 0,027, mass
    // 0,55 * 0,174647 = 0,096.
    struct Case {
        double d;
        const char* thickness;
        int rim, b, width;
        double areaS, areaExtra, norma, mass;
    };
    const Case cases[] = {
        {100, "0,55", 40, 49, 320, 0.020, 0.00182849347835341, 0.027, 0.096},
        {250, "0,55", 60, 69, 791, 0.096, 0.00414760833586626, 0.120, 0.433},
        {400, "0,7", 80, 94, 1265, 0.226, 0.00970239747007731, 0.283, 1.296},
        {800, "0,7", 100, 120, 2523, 0.754, 0.0266469004940771, 0.937, 4.290},
        {1250, "1,0", 200, 220, 3937, 2.013, 0.0417840674352312, 2.465, 16.127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("d = " + FloatToStr(c.d));
        Session s;
        s.ctx.SeamCount = 0;
        s.Select(10, FloatToStr(c.d));
        EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
        EXPECT_NEAR(s.ctx.AreaS, c.areaS, kTol);
        EXPECT_NEAR(s.ctx.AreaExtra, c.areaExtra, 1e-12);
        EXPECT_EQ(s.ctx.BlankWidth, c.width);
        EXPECT_EQ(s.ctx.BlankLength, c.b);
        EXPECT_NEAR(s.ctx.NormaArea, c.norma, kTol);
        EXPECT_NEAR(s.ctx.MassKg, c.mass, kTol);
        EXPECT_EQ(s.ctx.SeamCount, 1);
        ExpectCommonFrame(s, " d" + FloatToStr(c.d) + " t " + c.thickness, c.mass);
        ExpectLabels(s, {{"Развертка", 50, 90, 0, 14},
                         {"2", 450, 180},
                         {std::to_string(c.width) + " X " + std::to_string(c.b), 50, 190, 0, 12},
                         {std::to_string(c.rim), 20, 52, 0, 12},
                         {"d" + FloatToStr(c.d), 80, 45, 900, 12}});
    }
}

TEST(RoundPlug, EditedRimHeightIsTaken) {
    Session s;
    s.Select(10, "300");
    s.EditSlot(s.form.EdtL, "75");
    EXPECT_EQ(s.form.EdtL.text, "75");
    // b = Round(75 + 21 * 2 / 3) = 89; S = 0,070686 + 0,070686 = 0,141.
    EXPECT_EQ(s.ctx.BlankLength, 89);
    EXPECT_NEAR(s.ctx.AreaS, 0.141, kTol);
    ASSERT_TRUE(s.TextAt(20, 52).has_value());
    EXPECT_EQ(s.TextAt(20, 52)->text, "75");
}

// ---- clamp ----------------------------------------------------------------------

TEST(RoundClamp, StripWidthBandAndForcedThickness) {
    // Worked by hand: the half-ring is n = Round((pi * (d + 8) + 240) / 2)
    // long, the strip 30 mm wide below d 500 and 50 mm from it; the surface
    // is both halves n * 2 * w, consumption 1,2 and mass 1,0 * 7,85 times it,
    // to 0,001. d 200: n = Round(446,73) = 447, S = 0,447 * 0,06 = 0,02682,
    // consumption 0,032, mass 0,211.
    struct Case {
        double d;
        int w, n;
        double areaS, norma, mass;
    };
    const Case cases[] = {
        {200, 30, 447, 0.027, 0.032, 0.211},
        {499, 30, 916, 0.055, 0.066, 0.431},
        {500, 50, 918, 0.092, 0.110, 0.721},
        {1000, 50, 1703, 0.170, 0.204, 1.337},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("d = " + FloatToStr(c.d));
        Session s;
        s.ctx.BlankWidth = 777; // not the clamp's to write
        s.Select(25, FloatToStr(c.d));
        EXPECT_EQ(s.form.CmbThickness.text, "1,0");
        EXPECT_NEAR(s.ctx.AreaS, c.areaS, kTol);
        EXPECT_EQ(s.ctx.AreaExtra, 0);
        EXPECT_NEAR(s.ctx.NormaArea, c.norma, kTol);
        EXPECT_NEAR(s.ctx.MassKg, c.mass, kTol);
        EXPECT_EQ(s.ctx.BlankLength, c.w);
        EXPECT_EQ(s.ctx.BlankWidth, 777);
        EXPECT_EQ(s.ctx.QtyFactor, 2.0);
        EXPECT_EQ(s.form.LblD.caption, "d");
        ExpectCommonFrame(s, " d" + FloatToStr(c.d) + " t 1,0", c.mass);
        ExpectLabels(s, {{"Развертка", 100, 90, 0, 14}, {std::to_string(c.n), 140, 130, 0, 12}});
        // Everything of the clamp is drawn before the composition display.
        EXPECT_EQ(s.clicks[0].textsDrawn, s.core.canvas.Texts().size());
    }
}

// ---- flexible insert ------------------------------------------------------------

TEST(RoundFlexInsert, PricedThroughItsComposition) {
    // Worked by hand: 350 mm long below d 500, 450 mm from it; the surface
    // pi * d * L to 0,001, the overlap 24 mm along L, the blank
    // Round(pi * d + 24) wide. d 200: S = 0,628 * 0,35 = 0,220, overlap
    // 0,0084, blank Round(652,32) = 652.
    struct {
        double d;
        int len;
        double areaS, extra;
        int width;
    } cases[] = {{200, 350, 0.220, 0.0084, 652},
                 {499, 350, 0.549, 0.0084, 1592},
                 {500, 450, 0.707, 0.0108, 1595},
                 {1000, 450, 1.414, 0.0108, 3166}};
    for (const auto& k : cases) {
        SCOPED_TRACE("d = " + FloatToStr(k.d));
        Session s;
        s.Select(7, FloatToStr(k.d));
        const double width = k.width;
        EXPECT_EQ(s.ctx.NormaMode, "B");
        EXPECT_EQ(s.form.EdtL.text, std::to_string(k.len));
        EXPECT_FALSE(s.form.EdtL.enabled);
        EXPECT_TRUE(s.form.EdtD.enabled);
        EXPECT_NEAR(s.ctx.AreaS, k.areaS, kTol);
        EXPECT_NEAR(s.ctx.AreaExtra, k.extra, 1e-12);
        EXPECT_EQ(s.ctx.BlankWidth, width);
        EXPECT_EQ(s.ctx.NormaArea, 0);
        EXPECT_EQ(s.ctx.MassKg, 0);
        EXPECT_EQ(s.ctx.QtyFactor, 1.5);
        EXPECT_EQ(s.ctx.BlankLength, 40);
        const std::string itemText = " d" + FloatToStr(k.d) + " X " + std::to_string(k.len);
        ExpectCommonFrame(s, itemText, 0);
        // The results are shown only after the composition display.
        EXPECT_NE(s.clicks[0].lblArea, s.form.LblArea.caption);
        ExpectLabels(s, {{"Развертка", 50, 90, 0, 14},
                         {"#" + FloatToStr(width) + " X " + std::to_string(k.len), 50, 191, 0, 14},
                         {std::to_string(k.len) + "*", 35, 52, 0, 14},
                         {"d" + FloatToStr(k.d) + "*", 118, 25, 0, 14},
                         {"24", 155, 77, 0, 14}});
    }
}

TEST(RoundFlexInsert, EditedLengthIsTaken) {
    // EdtL is disabled for the insert; the slots count as given once another
    // edit set LengthsEdited.
    Session s;
    s.Select(7, "200");
    s.ctx.LengthsEdited = true;
    s.form.EdtL.text = "400";
    s.Redraw();
    EXPECT_EQ(s.ctx.ItemSpec, " d200 X 400");
    // Overlap 0,4 * 0,024 = 0,0096; S = 0,6283 * 0,4 = 0,2513 -> 0,251.
    EXPECT_NEAR(s.ctx.AreaExtra, 0.0096, 1e-12);
    EXPECT_NEAR(s.ctx.AreaS, 0.251, kTol);
}

// ---- results shown before the composition display --------------------------------

TEST(RoundParts, ResultsAreShownBeforeTheCompositionDisplay) {
    for (int node : {2, 3, 10, 13, 15, 25}) {
        Session s;
        s.Select(node, "200");
        ASSERT_EQ(s.clicks.size(), 1u) << "node " << node;
        EXPECT_EQ(s.clicks[0].lblArea, s.form.LblArea.caption) << "node " << node;
    }
}

// ---- conversion errors stop the run at the read ---------------------------------

TEST(RoundParts, ConversionErrorStopsTheRunAtTheRead) {
    struct Case {
        int node;
        bool badThickness;    // else a bad coefficient
        bool areaWritten;     // fields before the read keep their new values
        bool normaWritten;
        bool massWritten;
    };
    const Case cases[] = {
        {2, false, true, false, true},  // straight duct: mass before the coefficient
        {2, true, true, false, false},
        {3, false, true, false, false}, // spiral duct: coefficient before the mass
        {3, true, true, true, false},
        {15, true, true, true, false},  // nipple
        {13, false, true, false, false},
        {10, true, true, true, false},  // plug
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("node " + std::to_string(k.node) + (k.badThickness ? " thickness" : " coefficient"));
        Session s;
        s.Select(k.node, "200");
        s.clicks.clear();
        if (k.badThickness)
            s.form.CmbThickness.SetText("x");
        else
            s.form.EdtKnt.SetText("x");
        s.ctx.AreaS = s.ctx.NormaArea = s.ctx.MassKg = -1;
        try {
            s.Redraw();
            ADD_FAILURE() << "no error raised";
        } catch (const store::ConversionError& e) {
            EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
        }
        EXPECT_EQ(s.ctx.AreaS != -1, k.areaWritten);
        EXPECT_EQ(s.ctx.NormaArea != -1, k.normaWritten);
        EXPECT_EQ(s.ctx.MassKg != -1, k.massWritten);
        EXPECT_TRUE(s.clicks.empty());
    }
}

TEST(RoundParts, LengthThatIsNotAnIntegerStopsPlugAndInsert) {
    for (int node : {7, 10}) {
        Session s;
        s.Select(node, "200");
        s.clicks.clear();
        s.ctx.QtyFactor = 9;
        s.ctx.AreaS = -1;
        try {
            s.ctx.LengthsEdited = true;
            s.form.EdtL.text = "7,5";
            s.Redraw();
            ADD_FAILURE() << "no error raised";
        } catch (const store::ConversionError& e) {
            EXPECT_STREQ(e.what(), "'7,5' is not a valid integer value");
        }
        EXPECT_EQ(s.ctx.QtyFactor, 9) << "node " << node;
        EXPECT_EQ(s.ctx.AreaS, -1) << "node " << node;
        EXPECT_TRUE(s.clicks.empty());
    }
}

} // namespace
} // namespace round_test
