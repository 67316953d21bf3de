#pragma once
// The binary data-packet layout of table files (".cds"), and the file
// operations around it: reading a whole file and replacing a file atomically.
//
// Layout: a 24-byte header (signature 96 19 E0 BD, 1, 24, field count, record
// count, 3, header length), one descriptor per field with its properties
// (WIDTH, SUBTYPE "Money", PROVFLAGS), the table properties (DEFAULT_ORDER,
// PRIMARY_KEY, LCID for keyed tables, LCID alone otherwise), then the records:
// a status byte, two null-flag bits per field, and the present values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/error.h"
#include "store/file_writer.h"
#include "store/table.h"

namespace store {

// A fault found in a packet; the message names it ("wrong signature", "it ends
// inside record 3", ...). Table::LoadFromFile puts the file name in front.
class PacketError : public Error {
public:
    using Error::Error;
};

struct Packet {
    std::vector<FieldDef> fields;
    bool primaryKey = false;          // PRIMARY_KEY present
    std::vector<int> defaultOrder;    // 0-based field indexes from DEFAULT_ORDER
    int32_t lcid = 0;
    std::vector<Row> rows;
};

inline constexpr uint8_t kPacketSignature[4] = {0x96, 0x19, 0xE0, 0xBD};
inline constexpr int kMaxStringWidth = 255; // a one-byte length prefix

// Reads a packet. Every count, length and width is checked against the bytes
// that remain, so a damaged packet raises PacketError and never reads past the
// end nor allocates more than the packet can describe.
Packet ReadPacket(const uint8_t* data, size_t size);

// Writes a packet. `rows` are written in the given order with status 0; a null
// cell keeps its flag (1 or 2). Strings go to Windows-1251, cut to the width.
std::vector<uint8_t> WritePacket(const std::vector<FieldDef>& fields, bool primaryKey, int32_t lcid,
                                 const std::vector<const Row*>& rows);

// Checks a field list for what the layout can hold (names, widths, count);
// raises Error naming the first fault.
void ValidateFieldDefs(const std::vector<FieldDef>& fields);

// The whole content of a file; raises Error with the system's reason
// ("No such file or directory").
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Replaces `path` with `data`: writes a temporary file in the same folder,
// flushes and fsyncs it, then renames it over the old file and syncs the
// folder. On any failure the temporary file is removed, the old file stays as
// it was, and Error with the system's reason is raised. The steps go through
// `writer`.
void WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size,
                     FileWriter& writer = SystemFileWriter());

} // namespace store
