#pragma once
// Data folders and started windows for the window's tests.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/form1.h"
#include "app/tform1.h"
#include "scripted_prompter.h"
#include "store/catalogue.h"

namespace app_test {

// A temporary data folder.
struct DataDir {
    QTemporaryDir dir;
    std::string Path() const { return dir.path().toStdString(); }
    std::string File(const std::string& name) const { return Path() + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every table file of a first start: the built-in rows.
    void FillWithBuiltIns() const {
        store::Catalogue c;
        c.SetDataDir(Path());
        for (int n : store::StartupLoadOrder()) c.Save(n);
    }
    // Orders (number, firm) written into the orders file.
    void WriteOrders(const std::vector<std::pair<int, std::string>>& orders) const {
        store::Catalogue c;
        c.SetDataDir(Path());
        store::Table& t = c.ClientDataSet2;
        for (const auto& [number, firm] : orders) {
            t.Append();
            t.FieldByName("NZakaza").SetAsInteger(number);
            t.FieldByName("Firma").SetAsString(firm);
            t.FieldByName("Dta").SetAsDateTime(store::Today());
            t.Post();
        }
        c.Save(2);
    }
};

inline const char* FileOf(int table) {
    for (const store::TableSpec& s : store::TableSpecs())
        if (s.number == table) return s.file;
    return "";
}

// The window's core after FormCreate on a data folder.
struct StartedCore {
    explicit StartedCore(const std::string& dataDir, bool pictures = true) {
        form.SetDataDir(dataDir);
        if (pictures) form.pictureDirs = {OZMIRA_PICTURES_DIR};
        form.FormCreate();
    }
    ScriptedPrompter prompt;
    app::Form1 form{prompt};
};

// The Qt window shown after start-up on a data folder.
struct StartedWindow {
    explicit StartedWindow(const std::string& dataDir, bool pictures = true) {
        app::StartOptions options;
        options.dataDir = dataDir;
        if (pictures) options.pictureDirs = {OZMIRA_PICTURES_DIR};
        window = std::make_unique<app::TForm1>(prompt, options);
        prompt.afterDialog = [this] { window->DialogClosed(); };
        window->show();
        Settle();
    }
    ~StartedWindow() { prompt.afterDialog = nullptr; }
    // Lets queued work (grid refreshes, repaints) run.
    static void Settle() {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    template <class W = QWidget>
    W* Get(const std::string& name) const {
        return qobject_cast<W*>(window->Widget(name));
    }
    app::Form1& core() { return window->core(); }
    ui::FormControls& models() { return window->core().form; }

    ScriptedPrompter prompt;
    std::unique_ptr<app::TForm1> window;
};

// The item of the menu bar named `name` that opens no submenu.
inline QAction* MenuItem(QMenuBar* bar, const QString& name) {
    for (QAction* a : bar->findChildren<QAction*>(name))
        if (!a->menu()) return a;
    return nullptr;
}

// The user types `text` over what the edit holds; typing nothing clears it.
inline void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    else QTest::keyClicks(edit, text);
}

} // namespace app_test
