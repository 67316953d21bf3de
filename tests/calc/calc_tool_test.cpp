// ozmira-calc run as a process: the JSON it prints, the order its options
// take effect in, the sketch as PNG, and the exit status of errors.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include "core/headless.h"
#include "store/catalogue.h"
#include "store/numtext.h"
#include "tests/common/calc_tool.h"

namespace {

using calctool::RunTool;
using calctool::ToolRun;

// toString gives an empty string for a missing key or a value of another type, so a wrong field
// shows up as a mismatch with the expected text, not as a crash.
std::string S(const QJsonValue& v) { return v.toString().toStdString(); }

class CalcTool : public ::testing::Test {
protected:
    // Runs before each test, so EnsureGuiApplication is called repeatedly in this one process and
    // has to tolerate that.
    void SetUp() override { calc::EnsureGuiApplication(); }
};

} // namespace

TEST_F(CalcTool, PrintsEveryFieldOfTheCalculationStateWithItsJsonType) {
    const ToolRun r = RunTool({"2", "--d", "200"});
    // An ASSERT, because after a failed run the field checks below would only repeat the failure;
    // the tool's error text is shown instead.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // JSON has a single number type, so whole counts such as SeamCount pass isDouble too. A
    // missing key yields an undefined value and fails, which makes these loops a check of presence
    // as well as of type.
    const char* numbers[] = {"SizeD",     "SizeD2",   "ProductType", "AreaS",      "AreaExtra",
                             "NormaArea", "MassKg",   "BlankWidth",  "BlankLength", "LenNn",
                             "LenNv",     "LenStd",   "SeamA",       "SeamB",      "SeamCount",
                             "QtyFactor", "SheetLen", "PieceMode",   "AreaAux",    "WorkSum",
                             "OrderTotal"};
    for (const char* f : numbers) EXPECT_TRUE(r.json.value(f).isDouble()) << f;
    const char* texts[] = {"NormaMode", "ItemSpec", "MaterialSpec", "QtyEntered", "DrawProduct",
                           "LblArea",   "LblNorma", "CmbThickness", "CmbAngle",   "EdtKnt"};
    for (const char* f : texts) EXPECT_TRUE(r.json.value(f).isString()) << f;
    const char* flags[] = {"FlangeAdding", "SizeDAsked", "SizeD2Asked", "LengthsEdited", "D2Edited"};
    for (const char* f : flags) EXPECT_TRUE(r.json.value(f).isBool()) << f;
    // Passes only when the key is printed with an explicit null: a key left out is undefined, for
    // which isNull is false.
    EXPECT_TRUE(r.json.value("SavedDrawProduct").isNull());
    for (const char* slot : {"EdtD", "EdtD2", "EdtL", "EdtNn", "Edt5", "EdtNv", "EdtSmY"}) {
        SCOPED_TRACE(slot);
        const QJsonObject s = r.json.value(slot).toObject();
        EXPECT_TRUE(s.value("text").isString());
        EXPECT_TRUE(s.value("caption").isString());
        EXPECT_TRUE(s.value("visible").isBool());
        EXPECT_TRUE(s.value("enabled").isBool());
    }
    // Without this check a value that is no array would turn into an empty one and the loop would
    // pass having looked at nothing.
    ASSERT_TRUE(r.json.value("labels").isArray());
    for (const QJsonValue& l : r.json.value("labels").toArray()) {
        const QJsonObject o = l.toObject();
        EXPECT_TRUE(o.value("text").isString());
        for (const char* k : {"x", "y", "orientation", "height"}) EXPECT_TRUE(o.value(k).isDouble()) << k;
    }
}

