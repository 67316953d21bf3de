/*
 * Passes each FileWriter step straight to its POSIX call, adding only O_CLOEXEC to the temporary
 * file, and hands out one shared instance built on first use.
 */
#include "store/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace store {

int FileWriter::CreateTemp(char* nameTemplate) { return ::mkostemp(nameTemplate, O_CLOEXEC); }
ssize_t FileWriter::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileWriter::Sync(int fd) { return ::fsync(fd); }
int FileWriter::Rename(const char* from, const char* to) { return ::rename(from, to); }

FileWriter& SystemFileWriter() {
    static FileWriter system;
    return system;
}

} // namespace store
