#pragma once
// ozmira-calc run as a separate program, the way a user or a script runs it.
// Each test target that includes this defines OZMIRA_CALC_EXE as the path of
// the built program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#ifndef OZMIRA_CALC_EXE
#error "OZMIRA_CALC_EXE must name the ozmira-calc program"
#endif

namespace calctool {

// One run with its two output streams kept apart; `json` is the parsed
// standard output of a run that ended with status 0.
struct ToolRun {
    int exitCode = -1;
    QByteArray out, err;
    QJsonObject json;
};

inline ToolRun RunTool(const QStringList& args) {
    QProcess p;
    p.setProgram(QStringLiteral(OZMIRA_CALC_EXE));
    p.setArguments(args);
    p.start();
    ToolRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "ozmira-calc did not finish";
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    if (r.exitCode == 0) {
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out, &e);
        EXPECT_EQ(e.error, QJsonParseError::NoError) << e.errorString().toStdString();
        EXPECT_TRUE(doc.isObject());
        r.json = doc.object();
    }
    return r;
}

// One run through the shell with standard error joined to standard output.
struct ShellRun {
    int status = -1;
    std::string out;
};

// `args` is the rest of the command line, already quoted for the shell.
inline ShellRun RunShell(const std::string& args) {
    const std::string command = std::string("\"") + OZMIRA_CALC_EXE + "\" " + args + " 2>&1";
    ShellRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace calctool
