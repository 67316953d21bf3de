// Ozmira: starts the one window on the folder of the table files.
//   ozmira [--data DIR | --user-data]
// DIR defaults to the current folder; --user-data is the user's own data
// folder (~/.local/share/ozmira), where the desktop entry starts it.
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include "app/conventions.h"
#include "app/qtprompter.h"
#include "app/tform1.h"
#include "store/datafolder.h"
#include "store/shipped.h"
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
        else if (args[i] == "--user-data")
            dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/ozmira";
    }
    QDir().mkpath(dataDir);
    const std::string dir = QDir(dataDir).absolutePath().toStdString();

    // One program per data folder; then the folder is cleaned of what an
    // interrupted save left and the day's backup is made, before any table
    // is read.
    std::optional<store::DataFolderLock> lock;
    try {
        store::OpenForWriting(lock, dir);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Ozmira"), QString::fromStdString(e.what()));
        return 1;
    }
    try {
        store::BackupTables(dir, store::Today());
    } catch (const std::exception& e) {
        // The work goes on without the copy; the user is told it is missing.
        QMessageBox::warning(nullptr, QStringLiteral("Ozmira"), QString::fromStdString(e.what()));
    }
    // A new folder starts from the shipped catalogue; a file already there
    // is never replaced. Tables it does not ship keep their built-in rows.
    try {
        store::PrepareDataFolder(dir, store::ShippedFolder("catalogue"));
    } catch (const std::exception& e) {
        QMessageBox::warning(nullptr, QStringLiteral("Ozmira"), QString::fromStdString(e.what()));
    }

    app::StartOptions options;
    options.dataDir = dir;
    options.pictureDirs = {options.dataDir, store::ShippedFolder("pictures")};

    app::QtPrompter prompter;
    app::TForm1 window(prompter, options);
    window.show();
    return QApplication::exec();
}
