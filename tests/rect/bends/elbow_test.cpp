// Rectangular elbow (node 44): two cheeks of radius A with legs hn and hv, a
// throat strip and a heel strip, bent through the angle of CmbAngle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "bends_fixture.h"
#include "store/error.h"
#include "store/numtext.h"

namespace {

using bends_test::kElbow;
using bends_test::Label;
using bends_test::Session;

struct ElbowCase {
    const char* a;
    const char* b;
    const char* angle;
    const char* thickness; // chosen by the thickness rule from A
    int seamA;
    double leg; // hn = hv, half the standard length
    double areaS, areaExtra, normaArea, massKg;
    const char* itemSpec;
    std::vector<Label> labels; // cheek, section, throat strip, heel strip (height 14)
};

void PrintTo(const ElbowCase& c, std::ostream* os) { *os << c.a << " X " << c.b << " at " << c.angle; }

class RectElbowSizes : public ::testing::TestWithParam<ElbowCase> {};

TEST_P(RectElbowSizes, ResultsSlotsAndLabels) {
    const ElbowCase& c = GetParam();
    Session s;
    s.Select(kElbow, c.a, c.b);
    s.form.CmbAngle.SetText(c.angle);
    s.KeepSketch(std::string("rect_elbow_") + c.a + "x" + c.b + "_" + c.angle);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.ctx.SeamA, c.seamA);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, c.leg);
    EXPECT_DOUBLE_EQ(s.ctx.LenNv, c.leg);
    const std::string leg = store::FloatToStr(c.leg);
    EXPECT_EQ(s.form.EdtNn.text, leg);
    EXPECT_EQ(s.form.EdtNv.text, leg);
    EXPECT_EQ(s.form.EdtL.text, leg); // the disabled slot shows the lower leg
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-12);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.2);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);
    bends_test::ExpectShownResults(s);
    ExpectLabels(s, c.labels);
    ExpectCanvasRestored(s);
}

// Worked examples (the cheek's bounding box, both strips), the angles where
// the hidden edges switch, and the thickness bands 350/351, 1199/1200 and
// 1399/1400 with their allowances.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RectElbowSizes,
    ::testing::Values(
        ElbowCase{"500", "300", "90", "0,7", 24, 100, 1.721, 0.047299111843077515, 2.122, 9.717,
                  "500*300*90гр.ш1 100ш2 100 t 0,7",
                  {{"600 x 600", 12, 103, 14}, {"500x300", 301, 148, 14}, {"200x300*", 12, 208, 14},
                   {"985x300*", 12, 185, 14}}},
        ElbowCase{"500", "300", "45", "0,7", 24, 100, 1.211, 0.028449555921538756, 1.487, 6.808,
                  "500*300*45гр.ш1 100ш2 100 t 0,7",
                  {{"571 x 525", 12, 103, 14}, {"500x300", 301, 148, 14}, {"200x300*", 12, 208, 14},
                   {"593x300*", 12, 185, 14}}},
        ElbowCase{"200", "200", "90", "0,55", 24, 70, 0.44, 0.02179964473723101, 0.555, 1.996,
                  "200*200*90гр.ш1 70ш2 70 t 0,55",
                  {{"270 x 270", 12, 88, 14}, {"200x200", 301, 133, 14}, {"140x200*", 12, 204, 14},
                   {"454x200*", 12, 181, 14}}},
        ElbowCase{"500", "300", "60", "0,7", 24, 100, 1.381, 0.03473274122871835, 1.698, 7.778,
                  "500*300*60гр.ш1 100ш2 100 t 0,7",
                  {{"587 x 583", 12, 103, 14}, {"500x300", 301, 148, 14}, {"200x300*", 12, 208, 14},
                   {"724x300*", 12, 185, 14}}},
        ElbowCase{"350", "200", "90", "0,55", 24, 90, 0.927, 0.03502937829015426, 1.154, 4.153,
                  "350*200*90гр.ш1 90ш2 90 t 0,55",
                  {{"440 x 440", 12, 103, 14}, {"350x200", 301, 148, 14}, {"180x200*", 12, 205, 14},
                   {"730x200*", 12, 182, 14}}},
        ElbowCase{"351", "200", "90", "0,7", 24, 90, 0.93, 0.03510477651384042, 1.158, 5.303,
                  "351*200*90гр.ш1 90ш2 90 t 0,7",
                  {{"441 x 441", 12, 103, 14}, {"351x200", 301, 148, 14}, {"180x200*", 12, 205, 14},
                   {"731x200*", 12, 182, 14}}},
        ElbowCase{"1199", "800", "45", "0,7", 24, 100, 4.771, 0.05480123509984996, 5.791, 26.516,
                  "1199*800*45гр.ш1 100ш2 100 t 0,7",
                  {{"1270 x 1019", 12, 102, 14}, {"1199x800", 301, 147, 14}, {"200x800*", 12, 216, 14},
                   {"1142x800*", 12, 193, 14}}},
        ElbowCase{"1200", "800", "45", "1,0", 40, 100, 4.776, 0.09139822368615504, 5.841, 38.209,
                  "1200*800*45гр.ш1 100ш2 100 t 1,0",
                  {{"1271 x 1020", 12, 102, 14}, {"1200x800", 301, 147, 14}, {"200x800*", 12, 216, 14},
                   {"1142x800*", 12, 193, 14}}},
        ElbowCase{"1399", "1000", "30", "1,0", 40, 100, 4.901, 0.07460117496496162, 5.971, 39.061,
                  "1399*1000*30гр.ш1 100ш2 100 t 1,0",
                  {{"1449 x 886", 12, 100, 14}, {"1399x1000", 301, 145, 14}, {"200x1000*", 12, 217, 14},
                   {"933x1000*", 12, 194, 14}}},
        ElbowCase{"1400", "1000", "30", "1,2", 40, 100, 4.906, 0.07464306286700949, 5.976, 46.913,
                  "1400*1000*30гр.ш1 100ш2 100 t 1,2",
                  {{"1450 x 887", 12, 100, 14}, {"1400x1000", 301, 145, 14}, {"200x1000*", 12, 217, 14},
                   {"933x1000*", 12, 194, 14}}}));

