#pragma once
// The window tests' prompter: the headless core's scripted prompter, which
// answers from a script and records every dialog, here confirming nothing
// unless a yes is queued, so that a question nobody expected leaves the data
// as it was.
#include "core/headless.h"

namespace app_test {

struct ScriptedPrompter : calc::ScriptedPrompter {
    ScriptedPrompter() { confirmAnswer = false; }
};

} // namespace app_test
