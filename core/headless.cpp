// The headless calculator core shared by ozmira-calc, the tests and the
// benchmark.
#include "core/headless.h"
#include "calc/replay.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QGuiApplication>

#include "store/numtext.h"
#include "store/shipped.h"

namespace calc {

void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "ozmira";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

std::string ScriptedPrompter::InputBox(const std::string& caption, const std::string& prompt,
                                       const std::string& preset) {
    std::string answer = preset;
    if (!answers_.empty()) {
        if (!answers_.front().cancel) answer = answers_.front().text;
        answers_.pop_front();
    }
    asked.push_back(Asked{caption, prompt, preset, answer});
    return answer;
}

void ScriptedPrompter::ErrorBox(const std::string& text, const std::string&) {
    errors.push_back(text);
}

void ScriptedPrompter::ShowException(const std::string& message) { errors.push_back(message); }

bool ScriptedPrompter::Confirm(const std::string& text, const std::string&) {
    messages.push_back(text);
    return confirmAnswer;
}

void ScriptedPrompter::Message(const std::string& text) { messages.push_back(text); }

HeadlessCore::HeadlessCore() : u(db, form, prompt, canvas) {}

void HeadlessCore::LoadTables(const std::string& dir, const std::string& shippedDir) {
    db.SetDataDir(dir);
    store::LoadStartupTables(db, shippedDir);
}

void HeadlessCore::Start(const std::function<void(Unit1&)>& bindMore) {
    StartCalculator(u, bindMore);
}

} // namespace calc
