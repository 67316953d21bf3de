// The data folder as a whole: one program at a time, leftovers of an
// interrupted save, daily backups, and saves that survive a kill at any moment.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "store/cdsfile.h"
#include "store/datafolder.h"
#include "tests/common/temp_dir.h"
#include "tests/store/helpers.h"

namespace {

namespace fs = std::filesystem;
using store::FieldType;
using storetest::Fill;

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next call looks at it. An existing file is replaced.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- one program per folder -------------------------------------------------------

TEST(DataFolderLock, SecondHolderIsRefusedNamingTheFolderAndTheHolder) {
    TempDir dir;
    store::DataFolderLock first(dir.path());
    try {
        // Both locks belong to this one process, so the refusal must not depend on the holder
        // being another process. It is also why the message is searched for the test's own pid.
        store::DataFolderLock second(dir.path());
        FAIL() << "a second lock was granted";
    } catch (const store::FolderInUse& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find(dir.path()), std::string::npos) << msg;
        EXPECT_NE(msg.find(std::to_string(::getpid())), std::string::npos) << msg;
    }
}

TEST(DataFolderLock, ReleasedWhenTheHolderGoesLeavingNoFile) {
    TempDir dir;
    { store::DataFolderLock first(dir.path()); }
    // The inner block has ended the first lock, and its destructor must have removed the lock file
    // as well.
    EXPECT_EQ(dir.Names(), std::set<std::string>{});
    EXPECT_NO_THROW(store::DataFolderLock again(dir.path()));
}

TEST(DataFolderLock, LockOfAKilledProgramIsTakenOver) {
    TempDir dir;
    int ready[2];
    // The pipe tells the parent when the child really holds the lock; without it the check for a
    // busy folder could run too early.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            store::DataFolderLock held(dir.path());
            const char c = 1;
            [[maybe_unused]] auto n = ::write(ready[1], &c, 1);
            // The child must keep the lock until it is killed and must not return into the test
            // runner. pause() returns after a handled signal, hence the loop.
            for (;;) ::pause();
        } catch (...) {
            ::_exit(3);
        }
    }
    char c = 0;
    // Blocks until the child has taken the lock and written its byte.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_THROW(store::DataFolderLock busy(dir.path()), store::FolderInUse);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The stale lock file is still there, with the dead holder's number in it.
    ASSERT_TRUE(fs::exists(dir / store::kLockFileName));
    // SIGKILL runs no destructors, so the file outlived its holder. waitpid has already reaped the
    // child, so its number no longer belongs to a waiting zombie when the lock is taken over.
    store::DataFolderLock taken(dir.path());
    EXPECT_EQ(ReadText(dir / store::kLockFileName), std::to_string(::getpid()) + "\n");
}

// ---- leftovers of a save ----------------------------------------------------------

TEST(LeftoverTempFiles, OnlyTheTemporaryFilesOfSavesAreRemoved) {
    TempDir dir;
    const std::vector<std::string> temps = {".Zakaz.cds.tmp-a1B2c3", ".norma.cds.tmp-ZZZZZZ"};
    // Near misses that must stay: nothing after "tmp-", three characters where the real leftovers
    // have six, no leading dot, and files unrelated to a save.
    const std::vector<std::string> kept = {"Zakaz.cds", ".Zakaz.cds.tmp-", ".Zakaz.cds.tmp-abc",
                                           "Zakaz.cds.tmp-a1B2c3", ".hidden", "notes.txt"};
    for (const auto& n : temps) WriteText(dir / n, "partial");
    for (const auto& n : kept) WriteText(dir / n, "keep");
    {
        std::optional<store::DataFolderLock> lock;
        std::vector<std::string> removed;
        store::OpenForWriting(lock, dir.path(), &removed);
        EXPECT_EQ(removed, (std::vector<std::string>{".Zakaz.cds.tmp-a1B2c3", ".norma.cds.tmp-ZZZZZZ"}));
    }
    // The block above has released the lock, so its file is not among the names either.
    EXPECT_EQ(dir.Names(), std::set<std::string>(kept.begin(), kept.end()));
}

