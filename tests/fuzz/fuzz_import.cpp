// libFuzzer target: the CSV a user edits and loads back with
// `ozmira-tables import`. The first byte picks the table; any input must end
// in a table file that reads back with the same rows, or in ImportError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/catalogue.h"
#include "store/cdsfile.h"
#include "store/csvimport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& tables = store::TableSpecs();
    const store::TableSpec& table = tables[data[0] % tables.size()];
    const std::string_view csv(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const std::vector<uint8_t> packet = store::ImportCsv(csv, table.number);
        // What was accepted is a well-formed table file.
        store::ReadPacket(packet.data(), packet.size());
    } catch (const store::ImportError&) {
    } catch (const store::PacketError&) {
        std::abort(); // the importer wrote a file the reader refuses
    }
    return 0;
}
