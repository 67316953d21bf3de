// Ozmira: starts the one window on the folder of the table files.
//   ozmira [--data DIR]     DIR defaults to the current folder
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "app/conventions.h"
#include "app/qtprompter.h"
#include "app/tform1.h"
#include "store/datafolder.h"
#include "store/table.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Ozmira");
    app::ApplyConventions();

    QString dataDir = QDir::currentPath();
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) dataDir = args[++i];
        else if (args[i].startsWith("--data=")) dataDir = args[i].mid(7);
    }
    QDir().mkpath(dataDir);
    const std::string dir = QDir(dataDir).absolutePath().toStdString();

    // One program per data folder; then the folder is cleaned of what an
    // interrupted save left and the day's backup is made, before any table
    // is read.
    std::optional<store::DataFolderLock> lock;
    try {
        lock.emplace(dir);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Ozmira"), QString::fromStdString(e.what()));
        return 1;
    }
    store::RemoveLeftoverTempFiles(dir);
    try {
        store::BackupTables(dir, store::Today());
    } catch (const std::exception& e) {
        // The work goes on without the copy; the user is told it is missing.
        QMessageBox::warning(nullptr, QStringLiteral("Ozmira"), QString::fromStdString(e.what()));
    }

    app::StartOptions options;
    options.dataDir = dir;
    options.pictureDirs = {options.dataDir,
                           (QApplication::applicationDirPath() + "/pictures").toStdString()};

    app::QtPrompter prompter;
    app::TForm1 window(prompter, options);
    window.show();
    return QApplication::exec();
}
