// Product selection and the common rules: TreeView1Change, ChooseThickness,
// SetStdLengths and ShowResults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store/error.h"
#include "store/numtext.h"
#include "unit1_fixture.h"

using namespace unit1_test;
using ::testing::ElementsAre;

// ---- TreeView1Change ----------------------------------------------------------------

TEST(TreeView1Change, RunsItsStepsInOrder) {
    Started c;
    // The routine installed before the selection runs once, from the change
    // of EdtD at the size prompt; then the node's own routine is installed.
    c.CountRecomputes();
    // Every flag and control cleared by the selection starts as true, so the EXPECT_FALSE checks
    // below prove a reset and not a default.
    c.ctx.SizeD2Asked = c.ctx.LengthsEdited = c.ctx.D2Edited = true;
    c.form.EdtNn.visible = c.form.CmbAngle.enabled = true;
    c.Select(2, "320");
    EXPECT_EQ(c.recomputes, 1);
    EXPECT_EQ(c.ctx.ProductType, 2);
    EXPECT_EQ(c.ctx.DrawProductName, "DrawStraightDuct");
    // Size 320 falls in the 315 to 899 band for "0,7" and in the 280 to 609 range for allowances
    // 21 and 8.
    EXPECT_EQ(c.form.CmbThickness.text, "0,7");
    EXPECT_EQ(c.ctx.SeamA, 21);
    EXPECT_EQ(c.ctx.SeamB, 8);
    EXPECT_FALSE(c.ctx.SizeD2Asked);
    EXPECT_FALSE(c.ctx.LengthsEdited);
    EXPECT_FALSE(c.ctx.D2Edited);
    EXPECT_FALSE(c.form.EdtNn.visible);
    EXPECT_FALSE(c.form.CmbAngle.enabled);
    // The new routine ran once (it clicked Button6), then the labour summary.
    EXPECT_EQ(c.Count("Button6"), 1);
    EXPECT_EQ(c.events.back(), "labour");
    EXPECT_EQ(c.Count("BtnAdd"), 0);
}

TEST(TreeView1Change, RoutineNamesFollowTheNodeTable) {
    Started c;
    c.ctx.SizeDAsked = true; // no prompts
    const std::pair<int, const char*> nodes[] = {
        {2, "DrawStraightDuct"}, {3, "DrawSpiralDuct"}, {7, "DrawFlexInsert"},
        {10, "DrawRoundPlug"},   {13, "DrawCoupling"},  {15, "DrawNipple"},
        {25, "DrawClamp"},       {8, "DrawDemoPicture"}, {14, "DrawDemoPicture"},
        {19, "DrawDemoPicture"}, {20, "DrawDemoPicture"},
    };
    for (const auto& [node, name] : nodes) {
        SCOPED_TRACE(node);
        c.Select(node);
        EXPECT_EQ(c.ctx.DrawProductName, name);
        // The lookup must agree with the name the selection installed, so a change to a node's
        // routine has to show up in both.
        EXPECT_EQ(calc::RoutineNameForNode(node), name);
    }
    for (int group : {0, 1, 4, 17, 28, 35}) EXPECT_EQ(calc::RoutineNameForNode(group), "");
    // Every product node has a routine with a name.
    for (int node = 0; node <= 48; ++node) {
        // Comparing two bools checks both directions: a group with a name fails, and so does a
        // product node without one.
        const bool group = node == 0 || node == 1 || node == 4 || node == 17 || node == 28 ||
                           node == 35;
        EXPECT_EQ(calc::RoutineNameForNode(node).empty(), group) << node;
    }
}

