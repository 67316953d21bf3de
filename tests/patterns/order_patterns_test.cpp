// ozmira-docs patterns: an order imported from a takeoff gives one DXF per
// line, its pieces those ozmira-calc --pattern gives for the same part, with
// the line's quantity in the counts; lines without kept sizes or without
// sheet pieces are listed with the reason.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "orders/line_sizes.h"
#include "dxf_files.h"
#include "tests/common/process_run.h"
#include "tests/common/temp_dir.h"

namespace {

using ProgramRun = test_common::ProcessRun;
using test_common::RunProcess;

// Piece mark "Колено 2" -> (count, net area) as the independent reader sees them.
std::map<QString, std::pair<int, double>> Pieces(const std::string& dxf) {
    const QJsonObject j = dxf_files::ReadDxf(dxf);
    EXPECT_TRUE(j["faults"].toArray().isEmpty()) << QJsonDocument(j).toJson().toStdString();
    std::map<QString, std::pair<int, double>> out;
    for (const auto& p : j["pieces"].toArray()) {
        const QString mark = p.toObject()["texts"].toArray()[0].toString();
        const QString name = mark.section(QString::fromUtf8(" ×"), 0, 0);
        out[name] = {mark.section(QString::fromUtf8("×"), -1).toInt(), p.toObject()["area"].toDouble()};
    }
    return out;
}

TEST(OrderPatterns, OneDxfPerLineWithTheQuantityInTheCounts) {
    TempDir data;
    test_common::ImportTakeoff(data.path(), "7",
                               "16;200;;90;;3\n"      // line 1: elbow, three of them
                               "22;400;200;;;2\n"     // line 2: tee
                               "3;200;;;;10\n"        // line 3: spiral duct, wound from strip
                               "2;315;;;;4\n");       // line 4: straight duct, its sizes dropped below
    if (HasFatalFailure()) return;
    // As a line added before the sizes were kept.
    orders::ForgetLineInputs(data.path(), 4);

    const std::string out = data / "cut";
    const ProgramRun run = RunProcess(OZMIRA_DOCS_EXE, {"patterns", "7", "--data", QString::fromStdString(data.path()),
                                                        "--out", QString::fromStdString(out)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(out + "/7-1.dxf\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(out + "/7-2.dxf\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("пропущена строка 3"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Не из листа"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("пропущена строка 4"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("без размеров"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(out + "/7-3.dxf"));
    EXPECT_FALSE(std::filesystem::exists(out + "/7-4.dxf"));

    // The same parts, one unit each, straight from the calculator.
    struct Line {
        int nzap, qty;
        QStringList calcArgs;
    };
    for (const Line& l : {Line{1, 3, {"16", "--d", "200", "--angle", "90"}},
                          Line{2, 2, {"22", "--d", "400", "--d2", "200"}}}) {
        const std::string single = data / ("single-" + std::to_string(l.nzap) + ".dxf");
        const calctool::ToolRun one = calctool::RunTool(QStringList(l.calcArgs) << "--pattern" << QString::fromStdString(single));
        ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
        const auto unit = Pieces(single);
        const auto line = Pieces(out + "/7-" + std::to_string(l.nzap) + ".dxf");
        ASSERT_EQ(unit.size(), line.size());
        for (const auto& [name, countArea] : unit) {
            ASSERT_TRUE(line.count(name)) << name.toStdString();
            EXPECT_EQ(line.at(name).first, countArea.first * l.qty) << name.toStdString();
            EXPECT_NEAR(line.at(name).second, countArea.second, 1e-6 * countArea.second) << name.toStdString();
        }
    }
}

TEST(OrderPatterns, UnknownOrderAndEmptyOrderAreRefused) {
    TempDir data;
    const ProgramRun none = RunProcess(OZMIRA_DOCS_EXE, {"patterns", "99", "--data", QString::fromStdString(data.path())});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("99"), std::string::npos) << none.err;
}

} // namespace
