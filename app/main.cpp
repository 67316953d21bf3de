// Ozmira: starts the one window on the folder of the table files.
//   ozmira [--data DIR]     DIR defaults to the current folder
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>

#include "app/conventions.h"
#include "app/qtprompter.h"
#include "app/tform1.h"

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

    app::StartOptions options;
    options.dataDir = QDir(dataDir).absolutePath().toStdString();
    options.pictureDirs = {options.dataDir,
                           (QApplication::applicationDirPath() + "/pictures").toStdString()};

    app::QtPrompter prompter;
    app::TForm1 window(prompter, options);
    window.show();
    return QApplication::exec();
}