TEST(TreeView1Change, GroupNodesChangeNothingButTheLabourSummary) {
    Started c;
    c.Select(2, "200");
    // "1,4" is neither of the coefficients that a product selection sets ("1,2" and "1,05"), so a
    // reset by a group would show in the panel snapshot taken next.
    c.form.EdtKnt.SetText("1,4");
    const auto panel = PanelState(c.form);
    const std::string name = c.ctx.DrawProductName;
    const size_t prompts = c.prompt.asked.size();
    const double area = c.ctx.AreaS;
    c.CountRecomputes();
    for (int group : {0, 1, 4, 17, 28, 35}) {
        SCOPED_TRACE(group);
        c.events.clear();
        // Selecting a product clears this flag, so it is raised again before each group to show
        // that a group skips that step.
        c.ctx.LengthsEdited = true;
        c.Select(group);
        EXPECT_EQ(c.ctx.ProductType, group);
        EXPECT_THAT(c.events, ElementsAre("labour"));
        EXPECT_EQ(c.ctx.DrawProductName, name);
        EXPECT_TRUE(c.ctx.LengthsEdited);
        EXPECT_EQ(PanelState(c.form), panel);
        EXPECT_EQ(c.prompt.asked.size(), prompts);
        EXPECT_EQ(c.ctx.AreaS, area);
    }
}

TEST(TreeView1Change, AGroupAsFirstSelectionDoesNotAskForTheSize) {
    Started c;
    c.Select(1);
    EXPECT_TRUE(c.prompt.asked.empty());
    // The question is put off, not dropped: the flag stays false after a group, and the first
    // product below asks once and takes 400.
    EXPECT_FALSE(c.ctx.SizeDAsked);
    EXPECT_EQ(c.ctx.DrawProductName, "DrawDemoPicture");
    c.Select(2, "400");
    EXPECT_EQ(c.prompt.asked.size(), 1u);
    EXPECT_EQ(c.ctx.SizeD, 400);
}

TEST(TreeView1Change, FlangesFollowTheProductFamily) {
    struct Case { int node; bool checked, enabled; };
    // Node 37 separates the two properties: its box is enabled but not ticked, so neither value
    // can be derived from the other.
    const Case cases[] = {{2, false, false},  {25, false, false}, {8, false, false},
                          {29, true, true},   {34, true, true},   {36, true, true},
                          {37, false, true},  {48, true, true}};
    Started c;
    c.ctx.SizeDAsked = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.node);
        // Both properties start as the opposite of what is expected, so the selection has to write
        // each of them; a value left over from the previous node cannot pass.
        c.form.ChkFlanges.checked = !k.checked;
        c.form.ChkFlanges.enabled = !k.enabled;
        c.Select(k.node);
        EXPECT_EQ(c.form.ChkFlanges.checked, k.checked);
        EXPECT_EQ(c.form.ChkFlanges.enabled, k.enabled);
    }
}

TEST(TreeView1Change, CoefficientIsResetOnEverySelection) {
    Started c;
    c.Select(3, "200");
    EXPECT_EQ(c.form.EdtKnt.text, "1,05");
    c.form.EdtKnt.SetText("1,5");
    c.Select(2);
    EXPECT_EQ(c.form.EdtKnt.text, "1,2");
    // "1,05" is the coefficient of node 3. Leaving it in the box before node 13 shows that the
    // reset also replaces a value that is valid for another product.
    c.form.EdtKnt.SetText("1,05");
    c.Select(13);
    EXPECT_EQ(c.form.EdtKnt.text, "1,2");
    c.Select(3);
    EXPECT_EQ(c.form.EdtKnt.text, "1,05");
}

TEST(TreeView1Change, StandardProductsAreAddedAfterTheRecompute) {
    Started c;
    c.form.ChkStandard.checked = true;
    c.CountRecomputes();
    c.Select(8, "200"); // the demo picture: no Button6 click of its own
    EXPECT_EQ(c.Count("BtnAdd"), 1);
    EXPECT_EQ(c.events.back(), "labour");
    // The row is added before the labour summary is refreshed, so BtnAdd has to be the last event
    // but one.
    EXPECT_EQ(c.events[c.events.size() - 2], "BtnAdd");

    c.events.clear();
    c.Select(2);
    ASSERT_EQ(c.Count("BtnAdd"), 1);
    // The whole order matters: Button6 computes the new product, BtnAdd adds it, and the labour
    // summary comes last. Adding first would take the results of the previous selection.
    EXPECT_THAT(c.events, ElementsAre("Button6", "BtnAdd", "labour"));

    c.events.clear();
    c.Select(35); // a group adds nothing
    EXPECT_THAT(c.events, ElementsAre("labour"));
}

