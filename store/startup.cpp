// Loading the start-up tables from the data folder.
#include "store/startup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "store/catalogue.h"
#include "store/cdsfile.h"
#include "store/shipped.h"

namespace store {

namespace {

bool Ships(int number) {
    const std::vector<int>& shipped = ShippedTableNumbers();
    return std::find(shipped.begin(), shipped.end(), number) != shipped.end();
}

} // namespace

StartupLoad StartupLoad::ReadOnly(std::string shippedDir) {
    StartupLoad how;
    how.shippedDir = std::move(shippedDir);
    return how;
}

StartupLoad StartupLoad::Window(std::function<void(const std::string&)> report) {
    StartupLoad how;
    how.missing = Missing::WriteBuiltIn;
    how.keepUnreadableClosed = true;
    how.report = std::move(report);
    return how;
}

StartupLoadResult LoadStartupTables(Catalogue& db, const StartupLoad& how) {
    const auto report = [&how](const std::string& message) {
        if (how.report) how.report(message);
    };
    // Without writing, a folder that is not there is the first fault; the
    // window's start finds out by its first write instead.
    if (how.missing == StartupLoad::Missing::ReadShipped) {
        std::error_code ec;
        if (!std::filesystem::is_directory(db.DataDir(), ec))
            throw Error("Cannot open file \"" + db.DataDir() + "\". No such file or directory");
    }
    StartupLoadResult result;
    bool writable = true;
    for (int number : StartupLoadOrder()) {
        const std::string name = SpecOf(number).file;
        if (!PathExists(ResolveDataFile(db.DataDir(), name))) {
            if (how.missing == StartupLoad::Missing::ReadShipped) {
                const std::string shipped = Ships(number) ? ResolveDataFile(how.shippedDir, name) : std::string();
                if (!shipped.empty() && PathExists(shipped)) db.ByNumber(number).LoadFromFile(shipped);
                continue;
            }
            if (!writable) continue;
            try {
                db.Save(number);
                result.created.push_back(number);
            } catch (const std::exception& e) {
                // One message for a folder that cannot be written; the tables
                // keep their built-in rows in memory.
                report(e.what());
                writable = false;
            }
            continue;
        }
        if (!how.keepUnreadableClosed) {
            db.Load(number);
            continue;
        }
        try {
            db.Load(number);
        } catch (const std::exception& e) {
            result.unreadable.push_back(number);
            report(e.what());
        }
    }
    return result;
}

} // namespace store