// Opening a folder for writing takes its lock first and only then removes
// the leftovers; while another program holds the lock they stay.
TEST(LeftoverTempFiles, RemovedOnlyOnceTheLockIsHeld) {
    TempDir dir;
    const std::vector<std::string> temps = {".Zakaz.cds.tmp-a1B2c3", ".material.cds.tmp-Q9w8E7"};
    for (const auto& n : temps) WriteText(dir / n, "partial");
    WriteText(dir / "Zakaz.cds", "orders");
    {
        store::DataFolderLock other(dir.path());
        std::optional<store::DataFolderLock> mine;
        EXPECT_THROW(store::OpenForWriting(mine, dir.path()), store::FolderInUse);
        EXPECT_FALSE(mine.has_value());
        // The refused call changed nothing: both leftovers remain, and the lock file listed is the
        // other holder's.
        EXPECT_EQ(dir.Names(), (std::set<std::string>{temps[0], temps[1], "Zakaz.cds", store::kLockFileName}));
    }
    // Once the other program is gone the folder opens and is cleaned.
    std::optional<store::DataFolderLock> mine;
    std::vector<std::string> removed;
    store::DataFolderLock& held = store::OpenForWriting(mine, dir.path(), &removed);
    EXPECT_EQ(removed, (std::vector<std::string>{temps[0], temps[1]}));
    // The returned reference is to the lock inside the caller's optional, so the folder stays
    // locked for as long as that optional holds it.
    EXPECT_EQ(&held, &*mine);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"Zakaz.cds", store::kLockFileName}));
    // The lock is held: nobody else gets the folder.
    EXPECT_THROW(store::DataFolderLock again(dir.path()), store::FolderInUse);
}

// ---- backups --------------------------------------------------------------------

TEST(Backups, DayNameSortsByDate) {
    EXPECT_EQ(store::BackupDayName(store::DayNumber(2026, 12, 5)), "2026-12-05");
    // The year is padded to four digits; as "987-01-31" it would sort after "2026-12-05" as text.
    EXPECT_EQ(store::BackupDayName(store::DayNumber(987, 1, 31)), "0987-01-31");
}

TEST(Backups, TableFilesAreCopiedOncePerDay) {
    TempDir dir;
    WriteText(dir / "Zakaz.cds", "orders");
    // The extension counts in either case, so this file is copied along with Zakaz.cds.
    WriteText(dir / "NORMA.CDS", "norms");
    WriteText(dir / ".Zakaz.cds.tmp-abcdef", "partial");
    WriteText(dir / "notes.txt", "not a table");
    const int32_t day = store::DayNumber(2026, 12, 15);

    const std::string made = store::BackupTables(dir.path(), day);
    EXPECT_EQ(made, dir / "backups/2026-12-15");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(made)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Zakaz.cds", "NORMA.CDS"}));
    EXPECT_EQ(ReadText(made + "/Zakaz.cds"), "orders");

    // Later the same day: the morning's copy stays as it was.
    WriteText(dir / "Zakaz.cds", "changed");
    // An empty result means that no backup was made because the day already has one.
    EXPECT_EQ(store::BackupTables(dir.path(), day), "");
    EXPECT_EQ(ReadText(made + "/Zakaz.cds"), "orders");
}

TEST(Backups, OnlyTheLastTenDaysAreKept) {
    TempDir dir;
    WriteText(dir / "Zakaz.cds", "orders");
    fs::create_directories(dir / "backups/keep-me");
    const int32_t first = store::DayNumber(2026, 11, 25);
    // Twelve backups two days apart, from 2026-11-25 to 2026-12-17. The limit therefore counts
    // backups and not calendar days: the first two go, and 2026-11-29 is the oldest one left.
    for (int i = 0; i < 12; ++i) store::BackupTables(dir.path(), first + i * 2);

    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "backups")) names.insert(e.path().filename().string());
    // A folder whose name is not a day is neither removed nor counted among the ten.
    std::set<std::string> expected = {"keep-me"};
    for (int i = 2; i < 12; ++i) expected.insert(store::BackupDayName(first + i * 2));
    EXPECT_EQ(names, expected);
}

