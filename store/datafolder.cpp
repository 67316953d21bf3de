/*
 * Keeps a data folder to one program at a time through a file lock, clears half-written saves and
 * makes dated copies of its tables. OpenForWriting takes the lock first and deletes leftovers
 * second, so the files it removes cannot belong to a save still running under that lock.
 * BackupTables takes no lock itself and relies on its caller for that. Both the lock file and the
 * day folders depend on the file system's own guarantees: flock ends with its descriptor, and a
 * rename makes a finished copy appear in one step. Failures that would leave the caller without a
 * lock or a copy are raised as Error, while failed tidying is passed over.
 */
#include "store/datafolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "store/table.h"

namespace fs = std::filesystem;

namespace store {

namespace {

std::string Reason(int err) { return std::strerror(err); }

// The process number written in a lock file, or "" when there is none.
std::string HolderOf(int fd) {
    // One byte less than the buffer is read, and pread leaves the file position alone. An
    // unreadable or empty file counts as having no holder.
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string s(buf, static_cast<size_t>(n));
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    // Anything but digits is dropped, so stray content of the file never reaches the message shown
    // to the user.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return {};
    return s;
}

// Tests the shape alone, so "2024-99-99" passes. What matters is that ".incomplete-" folders fail
// and are not counted as days when old backups are removed.
bool IsDayName(const std::string& name) {
    if (name.size() != 10 || name[4] != '-' || name[7] != '-') return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (i != 4 && i != 7 && (name[i] < '0' || name[i] > '9')) return false;
    return true;
}

bool IsTableFile(const fs::directory_entry& e) {
    if (!e.is_regular_file()) return false;
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".cds" && !IsSaveTempName(e.path().filename().string());
}

} // namespace

DataFolderLock::DataFolderLock(const std::string& dir)
    : path_((fs::path(dir) / kLockFileName).string()) {
    for (;;) {
        // Without O_EXCL, a file left by a crashed program opens normally. O_CLOEXEC keeps the
        // descriptor from a program started with exec, which would otherwise hold the lock after
        // this one ends.
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) throw Error("Cannot open file \"" + path_ + "\". " + Reason(errno));
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            // Saved at once, because reading the holder and closing the file can both overwrite
            // errno.
            const int err = errno;
            const std::string holder = HolderOf(fd_);
            ::close(fd_);
            fd_ = -1;
            if (err != EWOULDBLOCK)
                throw Error("Cannot lock file \"" + path_ + "\". " + Reason(err));
            throw FolderInUse("Папка данных \"" + dir + "\" уже открыта другой программой Ozmira" +
                              (holder.empty() ? std::string() : " (процесс " + holder + ")") +
                              ". Закройте её и повторите.");
        }
        // The holder before us removes the file as it lets go; a lock won on a
        // file already removed is no lock at all, so try again on the new one.
        struct stat held {}, named {};
        if (::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            break;
        ::close(fd_);
        fd_ = -1;
    }
    // Ours now, whoever held it before: record who holds it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied before writing, since a shorter number would leave old digits behind: "123" over
    // "45678" would read as "123", a line break and "8". A failure here is ignored because the
    // lock does not depend on the text.
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ < 0) return;
    // Removed while still held, so nobody can take a lock on the removed file
    // and believe it current (see the check in the constructor).
    ::unlink(path_.c_str());
    ::close(fd_);
}

bool IsSaveTempName(const std::string& name) {
    // "." + table file name + ".tmp-" + six characters from mkstemp.
    constexpr size_t kSuffix = 11; // ".tmp-XXXXXX"
    // At least one character must stand between the dot and the suffix: ".a.tmp-Ab12Cd" has 13
    // characters and passes, while 12 or fewer are refused.
    if (name.size() <= 1 + kSuffix || name[0] != '.') return false;
    const std::string tail = name.substr(name.size() - kSuffix);
    if (tail.compare(0, 5, ".tmp-") != 0) return false;
    return std::all_of(tail.begin() + 5, tail.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

DataFolderLock& OpenForWriting(std::optional<DataFolderLock>& lock, const std::string& dir,
                               std::vector<std::string>* removed) {
    // emplace first destroys a lock the optional already holds, and leaves the optional empty if
    // the new one cannot be taken.
    lock.emplace(dir);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(ec) || !IsSaveTempName(name)) continue;
        // remove returns false when nothing was deleted, so a leftover that could not be removed
        // is skipped without an error and is not listed.
        if (fs::remove(e.path(), ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    if (removed) *removed = std::move(names);
    return *lock;
}

std::string BackupDayName(int32_t dayNumber) {
    int y, m, d;
    DayToDate(dayNumber, y, m, d);
    char buf[32];
    // Zero padding gives the ten characters IsDayName looks for, as in "2024-03-05", and makes
    // text order equal date order for four-digit years.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

std::string BackupTables(const std::string& dir, int32_t today, int keep) {
    const fs::path backups = fs::path(dir) / "backups";
    const fs::path day = backups / BackupDayName(today);
    std::error_code ec;
    // Returns before the removal of old days too, so a smaller `keep` takes effect when the next
    // day folder is made.
    if (fs::exists(day, ec)) return {};
    bool anyTable = false;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (IsTableFile(e)) anyTable = true;
    if (!anyTable) return {}; // a fresh folder: nothing to keep yet

    fs::create_directories(backups, ec);
    if (ec) throw Error("Cannot create folder \"" + backups.string() + "\". " + ec.message());
    // Made under a name no day has, then renamed: a day folder is whole or absent.
    const fs::path temp = backups / (".incomplete-" + BackupDayName(today));
    // A copy broken off earlier the same day may have left this folder. Its files must go first,
    // because copy_file refuses to overwrite an existing one.
    fs::remove_all(temp, ec);
    fs::create_directory(temp, ec);
    if (ec) throw Error("Cannot create folder \"" + temp.string() + "\". " + ec.message());
    try {
        // Unlike the loops around it, this one uses the throwing forms, so that a failed listing,
        // copy or rename ends in the handler, which deletes the partial folder.
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!IsTableFile(e)) continue;
            fs::copy_file(e.path(), temp / e.path().filename());
        }
        fs::rename(temp, day);
    } catch (const fs::filesystem_error& e) {
        fs::remove_all(temp, ec);
        throw Error("Cannot back up the tables into \"" + day.string() + "\". " + e.code().message());
    }

    std::vector<std::string> days;
    for (const auto& e : fs::directory_iterator(backups, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory(ec) && IsDayName(name)) days.push_back(name);
    }
    std::sort(days.begin(), days.end());
    // Names are sorted oldest first. With 12 days and keep 10, i = 0 and 1 satisfy i + 10 < 12, so
    // the two oldest go. A negative keep removes nothing.
    for (size_t i = 0; keep >= 0 && i + static_cast<size_t>(keep) < days.size(); ++i)
        fs::remove_all(backups / days[i], ec);
    return day.string();
}

std::string MakeFolder(const std::string& path) {
    std::error_code ec;
    // A folder that already exists is not an error here, so callers need not check beforehand.
    fs::create_directories(path, ec);
    if (ec) throw Error("Не удалось создать папку " + path + ": " + ec.message());
    return path;
}

std::string DataSubfolder(const std::string& dataDir, const std::string& name) {
    return MakeFolder((fs::path(dataDir) / name).string());
}

} // namespace store