TEST(TreeView1Change, KeepThicknessKeepsTheChosenTextAndAllowancesStillFollowTheSize) {
    Started c;
    c.form.ChkKeepThickness.checked = true;
    c.form.CmbThickness.text = "1,2";
    c.Select(2, "1000");
    // Size 1000 lies in the 900 to 1399 band and would choose "1,0", so "1,2" proves that the box
    // was respected. The allowances still come from the size: 1000 is at least 610, which gives 30
    // and 10.
    EXPECT_EQ(c.form.CmbThickness.text, "1,2");
    EXPECT_EQ(c.ctx.SeamA, 30);
    EXPECT_EQ(c.ctx.SeamB, 10);

    c.form.ChkKeepThickness.checked = false;
    c.Select(13);
    // No new answer is given: with the box cleared, the size 1000 kept from the first selection
    // now picks "1,0".
    EXPECT_EQ(c.form.CmbThickness.text, "1,0");
}

TEST(TreeView1Change, SizeAnswerThatIsNotANumberStopsAtTheSizeStep) {
    Started c;
    c.prompt.Answer("abc");
    EXPECT_THROW(c.u.TreeView1Change(2), store::ConversionError);
    // The state shows how far the selection got: the product type and the asked flag are set
    // before the answer is converted, while the size, the routine name and the labour summary come
    // after it and stay as they were.
    EXPECT_EQ(c.ctx.ProductType, 2);
    EXPECT_TRUE(c.ctx.SizeDAsked);
    EXPECT_EQ(c.ctx.SizeD, 100);
    EXPECT_EQ(c.ctx.DrawProductName, "DrawDemoPicture");
    EXPECT_TRUE(c.events.empty());

    // The size counts as asked: the next selection goes on with the old size.
    c.Select(2);
    EXPECT_EQ(c.prompt.asked.size(), 1u);
    EXPECT_EQ(c.ctx.DrawProductName, "DrawStraightDuct");
}

TEST(TreeView1Change, ThicknessThatIsNotANumberStopsBeforeTheRoutineIsInstalled) {
    Started c;
    c.Select(2, "200");
    c.form.ChkKeepThickness.checked = true;
    // The number format here uses a decimal comma, so a point makes the text fail to convert. With
    // the box ticked, the size does not replace the text before it is read.
    c.form.CmbThickness.text = "0.7";
    // A completed product selection would clear this flag and hide EdtNn. Finding both still set
    // afterwards places the thickness step before those resets.
    c.ctx.LengthsEdited = true;
    c.form.EdtNn.visible = true;
    c.events.clear();
    // A try block is used in place of EXPECT_THROW because the message is checked as well; FAIL is
    // reached if the call returns normally.
    try {
        c.u.TreeView1Change(13);
        FAIL() << "no conversion error";
    } catch (const store::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'0.7' is not a valid floating point value");
    }
    // After the failure the product type is already the new one while the routine is still that of
    // node 2, so code that runs next must not assume that the two match.
    EXPECT_EQ(c.ctx.ProductType, 13);
    EXPECT_EQ(c.ctx.DrawProductName, "DrawStraightDuct");
    EXPECT_TRUE(c.ctx.LengthsEdited);
    EXPECT_TRUE(c.form.EdtNn.visible);
    EXPECT_TRUE(c.events.empty());
}

