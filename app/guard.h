#pragma once
// The one place where an error raised by a handler ends: every handler a
// widget, a menu item or a repaint runs goes through Guard, which shows the
// message in the application's error box and keeps the window usable.
#include <functional>

#include "ui/ui.h"

namespace app {

// Runs `handler`; an exception it raises ends it and its message is shown
// through prompt.ShowException. Returns false when the handler raised.
bool Guard(ui::Prompter& prompt, const std::function<void()>& handler) noexcept;

} // namespace app
