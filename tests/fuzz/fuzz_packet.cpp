// Fuzz target: the table-file reader. Any bytes either load or fail with a
// store::Error; a table that loads can be walked, read as text and written
// back, and what it writes reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "store/table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    store::Table t("fuzz");
    try {
        t.LoadFromPacket(data, size, "fuzz.cds");
    } catch (const store::Error&) {
        if (t.Active()) std::abort(); // a failed load leaves the table closed
        return 0;
    }
    const int fields = static_cast<int>(t.Fields().size());
    for (t.First(); !t.Eof(); t.Next())
        for (int f = 0; f < fields; ++f) {
            (void)t.FieldAt(f).AsString();
            try {
                (void)t.FieldAt(f).AsFloat();
            } catch (const store::Error&) {
            }
        }

    // Writing normalises (key order, text through Windows-1251); after that,
    // write -> read -> write must be the identity.
    const std::vector<uint8_t> first = t.SaveToPacket();
    store::Table u("fuzz2");
    u.LoadFromPacket(first.data(), first.size(), "first");
    const std::vector<uint8_t> second = u.SaveToPacket();
    store::Table w("fuzz3");
    w.LoadFromPacket(second.data(), second.size(), "second");
    if (w.SaveToPacket() != second) std::abort();
    if (w.RecordCount() != t.RecordCount()) std::abort();
    return 0;
}
