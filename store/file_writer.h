#pragma once
// The system calls an atomic save makes. The program saves through the
// system's own writer; a test passes a writer that fails one of the steps as a
// full disk or a read-only folder would. Each call returns what the system
// call returns and sets errno the same way.
#include <sys/types.h>

#include <cstddef>

namespace store {

class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Creates and opens a unique file from a name ending in "XXXXXX" (mkostemp).
    virtual int CreateTemp(char* nameTemplate);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Sync(int fd);
    virtual int Rename(const char* from, const char* to);
};

// The writer that makes the system calls as they are.
FileWriter& SystemFileWriter();

} // namespace store