TEST(RectElbow, PanelAndOneClickWithTheResultsSet) {
    Session s;
    s.form.EdtD2.enabled = false; // as another part may leave it
    s.Select(kElbow, "500", "300");
    EXPECT_TRUE(s.form.CmbAngle.enabled);
    EXPECT_FALSE(s.form.EdtL.enabled);
    EXPECT_TRUE(s.form.EdtL.visible);
    for (const auto& [edit, label, caption] :
         {std::tuple{&s.form.EdtNn, &s.form.LblNn, "hn"}, std::tuple{&s.form.EdtNv, &s.form.LblNv, "hv"},
          std::tuple{&s.form.EdtD2, &s.form.LblD2, "B"}}) {
        SCOPED_TRACE(caption);
        EXPECT_TRUE(edit->visible);
        EXPECT_TRUE(edit->enabled);
        EXPECT_TRUE(label->visible);
        EXPECT_EQ(label->caption, caption);
    }
    EXPECT_EQ(s.form.LblD.caption, "A");
    EXPECT_EQ(s.form.LblL.caption, "L");
    EXPECT_FALSE(s.form.Edt5.visible);
    EXPECT_FALSE(s.form.EdtSmY.visible);

    s.clicks.clear();
    s.Redraw();
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(s.clicks[0].itemSpec, "500*300*90гр.ш1 100ш2 100 t 0,7");
    EXPECT_NEAR(s.clicks[0].massKg, 9.717, 1e-9);
    EXPECT_EQ(s.clicks[0].lblArea, "S= 1,721");
}

TEST(RectElbow, PromptsOfTheSlotsWithTheirPresets) {
    Session s;
    s.Select(kElbow, "500", "300");
    const auto& asked = s.core.prompt.asked;
    // The main size, then side B preset with A.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[asked.size() - 1].caption, "Параметр");
    EXPECT_EQ(asked[asked.size() - 1].prompt, "Введите меньший диаметр");
    EXPECT_EQ(asked[asked.size() - 1].preset, "500");

    s.EditSlot(s.form.EdtNn, "150");
    EXPECT_EQ(asked.back().prompt, "Введите размер");
    EXPECT_EQ(asked.back().preset, "100");
    s.EditSlot(s.form.EdtNv, "120");
    EXPECT_EQ(asked.back().preset, "100");
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 150);
    EXPECT_DOUBLE_EQ(s.ctx.LenNv, 120);
    EXPECT_EQ(s.form.EdtL.text, "150");
    EXPECT_EQ(s.ctx.ItemSpec, "500*300*90гр.ш1 150ш2 120 t 0,7");
    // The throat strip is both legs, the heel strip adds the arc: 270 + 785,4.
    // At the scale 150 / 1070 the strips' labels stand Round(950 * 150 /
    // 1070) = 133 down, plus 73 and 50.
    EXPECT_EQ(s.TextAt(12, 206)->text, "270x300*");
    EXPECT_EQ(s.TextAt(12, 183)->text, "1055x300*");
    // A new selection takes the standard legs again.
    s.core.unit.TreeView1Change(kElbow);
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 100);
    EXPECT_EQ(s.form.EdtNv.text, "100");
}

TEST(RectElbow, LegsFollowTheStandardLengthOfA) {
    struct Step {
        const char* a;
        double leg;
    };
    for (const Step st : {Step{"250", 70}, Step{"251", 90}, Step{"499", 90}, Step{"500", 100}}) {
        SCOPED_TRACE(st.a);
        Session s;
        s.Select(kElbow, st.a);
        EXPECT_DOUBLE_EQ(s.ctx.LenNn, st.leg);
        EXPECT_DOUBLE_EQ(s.ctx.LenNv, st.leg);
        EXPECT_EQ(s.form.EdtNn.text, store::FloatToStr(st.leg));
    }
}