TEST(TreeView1Change, DemoPictureAsFirstSelectionShowsNoResults) {
    // The size chooses "0,7" on the way; nothing computes or shows a result.
    Started c;
    c.Select(8, "400");
    EXPECT_EQ(c.form.CmbThickness.text, "0,7");
    EXPECT_EQ(c.form.LblArea.caption, "");
    EXPECT_EQ(c.form.LblNorma.caption, "");
    // The change of EdtD at the prompt refreshes the labour summary, and so
    // does the end of the selection; nothing else runs.
    EXPECT_THAT(c.events, ElementsAre("labour", "labour"));
}

TEST(ForcedThickness, PartsThatForceTheirThicknessDoNotRunTheThicknessHandler) {
    // Clamp, passage unit and grille put their own thickness into the list
    // on every run; the user's choice before the repaint is replaced without
    // the handler of a user's choice running inside the run.
    const std::pair<int, const char*> parts[] = {{25, "1,0"}, {23, "1,0"}, {21, "1,2"}};
    for (const auto& [node, forced] : parts) {
        SCOPED_TRACE(node);
        // A new fixture for each part makes every selection a first one, so the size is asked for
        // again and no thickness is carried over.
        Started c;
        // By size alone 400 would give "0,7", so "1,0" or "1,2" can come only from the part's own
        // routine.
        c.Select(node, "400");
        EXPECT_EQ(c.form.CmbThickness.text, forced);
        c.form.CmbThickness.SetText("0,7");
        // Events from the user's choice are dropped here, so the list checked below belongs to the
        // second run alone.
        c.events.clear();
        c.u.RunDrawProduct();
        EXPECT_EQ(c.form.CmbThickness.text, forced);
        EXPECT_THAT(c.events, ElementsAre("Button6"));
    }
}

// ---- ChooseThickness --------------------------------------------------------------------

