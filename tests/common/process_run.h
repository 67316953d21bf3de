#pragma once
// A program run as a separate process, its two output streams kept apart;
// a run that does not finish within the time is killed and fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace test_common {

struct ProcessRun {
    int status = -1; // the exit code, -1 when the program crashed or was killed
    std::string out, err;
};

inline ProcessRun RunProcess(const QString& program, const QStringList& args, int timeoutMs = 300000) {
    QProcess p;
    p.start(program, args);
    ProcessRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

#ifdef OZMIRA_DOCS_EXE
// Writes `csvRows` under the header "node;d;d2;angle;t;qty" into takeoff.csv
// of the data folder and imports it as order `order` of the firm "Вента"
// through ozmira-docs (the path the including target defines).
inline void ImportTakeoff(const std::string& dataDir, const std::string& order, const std::string& csvRows) {
    const std::string csv = (std::filesystem::path(dataDir) / "takeoff.csv").string();
    {
        std::ofstream t(csv);
        t << "node;d;d2;angle;t;qty\n" << csvRows;
    }
    const ProcessRun r = RunProcess(OZMIRA_DOCS_EXE, {"import", QString::fromStdString(order), QString::fromStdString(csv),
                                                      "--data", QString::fromStdString(dataDir), "--firm", "Вента"});
    ASSERT_EQ(r.status, 0) << r.err;
}
#endif

} // namespace test_common
