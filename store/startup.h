#pragma once
// Loading the start-up tables from the data folder, the one way every
// program does it. The window and the tools differ only in what a missing
// file and a file that cannot be read lead to; that difference is the
// StartupLoad they pass.
#include <functional>
#include <string>
#include <vector>

namespace store {

class Catalogue;

struct StartupLoad {
    // What a table whose file the folder lacks gets.
    enum class Missing {
        // Read from the shipped catalogue in `shippedDir` when the table ships
        // there, else the built-in rows; nothing is written.
        ReadShipped,
        // The built-in rows, written out so that the folder holds every table
        // after the first start. After a write fails, the remaining missing
        // files are not tried: the folder cannot be written.
        WriteBuiltIn,
    };
    Missing missing = Missing::ReadShipped;
    std::string shippedDir;
    // A file that cannot be read: false raises (the tables after it keep
    // their rows); true leaves only its table closed, reports the message and
    // goes on. The engine refuses to save a closed table over its file.
    bool keepUnreadableClosed = false;
    // Takes the message of every error the load goes on after.
    std::function<void(const std::string&)> report;

    // The tools' start: missing files from the shipped catalogue, nothing
    // written, any error raised; a data folder that does not exist is one.
    static StartupLoad ReadOnly(std::string shippedDir);
    // The window's start: missing files written from the built-in rows, a file
    // that cannot be read kept closed, each error reported to `report`.
    static StartupLoad Window(std::function<void(const std::string&)> report);
};

struct StartupLoadResult {
    std::vector<int> unreadable; // tables kept closed, by number
    std::vector<int> created;    // tables whose missing file was written
};

// Loads the start-up tables into `db` from its data folder, in start-up
// order, as `how` says.
StartupLoadResult LoadStartupTables(Catalogue& db, const StartupLoad& how);

} // namespace store