struct ThicknessCase {
    // Decides which set of bands applies. Size 340 gives "0,7" for type 28 but "0,55" for type 29,
    // so the border between round and rectangular lies between these two.
    int productType;
    double size;
    const char* text; // expected; the text before is "1,2"
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter;
// without it a failing case would be printed as raw bytes.
void PrintTo(const ThicknessCase& k, std::ostream* os) {
    *os << "product " << k.productType << ", size " << k.size;
}

// The empty body is enough: the class ties the parameter type to the suite name that TEST_P and
// the instantiations share. The fixture itself is built inside each test.
class ThicknessBands : public ::testing::TestWithParam<ThicknessCase> {};

TEST_P(ThicknessBands, TextChosenFromTheRoundedSize) {
    const ThicknessCase& k = GetParam();
    Started c;
    // Type and size are written straight into the context and the rule is called directly, so no
    // prompt appears and no drawing routine runs.
    c.ctx.ProductType = k.productType;
    c.ctx.SizeD = k.size;
    c.form.CmbThickness.text = "1,2";
    c.u.ChooseThickness();
    EXPECT_EQ(c.form.CmbThickness.text, k.text);
    // The rule sets the text as the program's own: the thickness handler,
    // which answers the user's choice, shows nothing and refreshes nothing.
    EXPECT_TRUE(c.events.empty());
    EXPECT_EQ(c.form.LblArea.caption, "");
}

// Bands are 1 to 314, 315 to 899, 900 to 1399, 1400 to 1799 and 1800 to 4000, tested at their
// edges. The size is rounded first: 314.5 counts as 314 and 4000.5 as 4000, so these halves do not
// go up. A size that rounds to 0 or less, or to more than 4000, fits no band and leaves the
// earlier "1,2" in place.
INSTANTIATE_TEST_SUITE_P(
    Round, ThicknessBands,
    ::testing::Values(ThicknessCase{2, 1, "0,55"}, ThicknessCase{2, 314, "0,55"},
                      ThicknessCase{2, 314.5, "0,55"}, ThicknessCase{2, 315, "0,7"},
                      ThicknessCase{2, 315.5, "0,7"}, ThicknessCase{2, 899, "0,7"},
                      ThicknessCase{2, 900, "1,0"}, ThicknessCase{2, 1399, "1,0"},
                      ThicknessCase{2, 1400, "1,2"}, ThicknessCase{2, 1799, "1,2"},
                      ThicknessCase{2, 1800, "1,5"}, ThicknessCase{2, 4000, "1,5"},
                      ThicknessCase{2, 4000.5, "1,5"}, ThicknessCase{2, 4001, "1,2"},
                      ThicknessCase{2, 0, "1,2"}, ThicknessCase{2, 0.4, "1,2"},
                      ThicknessCase{2, -50, "1,2"}, ThicknessCase{28, 340, "0,7"}));

// The first two limits are higher than for round products: "0,55" holds up to 350 and "0,7" up to
// 1199. From 1400 the tested sizes give the same texts as round ones. Here too 350.5 counts as
// 350.
INSTANTIATE_TEST_SUITE_P(
    Rectangular, ThicknessBands,
    ::testing::Values(ThicknessCase{36, 1, "0,55"}, ThicknessCase{36, 350, "0,55"},
                      ThicknessCase{36, 350.5, "0,55"}, ThicknessCase{36, 351, "0,7"},
                      ThicknessCase{36, 1199, "0,7"}, ThicknessCase{36, 1200, "1,0"},
                      ThicknessCase{36, 1399, "1,0"}, ThicknessCase{36, 1400, "1,2"},
                      ThicknessCase{36, 1800, "1,5"}, ThicknessCase{36, 4000, "1,5"},
                      ThicknessCase{36, 4001, "1,2"}, ThicknessCase{36, 0, "1,2"},
                      ThicknessCase{29, 340, "0,55"}, ThicknessCase{48, 351, "0,7"}));

struct AllowanceCase {
    int productType;
    double size;
    const char* thickness; // kept (ChkKeepThickness)
    // Expected pair, checked together because one choice sets both.
    int seamA, seamB;
};

void PrintTo(const AllowanceCase& k, std::ostream* os) {
    *os << "product " << k.productType << ", size " << k.size << ", thickness " << k.thickness;
}

class Allowances : public ::testing::TestWithParam<AllowanceCase> {};

TEST_P(Allowances, FollowSizeForRoundAndThicknessForRectangular) {
    const AllowanceCase& k = GetParam();
    Started c;
    c.ctx.ProductType = k.productType;
    c.ctx.SizeD = k.size;
    // Keeping the text lets size and thickness vary independently, including pairs that the bands
    // would not produce, such as size 610 with "0,55".
    c.form.ChkKeepThickness.checked = true;
    c.form.CmbThickness.text = k.thickness;
    c.u.ChooseThickness();
    EXPECT_EQ(c.form.CmbThickness.text, k.thickness);
    EXPECT_EQ(c.ctx.SeamA, k.seamA);
    EXPECT_EQ(c.ctx.SeamB, k.seamB);
}

// Round products go by size: below 280 gives 14 and 6, below 610 gives 21 and 8, and anything from
// 610 up gives 30 and 10. The size is not rounded here, unlike in the thickness bands: 279.9 would
// become 280 and give 21 and 8. Its "1,5" also shows that thickness plays no part.
INSTANTIATE_TEST_SUITE_P(
    Round, Allowances,
    ::testing::Values(AllowanceCase{2, 100, "0,55", 14, 6}, AllowanceCase{2, 279, "0,55", 14, 6},
                      AllowanceCase{2, 279.9, "1,5", 14, 6}, AllowanceCase{2, 280, "0,55", 21, 8},
                      AllowanceCase{2, 609, "0,7", 21, 8}, AllowanceCase{2, 610, "0,55", 30, 10},
                      AllowanceCase{25, 3000, "1,0", 30, 10}));

// Rectangular products go by thickness: "0,99" still gives 24 and 6, while "1,0" and above give 40
// and 25. Size has no effect, as 2000 with "1,5" and 100 with "1,2" get the same pair.
INSTANTIATE_TEST_SUITE_P(
    Rectangular, Allowances,
    ::testing::Values(AllowanceCase{36, 500, "0,55", 24, 6}, AllowanceCase{36, 500, "0,7", 24, 6},
                      AllowanceCase{36, 100, "0,99", 24, 6}, AllowanceCase{36, 500, "1,0", 40, 25},
                      AllowanceCase{29, 2000, "1,5", 40, 25}, AllowanceCase{46, 100, "1,2", 40, 25}));

TEST(ChooseThickness, KeptThicknessThatIsNotANumberRaisesAfterNothingChanged) {
    Started c;
    c.ctx.ProductType = 36;
    // 7 is not an allowance that the rules produce, so finding it afterwards proves that the
    // conversion comes before any allowance is written.
    c.ctx.SeamA = 7;
    c.form.ChkKeepThickness.checked = true;
    c.form.CmbThickness.text = "";
    EXPECT_THROW(c.u.ChooseThickness(), store::ConversionError);
    EXPECT_EQ(c.ctx.SeamA, 7);
}

// ---- SetStdLengths -------------------------------------------------------------------------

TEST(SetStdLengths, StandardLengthBySize) {
    // The limits use the size as it is, without rounding: 250.5 is already above 250 and gives
    // 180, and 499.9 stays below 500 and gives 180, not 200.
    const std::pair<double, double> cases[] = {{100, 140}, {250, 140}, {250.5, 180}, {251, 180},
                                               {499, 180}, {499.9, 180}, {500, 200}, {2000, 200}};
    Started c;
    for (const auto& [size, len] : cases) {
        SCOPED_TRACE(size);
        c.ctx.SizeD = size;
        // -1 cannot be a result, so both lengths must be written on every pass. For size 100 the
        // standard length is 140 and each half is 70.
        c.ctx.LenNn = c.ctx.LenNv = -1;
        c.u.SetStdLengths();
        EXPECT_EQ(c.ctx.LenStd, len);
        EXPECT_EQ(c.ctx.LenNn, len / 2);
        EXPECT_EQ(c.ctx.LenNv, len / 2);
    }
}

// ---- ShowResults ------------------------------------------------------------------------------

TEST(ShowResults, RoundsStoresAndShowsTheResults) {
    struct Case {
        double area, norma;
        const char* mode;
        double areaStored, normaStored;
        const char* lblArea;
        const char* lblNorma;
    };
    // Values are rounded to three decimals, and captions use a decimal comma without trailing
    // zeros: 12.3456789 becomes 12.346 and "S= 12,346", while 1 shows as "S= 1". A small value can
    // vanish: 0.0004 is stored as 0. Mode decides only about the norma caption; with "B" the value
    // is still rounded, from 0.7919 to 0.792.
    const Case cases[] = {
        {0.62832, 0.76066, "A", 0.628, 0.761, "S= 0,628", "norma= 0,761"},
        {1, 2, "A", 1, 2, "S= 1", "norma= 2"},
        {12.3456789, 0.0004, "A", 12.346, 0, "S= 12,346", "norma= 0"},
        {0.2, 0.7919, "B", 0.2, 0.792, "S= 0,2", ""},
        {0.2, 0.7919, "", 0.2, 0.792, "S= 0,2", ""},
    };
    Started c;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lblArea);
        // ShowResults overwrites both inputs with their rounded values, so they are loaded afresh
        // for each case.
        c.ctx.AreaS = k.area;
        c.ctx.NormaArea = k.norma;
        c.ctx.NormaMode = k.mode;
        c.u.ShowResults();
        EXPECT_DOUBLE_EQ(c.ctx.AreaS, k.areaStored);
        EXPECT_DOUBLE_EQ(c.ctx.NormaArea, k.normaStored);
        // Exact equality is intended: the stored area must be the very double that RoundTo
        // returns, not just one close to it.
        EXPECT_EQ(c.ctx.AreaS, store::RoundTo(k.area, 0.001));
        EXPECT_EQ(c.form.LblArea.caption, k.lblArea);
        EXPECT_EQ(c.form.LblNorma.caption, k.lblNorma);
    }
}
