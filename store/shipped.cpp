// The shipped catalogue, pictures and templates: where they are found, how a
// new data folder is filled from the catalogue and how tables are loaded when
// a data folder lacks some of them.
#include "store/shipped.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/catalogue.h"
#include "store/cdsfile.h"

namespace store {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

[[noreturn]] void WriteFailed(const std::string& path, int err) {
    throw Error("Cannot write file \"" + path + "\". " + std::strerror(err));
}

// Writes `data` as `target` unless a file of that name appears meanwhile:
// a temporary file in the same folder, synced, then linked to the name.
// Returns false when the name was taken.
bool WriteNew(const std::string& target, const std::vector<uint8_t>& data) {
    const fs::path t(target);
    std::string temp = (t.parent_path() / ("." + t.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) WriteFailed(target, errno);
    const auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        WriteFailed(target, err);
    };
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        WriteFailed(target, err);
    }
    const bool linked = ::link(temp.c_str(), target.c_str()) == 0;
    const int err = errno;
    ::unlink(temp.c_str());
    if (!linked && err != EEXIST) WriteFailed(target, err);
    if (linked) {
        const int dirFd = ::open(t.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return linked;
}

} // namespace

std::string ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string ShippedFolder(const std::string& name) {
    const fs::path program(ProgramFolder());
    const fs::path beside = program / name;
    if (IsFolder(beside)) return beside.string();
    const fs::path installed = (program.parent_path() / "share" / "ozmira" / name).lexically_normal();
    if (IsFolder(installed)) return installed.string();
    return beside.string();
}

const std::vector<int>& ShippedTableNumbers() {
    static const std::vector<int> numbers = {3, 4, 7, 8, 9, 14, 15, 16};
    return numbers;
}

std::vector<std::string> PrepareDataFolder(const std::string& dir, const std::string& shippedDir) {
    std::vector<std::string> copied;
    for (int number : ShippedTableNumbers()) {
        const std::string name = SpecOf(number).file;
        const std::string source = ResolveDataFile(shippedDir, name);
        if (!IsFile(source)) continue;
        const std::string target = ResolveDataFile(dir, name);
        if (IsFile(target) || fs::exists(fs::symlink_status(target))) continue;
        if (WriteNew(target, ReadFileBytes(source))) copied.push_back(name);
    }
    return copied;
}

} // namespace store