// Grey pixels within 1,5 pixels of the part t0..t1 of a path, per pixel of
// its length: about 2 for a solid line of width 2, well under 1 for a dotted
// line of width 1. The part is chosen clear of the lines that cross the path.
template <class Point>
double InkPerPixel(const Session& s, Point at, double t0, double t1) {
    std::set<std::pair<int, int>> ink;
    double length = 0;
    auto [lx, ly] = at(t0);
    for (double t = t0; t <= t1; t += 0.002) {
        const auto [x, y] = at(t);
        length += std::hypot(x - lx, y - ly);
        lx = x;
        ly = y;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const int px = static_cast<int>(std::floor(x)) + dx, py = static_cast<int>(std::floor(y)) + dy;
                if (std::hypot(px + 0.5 - x, py + 0.5 - y) <= 1.5 &&
                    s.Pixel(px, py) == calc::colors::clMedGray)
                    ink.insert({px, py});
            }
    }
    return static_cast<double>(ink.size()) / length;
}

// The edges of the far face that the part may hide: the throat polyline is
// dotted above 45 degrees, the far heel arc at 55 degrees and below. A deep
// section (200 x 600) sets the far face well apart from the near one; the
// parts of the paths looked at are clear of the lines that meet them. Near
// 54 degrees the throat polyline runs along the connector of the upper legs'
// ends, so its pen shows only at 45 and 90 degrees.
TEST(RectElbow, HiddenFarEdgesFollowTheAngle) {
    enum Pen { Solid, Dotted, Covered };
    struct Case {
        const char* angle;
        Pen throat, arc;
    };
    for (const Case c : {Case{"45", Solid, Dotted}, Case{"50", Covered, Dotted}, Case{"60", Covered, Solid},
                         Case{"90", Dotted, Solid}}) {
        SCOPED_TRACE(c.angle);
        Session s;
        s.Select(kElbow, "200", "600");
        s.form.CmbAngle.SetText(c.angle);
        const double a = 200, k = 150.0 / (200 + 600 + 140);
        const auto px = [](double v) { return static_cast<int>(test_common::Even(v)); };
        // The far face: offset by Round(B/2 cos 5 deg) across and Round(B/2 sin 45 deg) up, at scale.
        const int fx = 300 + px(299 * k), fy = 55 - px(212 * k);
        const int nearThroatX = 300 + px(a * k), nearThroatY = 55 + px(a * k);
        const int farThroatX = fx + px(a * k), farThroatY = fy + px(a * k);
        const double throat = InkPerPixel(s, [&](double t) {
            return std::pair{nearThroatX + 0.5 + t * (farThroatX - nearThroatX),
                             nearThroatY + 0.5 + t * (farThroatY - nearThroatY)};
        }, 0.5, 0.9);
        const double alpha = std::stod(c.angle) * calc::kPi / 180;
        const double r = px(a * k);
        const double arc = InkPerPixel(s, [&](double t) {
            const double theta = calc::kPi - alpha * t; // from the inlet's heel side towards the bend's end
            return std::pair{farThroatX + 0.5 + r * std::cos(theta), farThroatY + 0.5 - r * std::sin(theta)};
        }, 0.45, 0.85);
        const auto expectPen = [](Pen pen, double ink, const char* what) {
            if (pen == Dotted) {
                EXPECT_LT(ink, 1.0) << what;
            } else if (pen == Solid) {
                EXPECT_GT(ink, 1.5) << what;
            }
        };
        expectPen(c.throat, throat, "throat polyline");
        expectPen(c.arc, arc, "far heel arc");
    }
}

TEST(RectElbow, AngleThatIsNotAWholeNumberStopsTheRun) {
    Session s;
    s.Select(kElbow, "500", "300");
    const double area = s.ctx.AreaS;
    EXPECT_THROW(s.form.CmbAngle.SetText("45,5"), store::ConversionError);
    // The legs were written back before the angle was read; the results not.
    EXPECT_EQ(s.form.EdtNn.text, "100");
    EXPECT_DOUBLE_EQ(s.ctx.AreaS, area);
}

// The legs go into the context as they are read: hv first, then hn. When hn
// is not a number the run stops with hv taken and hn at the standard length.
TEST(RectElbow, LowerLegThatIsNotANumberStopsTheRunWithTheUpperLegTaken) {
    Session s;
    s.Select(kElbow, "500", "300");
    s.ctx.LengthsEdited = true;
    s.form.EdtNv.text = "130";
    s.form.EdtNn.text = "1 0";
    const double area = s.ctx.AreaS;
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.LenNv, 130);
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 100);
    EXPECT_DOUBLE_EQ(s.ctx.AreaS, area);
}

} // namespace