TEST(Backups, AFailedBackupRaisesAndLeavesTheTablesAlone) {
    TempDir dir;
    WriteText(dir / "Zakaz.cds", "orders");
    // A plain file of this name keeps the folder from being created whatever rights the test runs
    // with.
    WriteText(dir / "backups", "a file where the folder of backups belongs");
    EXPECT_THROW(store::BackupTables(dir.path(), store::DayNumber(2026, 12, 15)), store::Error);
    EXPECT_EQ(ReadText(dir / "Zakaz.cds"), "orders");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"Zakaz.cds", "backups"}));
}

// ---- a save killed at any moment ------------------------------------------------

// Two contents of one table: the file must always hold one or the other.
std::vector<uint8_t> SaveVersion(store::Table& t, int version) {
    Fill(t, {{"NZap", FieldType::Float, 0}, {"IzdName", FieldType::String, 60}}, {});
    // The versions differ in row count and in names, so a file mixed from both, or cut short,
    // equals neither.
    const int rows = version == 0 ? 300 : 1700;
    for (int i = 0; i < rows; ++i)
        storetest::AppendRow(t, {double(i), std::string(version == 0 ? "Отвод d" : "Тройник ") + std::to_string(i)});
    // These bytes are later compared with the file itself, so SaveToFile must write exactly this
    // packet.
    return t.SaveToPacket();
}

TEST(CrashSafeSave, KilledWhileSavingTheFileIsAlwaysOneWholeVersion) {
    TempDir dir;
    const std::string path = dir / "Zakaz.cds";
    store::Table a, b;
    const std::vector<uint8_t> bytesA = SaveVersion(a, 0);
    const std::vector<uint8_t> bytesB = SaveVersion(b, 1);
    ASSERT_NE(bytesA, bytesB);
    a.SaveToFile(path);

    // A fixed seed repeats the same pauses from run to run; the moment a kill hits within a save
    // still varies with the machine.
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<int> pause(0, 50000); // microseconds, after the first whole save
    int sawA = 0, sawB = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child works on its own copies of both tables and leaves the loop only by being
        // killed.
        if (child == 0) {
            // Says when its first save is whole, then saves on until killed.
            for (int i = 0;; ++i) {
                (i % 2 ? a : b).SaveToFile(path);
                // Pass 0 saves b, so the file holds version B when the byte is sent. Finding
                // version A afterwards shows that the child got at least as far as its second
                // save.
                if (i == 0) {
                    const char c = 1;
                    [[maybe_unused]] auto n = ::write(saved[1], &c, 1);
                }
            }
        }
        char c = 0;
        ASSERT_EQ(::read(saved[0], &c, 1), 1);
        ::close(saved[0]);
        ::close(saved[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself: " << status;

        const std::vector<uint8_t> now = store::ReadFileBytes(path);
        // Compared as a plain condition, so that a failure prints the size and not thousands of
        // bytes.
        ASSERT_TRUE(now == bytesA || now == bytesB) << "kill " << kill << ": a torn file of " << now.size() << " bytes";
        (now == bytesA ? sawA : sawB) += 1;
        store::Table loaded;
        ASSERT_NO_THROW(loaded.LoadFromFile(path)) << "kill " << kill;
        std::optional<store::DataFolderLock> reopened;
        // Opening for writing clears the temporary file a killed save may have left, and the lock
        // goes at the end of each round. The last check of the folder's names relies on both.
        store::OpenForWriting(reopened, dir.path());
    }
    // Both versions turned up, so the kills did land in the middle of the loop.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"Zakaz.cds"});
}

} // namespace
