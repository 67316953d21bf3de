// ozmira-docs nest: an order imported from a takeoff is laid on sheets, one
// DXF per sheet, read back with the independent reader: every piece of every
// line × quantity on a sheet exactly once, as the pattern export draws it,
// inside the margin, apart by the gap, gauges on sheets of their own; the
// JSON summary agrees with the files; a piece larger than the sheet and an
// order with nothing to nest are refused with a clear message.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "tests/common/process_run.h"
#include "tests/common/temp_dir.h"
#include "tests/patterns/dxf_readback.h"

namespace {

using ProgramRun = test_common::ProcessRun;
using test_common::RunProcess;

using dxf_files::ReadDxf;

ProgramRun Docs(const QStringList& args) { return RunProcess(OZMIRA_DOCS_EXE, args); }

struct PatternPiece {
    int count = 0;
    double area = 0, perimeter = 0;
    int holes = 0;
};

TEST(OrderNest, EveryPieceOnceAsThePatternDrawsItGaugesApart) {
    TempDir data;
    test_common::ImportTakeoff(data.path(), "7",
           "16;200;;90;;3\n"      // line 1: elbow, three of them
           "22;400;200;;;2\n"     // line 2: tee
           "3;200;;;;10\n"        // line 3: spiral duct, wound from strip
           "16;315;;45;1,0;2\n");  // line 4: elbow of another thickness
    const QString dir = QString::fromStdString(data.path());

    // The patterns of each line as the pattern export draws them, and the
    // thickness its title names.
    const std::string patternsOut = data / "patterns-out";
    const ProgramRun pat = Docs({"patterns", "7", "--data", dir, "--out", QString::fromStdString(patternsOut)});
    ASSERT_EQ(pat.status, 0) << pat.err;
    std::map<std::string, PatternPiece> want;  // "1 Колено 2" -> piece
    std::map<std::string, std::string> lineThickness;
    for (const std::string nzap : {"1", "2", "4"}) {
        const QJsonObject j = ReadDxf(patternsOut + "/7-" + nzap + ".dxf", {"--perimeter"});
        const QString title = j["title"].toArray()[0].toString();
        lineThickness[nzap] = title.section(QString::fromUtf8("толщина "), 1).section(' ', 0, 0).toStdString();
        for (const auto& v : j["pieces"].toArray()) {
            const QJsonObject p = v.toObject();
            const QString mark = p["texts"].toArray()[0].toString();
            PatternPiece& w = want[nzap + " " + mark.section(QString::fromUtf8(" ×"), 0, 0).toStdString()];
            w.count = mark.section(QString::fromUtf8("×"), -1).toInt();
            w.area = p["area"].toDouble();
            w.perimeter = p["perimeter"].toDouble();
            w.holes = p["holes"].toInt();
        }
    }
    ASSERT_FALSE(want.empty());
    EXPECT_NE(lineThickness["1"], lineThickness["4"]);

    const std::string out = data / "cut";
    const ProgramRun run = Docs({"nest", "7", "--data", dir, "--out", QString::fromStdString(out), "--time", "1",
                                 "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("%"), std::string::npos) << "no progress line: " << run.err;
    const QJsonObject summary = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    const QJsonArray gauges = summary["gauges"].toArray();
    std::set<std::string> thicknesses;
    for (const auto& [line, t] : lineThickness) thicknesses.insert(t);
    ASSERT_EQ(static_cast<std::size_t>(gauges.size()), thicknesses.size()) << run.out;

    std::map<std::string, int> placed;
    std::set<std::string> files;
    for (const auto& gv : gauges) {
        const QJsonObject g = gv.toObject();
        const std::string thickness = g["thickness"].toString().toStdString();
        SCOPED_TRACE(thickness);
        const QJsonArray gfiles = g["files"].toArray();
        EXPECT_EQ(g["sheets"].toInt(), gfiles.size());
        int pieces = 0;
        double area = 0;
        for (const auto& fv : gfiles) {
            const std::string file = fv.toString().toStdString();
            files.insert(std::filesystem::path(file).filename().string());
            const QJsonObject j = ReadDxf(file, {"--gap", "5", "--sheet", "10"});
            EXPECT_TRUE(j["faults"].toArray().isEmpty()) << file << ": " << QJsonDocument(j["faults"].toArray()).toJson().toStdString();
            EXPECT_EQ(j["audit_errors"].toInt(), 0);
            EXPECT_TRUE(j["layers"].toArray().contains("SHEET"));
            const QJsonArray sheet = j["sheet"].toArray();
            ASSERT_EQ(sheet.size(), 4);
            EXPECT_NEAR(sheet[0].toDouble(), 0, 1e-9);
            EXPECT_NEAR(sheet[1].toDouble(), 0, 1e-9);
            EXPECT_NEAR(sheet[2].toDouble(), 1250, 1e-9);
            EXPECT_NEAR(sheet[3].toDouble(), 2500, 1e-9);
            for (const auto& v : j["pieces"].toArray()) {
                const QJsonObject p = v.toObject();
                ASSERT_EQ(p["texts"].toArray().size(), 1) << file;
                const std::string mark = p["texts"].toArray()[0].toString().toStdString();
                ++placed[mark];
                ++pieces;
                area += p["area"].toDouble();
                ASSERT_TRUE(want.count(mark)) << mark;
                const PatternPiece& w = want[mark];
                EXPECT_NEAR(p["area"].toDouble(), w.area, 1e-6 * w.area) << mark;
                EXPECT_NEAR(p["perimeter"].toDouble(), w.perimeter, 1e-6 * w.perimeter) << mark;
                EXPECT_EQ(p["holes"].toInt(), w.holes) << mark;
                // Never a piece of another gauge's line on this sheet.
                EXPECT_EQ(lineThickness[mark.substr(0, mark.find(' '))], thickness) << mark;
            }
        }
        EXPECT_EQ(g["pieces"].toInt(), pieces);
        EXPECT_NEAR(g["piece_area_m2"].toDouble(), area / 1e6, 1e-4);
        EXPECT_NEAR(g["sheet_area_m2"].toDouble(), 3.125 * gfiles.size(), 1e-9);
        EXPECT_NEAR(g["utilisation"].toDouble(), g["piece_area_m2"].toDouble() / g["sheet_area_m2"].toDouble(), 1e-3);
        EXPECT_GT(g["coefficient_area_m2"].toDouble(), 0);
    }
    for (const auto& [mark, w] : want) EXPECT_EQ(placed[mark], w.count) << mark;
    for (const auto& [mark, n] : placed) EXPECT_TRUE(want.count(mark)) << mark;
    // Only the sheets are in the folder.
    std::set<std::string> inFolder;
    for (const auto& e : std::filesystem::directory_iterator(out)) inFolder.insert(e.path().filename().string());
    EXPECT_EQ(inFolder, files);

    // The table names the gauges; a smaller sheet takes more of them, and a
    // larger one again leaves no sheet of the earlier plan behind.
    const ProgramRun small = Docs({"nest", "7", "--data", dir, "--out", QString::fromStdString(out), "--time", "0,5",
                                   "--sheet", "1000x1500"});
    ASSERT_EQ(small.status, 0) << small.err;
    EXPECT_NE(small.out.find(lineThickness["1"] + " | "), std::string::npos) << small.out;
    EXPECT_NE(small.out.find("пропущена строка 3"), std::string::npos) << small.out;
    const ProgramRun again = Docs({"nest", "7", "--data", dir, "--out", QString::fromStdString(out), "--time", "0,5"});
    ASSERT_EQ(again.status, 0) << again.err;
    inFolder.clear();
    for (const auto& e : std::filesystem::directory_iterator(out)) inFolder.insert(e.path().filename().string());
    std::size_t listed = 0;
    for (const std::string& f : inFolder) {
        EXPECT_NE(again.out.find(out + "/" + f + "\n"), std::string::npos) << f;
        ++listed;
    }
    EXPECT_EQ(listed, files.size());
}

TEST(OrderNest, TooLargeAPieceAndNothingToNestAreRefused) {
    TempDir data;
    test_common::ImportTakeoff(data.path(), "8", "16;400;;90;;1\n");
    const QString dir = QString::fromStdString(data.path());
    const ProgramRun big = Docs({"nest", "8", "--data", dir, "--sheet", "300x300", "--time", "30"});
    EXPECT_EQ(big.status, 1);
    // Named before the search takes its time.
    EXPECT_EQ(big.err.find("Раскрой "), std::string::npos) << big.err;
    EXPECT_NE(big.err.find("«1 Колено"), std::string::npos) << big.err;
    EXPECT_NE(big.err.find("300 × 300"), std::string::npos) << big.err;
    // Nothing written for the refused order.
    if (std::filesystem::exists(data / "nesting")) {
        EXPECT_TRUE(std::filesystem::is_empty(data / "nesting"));
    }

    test_common::ImportTakeoff(data.path(), "9", "3;200;;;;10\n");  // spiral duct only: nothing cut from sheet
    const ProgramRun none = Docs({"nest", "9", "--data", dir});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("нет деталей из листа"), std::string::npos) << none.err;

    const ProgramRun bad = Docs({"nest", "8", "--data", dir, "--sheet", "big"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("usage"), std::string::npos);
}

} // namespace
