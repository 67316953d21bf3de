// The headless calculator core shared by ozmira-calc, the tests and the
// benchmark.
#include "calc/headless.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QGuiApplication>

#include "store/numtext.h"
#include "store/shipped.h"

namespace calc {

// Qt allows one application object per process, so an existing one is kept and a second call does
// nothing.
void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    // The platform is chosen while QGuiApplication is constructed, so the variable must be set
    // before that. A value already in the environment wins.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QGuiApplication keeps references to argc and argv, so they must live as long as the
    // application; hence static.
    static int argc = 1;
    static char name[] = "ozmira";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// Each call uses up one scripted answer; a cancelled one, or an empty queue, returns the preset.
// With answers "200" and cancel and presets 100, 50 and 70, three calls return 200, 50 and 70.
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

// Questions are recorded in the same list as plain messages, in the order they come.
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
    u.ctx.LenNv = 140;
    u.BindPanelHandlers();
    u.ctx.LengthsEdited = false;
    // Extra handlers are bound before InstallStartState, so they are already in place while the
    // start state is installed.
    if (bindMore) bindMore(u);
    u.InstallStartState();

    // The products table shows the product of ProductType (1, a group node,
    // so no product) and the operations table that product's operations.
    store::Table& products = db.ClientDataSet8;
    products.SetFilter("KodIzd=" + std::to_string(u.ctx.ProductType));
    products.SetFiltered(true);
    store::Table& operations = db.ClientDataSet14;
    operations.SetFilter("");
    // KodIzd is read from the current row, so the products filter must be on by now. With no
    // matching product the operations are filtered by KeyIzd=0.
    const int64_t kod = products.IsEmpty() ? 0 : products.FieldByName("KodIzd").AsInteger();
    operations.SetFilter("KeyIzd=" + std::to_string(kod));
    operations.SetFiltered(true);
}

} // namespace calc
