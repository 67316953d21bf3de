#pragma once
// Care of a data folder as a whole: one program at a time, leftovers of an
// interrupted save, and the daily copies of the table files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/error.h"

namespace store {

// The data folder is in use by another running program.
class FolderInUse : public Error {
public:
    using Error::Error;
};

// Exclusive use of a data folder while the object lives. The lock is an
// advisory lock on "ozmira.lock" in the folder, held through an open file:
// the system lets go of it when the holder ends in any way, so the lock of a
// program that crashed is simply taken over by the next one (the file it left
// is reused). The holder's process number is written into the file for the
// message of a refusal; the file is removed when the lock is let go.
class DataFolderLock {
public:
    // Takes the lock or raises FolderInUse naming the folder (and the holder's
    // process number when it can be read); raises Error when the lock file
    // cannot be made.
    explicit DataFolderLock(const std::string& dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    std::string path_;
    int fd_ = -1;
};

inline constexpr const char* kLockFileName = "ozmira.lock";

// Whether `name` is the temporary file of a save (".<name>.tmp-XXXXXX").
bool IsSaveTempName(const std::string& name);

// Takes the lock of a data folder that a program is about to write into and
// then removes the temporary files an interrupted save left there: the one
// way every program (the window, ozmira-tables, ozmira-docs) opens a data
// folder for writing. Raises as DataFolderLock does; the leftovers go only
// once the lock is held, since every program saves its tables into a data
// folder only while holding its lock, so no temporary file there is being
// written. They are never complete tables: a save renames its file over the
// table only once it is whole and synced. The names of the files removed are
// put into `removed` when it is given, sorted.
DataFolderLock& OpenForWriting(std::optional<DataFolderLock>& lock, const std::string& dir,
                               std::vector<std::string>* removed = nullptr);

// The folder name of a day's backup: "yyyy-mm-dd", so that names sort by date.
std::string BackupDayName(int32_t dayNumber);

// Copies the table files (".cds") of `dir` into "backups/<day>/" of it unless
// that day has a backup already, then removes the oldest day folders beyond
// `keep`. The copy is made in a temporary folder and renamed into place, so a
// day folder is always complete. Returns the day folder made, or "" when the
// day had one or the folder holds no table file yet. Raises Error when the
// copy fails (the tables are untouched).
std::string BackupTables(const std::string& dir, int32_t today, int keep = 10);

// Makes folder `path` with its parents when missing and returns it; raises
// Error naming the folder when it cannot be made.
std::string MakeFolder(const std::string& path);
// Folder `name` of the data folder (patterns/, nesting/ ...), made when missing.
std::string DataSubfolder(const std::string& dataDir, const std::string& name);

} // namespace store
