// The headless calculator core and its scripted prompter.
#include "core/headless.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QGuiApplication>

#include "store/numtext.h"

namespace calc {

// The function-local static delays construction to the first call that finds no application, and
// later calls return at the instance check.
void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    // Set before the application is constructed, because Qt picks its platform plugin at that
    // moment.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are static
    // like the application itself.
    static int argc = 1;
    static char name[] = "ozmira";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

std::string ScriptedPrompter::InputBox(const std::string& caption, const std::string& prompt,
                                       const std::string& preset) {
    std::string answer = preset;
    if (!answers_.empty()) {
        // A queued Cancel leaves the preset in place but still uses up its turn: with Cancel and
        // then "250" queued and presets of 100, the first box returns 100 and the second 250.
        if (!answers_.front().cancel) answer = answers_.front().text;
        answers_.pop_front();
    }
    asked.push_back(Asked{caption, prompt, preset, answer});
    shown.push_back(Shown{"input", caption, prompt, preset});
    // Called after the records are written, so that an afterDialog callback already finds this box
    // in them.
    Closed();
    return answer;
}

void ScriptedPrompter::ErrorBox(const std::string& text, const std::string& caption) {
    errors.push_back(text);
    shown.push_back(Shown{"error", caption, text, ""});
    Closed();
}

void ScriptedPrompter::ShowException(const std::string& message) {
    errors.push_back(message);
    shown.push_back(Shown{"exception", "", message, ""});
    Closed();
}

bool ScriptedPrompter::Confirm(const std::string& text, const std::string& caption) {
    messages.push_back(text);
    shown.push_back(Shown{"confirm", caption, text, ""});
    bool yes = confirmAnswer;
    if (!confirms_.empty()) {
        yes = confirms_.front();
        confirms_.pop_front();
    }
    Closed();
    return yes;
}

std::vector<std::string> ScriptedPrompter::Texts(const std::string& kind) const {
    std::vector<std::string> out;
    for (const Shown& s : shown)
        if (s.kind == kind) out.push_back(s.text);
    return out;
}

void ScriptedPrompter::Message(const std::string& text) {
    messages.push_back(text);
    shown.push_back(Shown{"message", "", text, ""});
    Closed();
}

HeadlessCore::HeadlessCore() : HeadlessParts(nullptr), Core(Held(), prompt) {}

HeadlessCore::HeadlessCore(store::Catalogue& lent) : HeadlessParts(&lent), Core(Held(), prompt) {}

void HeadlessCore::LoadTables(const std::string& dir, const std::string& shippedDir) {
    // The load below is handed only the shipped folder, so dir has to be set on db first.
    db.SetDataDir(dir);
    Core::LoadTables(store::StartupLoad::ReadOnly(shippedDir));
}

void HeadlessCore::Restart(const std::function<void(Unit1&)>& bindMore) {
    unit.ctx = CalcContext{};
    form = ui::FormControls{};
    prompt.ClearAnswers();
    prompt.asked.clear();
    prompt.errors.clear();
    prompt.messages.clear();
    // Start comes last: the assignment above replaced the controls together with the handlers
    // stored in them.
    Start(bindMore);
}

} // namespace calc
