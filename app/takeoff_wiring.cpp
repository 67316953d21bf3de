// The takeoff commands of the order menu, with their file dialogs and the
// import's progress bar.
#include "app/takeoff_wiring.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QProgressDialog>

#include "app/form1.h"
#include "app/takeoff_command.h"
#include "app/tform1.h"
#include "store/cdsfile.h"
#include "store/takeoff.h"

namespace app {

namespace {

// The two file dialogs share this string. Qt splits it at ";;" and preselects the first entry, so
// CSV files are listed until the user picks the other one.
const char* const kFilter = "Спецификация (*.csv);;Все файлы (*)";

void ImportCommand(TForm1& window) {
    Form1& core = window.core();
    // The import needs an open order, which shows as a filtered ClientDataSet1. Without one the
    // user is not asked for a file, and the empty text given to the import is never meant to be
    // read.
    if (!core.db.ClientDataSet1.Filtered()) {
        window.Run([&core] { ImportTakeoffIntoOrder(core, {}); }); // the no-order error box
        return;
    }
    const QString file = QFileDialog::getOpenFileName(&window, QString::fromUtf8("Импорт спецификации"),
                                                      QString::fromStdString(core.DataDir()),
                                                      QString::fromUtf8(kFilter));
    if (file.isEmpty()) return;
    // Reading and importing both run inside the guard, so a failure of either ends in one message.
    // The progress dialog is local to the handler and is destroyed even when the import throws.
    window.Run([&window, &core, file] {
        const std::string csv = store::ReadTakeoffFile(file.toStdString());
        QProgressDialog progress(QString::fromUtf8("Расчет строк спецификации…"), QString::fromUtf8("Отмена"),
                                 0, 100, &window);
        progress.setWindowTitle(QString::fromUtf8("Импорт спецификации"));
        progress.setWindowModality(Qt::WindowModal);
        // Qt leaves the dialog hidden while it expects the work to take under 300 ms, so a short
        // import shows no bar.
        progress.setMinimumDuration(300);
        const orders::ImportSummary s =
            ImportTakeoffIntoOrder(core, csv, [&progress](std::size_t done, std::size_t total) {
                // The total is known only here and replaces the initial 100: 30 of 120 shows as
                // 25%.
                progress.setMaximum(static_cast<int>(total));
                progress.setValue(static_cast<int>(done));
                // Without this the Cancel click would not be seen while the import runs. A repaint
                // that falls due meanwhile finds a handler running and is put off by Recompute.
                QApplication::processEvents();
                return !progress.wasCanceled();
            });
        progress.reset();
        core.prompt.Message(ImportedText(s));
    });
}

void ExportCommand(TForm1& window) {
    Form1& core = window.core();
    std::string text;
    // The text is made before a file name is asked for, so a failed or empty export opens no
    // dialog.
    if (!window.Run([&core, &text] { text = ExportOpenOrder(core); }) || text.empty()) return;
    const QString file = QFileDialog::getSaveFileName(&window, QString::fromUtf8("Экспорт спецификации"),
                                                      QString::fromStdString(core.DataDir()),
                                                      QString::fromUtf8(kFilter));
    if (file.isEmpty()) return;
    // A second guarded run reports a write failure. It borrows the text by reference, which holds
    // because Run finishes the handler before it returns.
    window.Run([&text, file] {
        store::WriteFileAtomic(file.toStdString(), reinterpret_cast<const uint8_t*>(text.data()), text.size());
    });
}

} // namespace

// The menu must exist already and owns the new actions. With the window as context object, Qt
// drops the connections when the window is destroyed, so the captured reference is not used
// afterwards.
void AddTakeoffCommands(TForm1& window, QMenu* orderMenu) {
    orderMenu->addSeparator()->setObjectName("NTakeoffSeparator");
    QAction* import = orderMenu->addAction(QString::fromUtf8("Импорт спецификации…"));
    import->setObjectName("NTakeoffImport");
    QObject::connect(import, &QAction::triggered, &window, [&window] { ImportCommand(window); });
    QAction* exportAction = orderMenu->addAction(QString::fromUtf8("Экспорт спецификации…"));
    exportAction->setObjectName("NTakeoffExport");
    QObject::connect(exportAction, &QAction::triggered, &window, [&window] { ExportCommand(window); });
}

} // namespace app
