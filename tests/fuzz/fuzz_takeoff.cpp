// libFuzzer target: the takeoff file a user writes in a spreadsheet and
// imports or prices. Any input must end in rows and faults that name a line
// of the file, and the rows accepted, written out again as a takeoff, must
// read back as the same rows without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/takeoff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view csv(reinterpret_cast<const char*>(data), size);
    const store::Takeoff t = store::ReadTakeoff(csv);
    for (const store::TakeoffIssue& i : t.issues)
        if (i.line == 0 || i.message.empty()) std::abort();
    std::vector<store::TakeoffLine> lines;
    for (const store::TakeoffRow& r : t.rows) {
        if (r.line < 2 || r.node < 0 || r.qty.empty()) std::abort();
        lines.push_back({std::to_string(r.node), r.slotValues, r.angle, r.t, r.knt, r.qty,
                         r.flanges.value_or(false), r.note});
    }
    const store::Takeoff again = store::ReadTakeoff(store::WriteTakeoff(lines));
    if (!again.Ok() || again.rows.size() != t.rows.size()) std::abort();
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const store::TakeoffRow& a = t.rows[i];
        const store::TakeoffRow& b = again.rows[i];
        if (a.node != b.node || a.slotValues != b.slotValues || a.angle != b.angle || a.t != b.t ||
            a.knt != b.knt || a.qty != b.qty || a.flanges.value_or(false) != b.flanges.value_or(false) ||
            a.note != b.note)
            std::abort();
    }
    return 0;
}
