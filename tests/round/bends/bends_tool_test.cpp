// ozmira-calc run as a program on the elbow and the offset: the routine's
// fields, slots and labels in its JSON, the unit price with --quote, the
// sketch as PNG, and a refused input as an error exit.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include "core/headless.h"
#include "tests/common/calc_tool.h"

namespace {

using calctool::RunTool;
using calctool::ToolRun;

// A missing key or a value that isn't a string gives an empty string, so the comparison fails
// instead of crashing.
std::string S(const QJsonValue& v) { return v.toString().toStdString(); }

class BendsTool : public ::testing::Test {
protected:
    void SetUp() override { calc::EnsureGuiApplication(); }
};

TEST_F(BendsTool, ElbowWithRadiusEndsAndAngle) {
    // The directory and the PNG in it are deleted when dir goes out of scope, so the image has to
    // be loaded before the test ends.
    QTemporaryDir dir;
    const QString png = dir.filePath("elbow.png");
    // Here --d2 carries the radius, twice d. Only --Nn is given, so Nv keeps the standard end of
    // 90 for this diameter.
    const ToolRun r = RunTool({"16", "--d", "315", "--d2", "630", "--Nn", "120", "--angle", "60",
                               "--quote", "--png", png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(S(r.json.value("DrawProduct")), "DrawRoundElbow");
    // 315 is the first diameter of the 0,7 band; 314 still gets 0,55.
    EXPECT_EQ(S(r.json.value("CmbThickness")), "0,7");
    // n = Trunc(60/30) + Trunc(630/315) + 2 = 6; W = Round(π·315 + 8) = 998;
    // L = Round(60·2π·630/360 + 120 + 90 + 21·6) = Round(995,73...) = 996.
    EXPECT_EQ(r.json.value("SeamCount").toInt(), 6);
    EXPECT_EQ(r.json.value("BlankWidth").toDouble(), 998);
    EXPECT_EQ(r.json.value("LenNn").toDouble(), 120);
    EXPECT_EQ(r.json.value("LenNv").toDouble(), 90);
    EXPECT_DOUBLE_EQ(r.json.value("NormaArea").toDouble(), 1.193); // 1,2·0,998·0,996 = 1,19281
    EXPECT_EQ(S(r.json.value("ItemSpec")), "Отвод d315*60гр.R630 t 0,7");
    const QJsonObject d2 = r.json.value("EdtD2").toObject();
    EXPECT_EQ(S(d2.value("caption")), "R");
    EXPECT_EQ(S(d2.value("text")), "630");
    EXPECT_FALSE(r.json.value("EdtL").toObject().value("enabled").toBool());
    // The developed length 996 is checked through the size label, because for the elbow
    // BlankLength holds the labour length: the two ends plus a quarter of 2·π·R. The loop accepts
    // the label at any position in the array.
    bool sizeLabel = false;
    for (const QJsonValue& l : r.json.value("labels").toArray())
        sizeLabel |= S(l.toObject().value("text")) == "998 x 996";
    EXPECT_TRUE(sizeLabel);
    // 1,193 x 600 = 715,8; factor 1 (315 is inside 200 to 629).
    const QJsonObject q = r.json.value("quote").toObject();
    EXPECT_EQ(S(q.value("material")), "715.8000");
    // The work is a fifth of the material at factor 1: 715,8 · 0,2 = 143,16.
    EXPECT_EQ(S(q.value("work")), "143.1600");
    // An image that fails to load has width and height 0, so the size checks also prove that the
    // file was written.
    const QImage image(png);
    EXPECT_EQ(image.width(), 510);
    EXPECT_EQ(image.height(), 249);
}

TEST_F(BendsTool, OffsetWithItsLengthsAndQuote) {
    const ToolRun r = RunTool({"24", "--d", "100", "--quote"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(S(r.json.value("DrawProduct")), "DrawRoundOffset");
    // With only d given, i = 100, H = 200 and L = 400. For the offset BlankLength is the developed
    // length itself: 100 + 100 + 50 + 42 + 250 = 542.
    EXPECT_EQ(r.json.value("BlankLength").toDouble(), 542);
    EXPECT_DOUBLE_EQ(r.json.value("NormaArea").toDouble(), 0.218);
    EXPECT_EQ(S(r.json.value("EdtNn").toObject().value("caption")), "H");
    EXPECT_EQ(S(r.json.value("EdtNv").toObject().value("caption")), "i");
    EXPECT_TRUE(r.json.value("EdtL").toObject().value("enabled").toBool());
    // 0,218 x 500 = 109; d 100 doubles the work share: 43,6.
    const QJsonObject q = r.json.value("quote").toObject();
    EXPECT_EQ(S(q.value("material")), "109.0000");
    EXPECT_EQ(S(q.value("work")), "43.6000");

    // --Nv is i and --Nn is H. These sizes equal the defaults for d 200, so 760 would come out
    // without them too; LengthsEdited shows that they were taken as typed.
    const ToolRun typed = RunTool({"24", "--d", "200", "--Nv", "100", "--Nn", "300", "--L", "600"});
    ASSERT_EQ(typed.exitCode, 0) << typed.err.toStdString();
    EXPECT_EQ(typed.json.value("BlankLength").toDouble(), 760);
    EXPECT_TRUE(typed.json.value("LengthsEdited").toBool());
}

TEST_F(BendsTool, RefusedInputsExitWithTheirMessage) {
    // The default i is 100, so L = 200 sits exactly on the refused limit 2·i.
    const ToolRun offset = RunTool({"24", "--d", "200", "--L", "200"});
    EXPECT_EQ(offset.exitCode, 1);
    EXPECT_NE(offset.err.toStdString().find("Длина L должна быть больше 2·i = 200"), std::string::npos)
        << offset.err.toStdString();
    const ToolRun elbow = RunTool({"16", "--d", "0"});
    EXPECT_EQ(elbow.exitCode, 1);
    EXPECT_NE(elbow.err.toStdString().find("Диаметр d должен быть больше 0"), std::string::npos)
        << elbow.err.toStdString();
    // The elbow's slot 3 only shows the radius: a user cannot enter it.
    EXPECT_EQ(RunTool({"16", "--d", "200", "--L", "500"}).exitCode, 2);
}

} // namespace
