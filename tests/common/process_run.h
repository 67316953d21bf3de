#pragma once
// A program run as a separate process, its two output streams kept apart;
// a run that does not finish within the time is killed and fails the test.
#include <gtest/gtest.h>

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

} // namespace test_common
