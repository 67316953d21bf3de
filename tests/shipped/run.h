/*
 * RunProgram quotes a program and its arguments into one shell command, sends both output streams
 * to files in a temporary folder and reads them back beside the exit status. The call blocks until
 * the program ends, and JsonText then picks single values out of the captured text.
 */
#pragma once
// Runs one of the command-line programs as a process and captures its output.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/common/temp_dir.h"

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
    TempDir io;
    std::string cmd = ShellQuote(program);
    for (const auto& a : args) cmd += " " + ShellQuote(a);
    cmd += " >" + ShellQuote(io / "out") + " 2>" + ShellQuote(io / "err");
    const int raw = std::system(cmd.c_str());
    ProgramRun r;
    // Death by a signal is reported the shell's way, so signal 9 gives 137.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    r.out = ReadWhole(io / "out");
    r.err = ReadWhole(io / "err");
    return r;
}

// The value of "key": "text" in the JSON ozmira-calc prints ("" when absent).
inline std::string JsonText(const std::string& json, const std::string& key) {
    const std::string open = "\"" + key + "\": \"";
    const size_t at = json.find(open);
    if (at == std::string::npos) return {};
    const size_t from = at + open.size();
    return json.substr(from, json.find('"', from) - from);
}