TEST_F(CalcTool, SelectsTheNodeWithTheGivenSizeLikeTheWindow) {
    const ToolRun r = RunTool({"2", "--d", "320"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject& j = r.json;
    EXPECT_EQ(j.value("ProductType").toInt(), 2);
    EXPECT_EQ(S(j.value("DrawProduct")), "DrawStraightDuct");
    EXPECT_EQ(j.value("SizeD").toDouble(), 320);
    EXPECT_TRUE(j.value("SizeDAsked").toBool());
    EXPECT_EQ(S(j.value("CmbThickness")), "0,7");
    EXPECT_EQ(j.value("SeamA").toInt(), 21);
    EXPECT_EQ(j.value("SeamB").toInt(), 8);
    EXPECT_EQ(S(j.value("EdtKnt")), "1,2");
    EXPECT_EQ(S(j.value("CmbAngle")), "90");
    EXPECT_EQ(j.value("LenNv").toDouble(), 140);
    // The displayed results are the stored ones.
    EXPECT_EQ(S(j.value("LblArea")), "S= " + store::FloatToStr(j.value("AreaS").toDouble()));
    // The expected caption is rebuilt from the JSON number, so the printed number must keep enough
    // digits to format to the same text as in the panel.
    EXPECT_EQ(S(j.value("LblNorma")), "norma= " + store::FloatToStr(j.value("NormaArea").toDouble()));
    const QJsonObject d = j.value("EdtD").toObject();
    EXPECT_EQ(S(d.value("text")), "320");
    EXPECT_EQ(S(d.value("caption")), "d");
    EXPECT_TRUE(d.value("visible").toBool());
    const QJsonObject d2 = j.value("EdtD2").toObject();
    // A hidden slot is still printed with its caption; only its visible flag tells that the part
    // does not use it.
    EXPECT_FALSE(d2.value("visible").toBool());
    EXPECT_EQ(S(d2.value("caption")), "d2");
    // Labels come in the order drawn, each with its anchor and font.
    const QJsonArray labels = j.value("labels").toArray();
    ASSERT_FALSE(labels.isEmpty());
    // Records that the d320 label was met at all; otherwise the orientation check inside the loop
    // could be skipped unnoticed.
    bool vertical = false;
    for (const QJsonValue& l : labels) {
        const QJsonObject o = l.toObject();
        if (S(o.value("text")) == "d320") {
            vertical = true;
            EXPECT_EQ(o.value("orientation").toInt(), 900);
        }
    }
    EXPECT_TRUE(vertical);
}

TEST_F(CalcTool, WithoutASizeThePresetIsAcceptedAndAnswersAreLeftForLaterPrompts) {
    // With no --d the size stays at the preset 100. Had the main size prompt consumed the answer,
    // SizeD would be 300.
    const ToolRun r = RunTool({"13", "--answer", "300"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json.value("SizeD").toDouble(), 100);
    EXPECT_EQ(S(r.json.value("DrawProduct")), "DrawCoupling");
}

TEST_F(CalcTool, AGroupNodeKeepsTheStartUpState) {
    // The node is selected, so ProductType becomes 17, but the size goes unused: SizeD stays 100
    // rather than 500, SizeDAsked stays false, and the run still succeeds.
    const ToolRun r = RunTool({"17", "--d", "500"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json.value("ProductType").toInt(), 17);
    EXPECT_EQ(r.json.value("SizeD").toDouble(), 100);
    EXPECT_FALSE(r.json.value("SizeDAsked").toBool());
    EXPECT_EQ(S(r.json.value("DrawProduct")), "DrawDemoPicture");
    EXPECT_TRUE(r.json.value("labels").toArray().isEmpty());
}

TEST_F(CalcTool, ThicknessOptions) {
    struct Case {
        QStringList args;
        const char* thickness;
        int seamA;
    };
    // At d 1000 the selection sets 1,0, --keep-thickness leaves 0,55, and --t replaces either,
    // also when both options are given. SeamA is 30 in all three runs at d 1000 and 14 at d 200,
    // so in these cases it follows the diameter and not the thickness.
    const Case cases[] = {
        {{"2", "--d", "1000"}, "1,0", 30},
        {{"2", "--d", "1000", "--keep-thickness"}, "0,55", 30},
        {{"2", "--d", "1000", "--t", "1,5"}, "1,5", 30},
        {{"2", "--d", "200", "--keep-thickness", "--t", "1,2"}, "1,2", 14},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args.join(' ').toStdString());
        const ToolRun r = RunTool(k.args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(S(r.json.value("CmbThickness")), k.thickness);
        EXPECT_EQ(r.json.value("SeamA").toInt(), k.seamA);
    }
}

TEST_F(CalcTool, CoefficientIsSetAfterTheSelection) {
    ToolRun r = RunTool({"3", "--d", "200"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The selection itself fills in 1,05 for this node. An option applied before it would be
    // overwritten, so reading 1,3 below proves the order.
    EXPECT_EQ(S(r.json.value("EdtKnt")), "1,05");
    r = RunTool({"3", "--d", "200", "--knt", "1,3"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(S(r.json.value("EdtKnt")), "1,3");
}

TEST_F(CalcTool, SlotOptionsClickTheSlotAndAnswerItsPrompt) {
    const ToolRun r = RunTool({"10", "--d", "300", "--L", "75"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.json.value("LengthsEdited").toBool());
    EXPECT_EQ(S(r.json.value("EdtL").toObject().value("text")), "75");
}

TEST_F(CalcTool, SavesTheSketchAsPng) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath("sketch.png");
    const ToolRun r = RunTool({"2", "--d", "200", "--png", png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The image is null when the file is missing or cannot be decoded, so loading it checks both
    // that it was written and that it is a picture.
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), 510);
    EXPECT_EQ(img.height(), 249);
}

TEST_F(CalcTool, ReadsTablesFromADataFolderAndSavesNone) {
    // A data folder written from the built-in rows.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The inner scope destroys this catalogue before the folder is listed and the tool runs.
        store::Catalogue db;
        db.SetDataDir(dir.path().toStdString());
        // Nothing is loaded first, so what gets saved is what a fresh catalogue holds.
        for (int n : store::StartupLoadOrder()) db.Save(n);
    }
    // Name, size and modification time together reveal added, removed and changed files, and
    // normally also a file rewritten with the same content. Sorting by name makes two listings
    // comparable.
    const auto listing = [&] {
        QStringList l;
        for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files, QDir::Name))
            l << f.fileName() + ":" + QString::number(f.size()) + ":" +
                     QString::number(f.lastModified().toMSecsSinceEpoch());
        return l;
    };
    // Has to be taken after the tables are saved and before the tool starts, or the test's own
    // writes would count as changes.
    const QStringList before = listing();
    const ToolRun r = RunTool({"2", "--d", "200", "--data", dir.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json.value("ProductType").toInt(), 2);
    EXPECT_EQ(listing(), before);
}

TEST_F(CalcTool, ErrorOfAHandlerIsPrintedAndExitsWithOne) {
    struct Case {
        QStringList args;
        const char* message;
    };
    // Numbers are typed with a decimal comma, so 0.7 with a point fails to convert. A null message
    // means that only some error text is required.
    const Case cases[] = {
        {{"2", "--d", "abc"}, "'abc' is not a valid floating point value"},
        {{"2", "--d", "200", "--t", "0.7"}, nullptr}, // the repaint reads the thickness
        {{"2", "--d", "200", "--data", "/nonexistent/ozmira"}, "Cannot open file"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args.join(' ').toStdString());
        const ToolRun r = RunTool(k.args);
        EXPECT_EQ(r.exitCode, 1);
        // A failed run prints no JSON at all, so a caller never receives a partial state on
        // standard output.
        EXPECT_TRUE(r.out.isEmpty());
        const std::string err = r.err.toStdString();
        EXPECT_FALSE(err.empty());
        if (k.message) {
            EXPECT_NE(err.find(k.message), std::string::npos) << err;
        }
    }
}

TEST_F(CalcTool, BadCommandLinesExitWithTwo) {
    // These fail as command lines: no node, a code past the last one, 48, a code that is no
    // number, an option without its value, an unknown option and a slot closed to entry. By
    // contrast, "--d abc" is well formed and fails only when the size is converted, which gives
    // status 1.
    const QStringList cases[] = {
        {},
        {"49"},
        {"x2"},
        {"2", "--d"},
        {"2", "--bogus"},
        {"2", "--d", "200", "--L", "500"}, // the straight duct's length cannot be entered
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun r = RunTool(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("ozmira-calc"));
    }
}
