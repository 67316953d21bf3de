/*
 * Reads a slot's text as a number, puts it to the caller's test and raises the caller's message
 * when the test fails.
 */
#include "calc/round/slot_checks.h"

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"

namespace calc::round {

void RequireSlot(const ui::Edit& slot, const std::function<bool(double)>& ok,
                 const std::string& message) {
    double v = 0;
    try {
        v = store::StrToFloat(slot.text);
    } catch (const store::ConversionError&) {
        return;
    }
    RequireInput(ok(v), message);
}

} // namespace calc::round
