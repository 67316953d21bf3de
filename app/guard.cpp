#include "app/guard.h"

#include <exception>

namespace app {

bool Guard(ui::Prompter& prompt, const std::function<void()>& handler) noexcept {
    try {
        if (handler) handler();
        return true;
    } catch (const std::exception& e) {
        try {
            prompt.ShowException(e.what());
        } catch (...) {
            // An error box that cannot be shown leaves nothing more to do.
        }
    } catch (...) {
        try {
            prompt.ShowException("Unknown error");
        } catch (...) {
        }
    }
    return false;
}

} // namespace app
