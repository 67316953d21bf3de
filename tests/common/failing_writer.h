#pragma once
// A file writer that fails one step of the next atomic save with a system
// error, as a full disk or a read-only folder would; every other call, and
// every call after the failure, goes to the system.
#include <cerrno>

#include "store/file_writer.h"

namespace test_common {

enum class SaveStep { CreateTemp, Write, Sync, Rename };

class FailingWriter : public store::FileWriter {
public:
    FailingWriter(SaveStep step, int error) : step_(step), error_(error) {}

    int CreateTemp(char* nameTemplate) override {
        return Fails(SaveStep::CreateTemp) ? -1 : FileWriter::CreateTemp(nameTemplate);
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        return Fails(SaveStep::Write) ? -1 : FileWriter::Write(fd, data, size);
    }
    int Sync(int fd) override { return Fails(SaveStep::Sync) ? -1 : FileWriter::Sync(fd); }
    int Rename(const char* from, const char* to) override {
        return Fails(SaveStep::Rename) ? -1 : FileWriter::Rename(from, to);
    }
    bool Failed() const { return failed_; }

private:
    bool Fails(SaveStep step) {
        if (failed_ || step != step_) return false;
        failed_ = true;
        errno = error_;
        return true;
    }
    SaveStep step_;
    int error_;
    bool failed_ = false;
};

} // namespace test_common
