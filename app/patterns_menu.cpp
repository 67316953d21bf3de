/*
 * Exports cutting patterns, either of the part on screen into one chosen file or of the open order
 * into a chosen folder. Both commands run through the window's Run, ask for the destination first
 * and end quietly if the user cancels that dialog. The order export also drives a progress dialog,
 * whose cancel state goes back to the writer as the callback's return value.
 */
#include "app/patterns_menu.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>

#include "app/tform1.h"
#include "patterns/commands.h"
#include "patterns/export.h"
#include "patterns/order_patterns.h"
#include "documents/documents.h"
#include "orders/displays.h"
#include "orders/orders.h"
#include "store/numtext.h"

namespace app {

namespace {

// The pattern is computed before the file dialog opens, so a failure there is raised before the
// user has picked a name.
void SavePartPatterns(TForm1& w) {
    Form1& core = w.core();
    const patterns::PartPattern p = patterns::PatternOnScreen(core.unit.ctx, core.form, false);
    const QString folder = QString::fromStdString(patterns::PatternFolder(core.DataDir()));
    const QString suggested =
        folder + "/" + QString::fromStdString(patterns::FileNameFor(p.item, ".dxf"));
    QString filter;
    QString file = QFileDialog::getSaveFileName(
        &w, QString::fromUtf8("Сохранить выкройки изделия"), suggested,
        QString::fromUtf8("DXF для раскроя (*.dxf);;SVG (*.svg);;PDF 1:1 на листах A4 (*.pdf)"), &filter);
    // Qt's file dialog does not pass through QtPrompter, which reports its own dialogs as closed,
    // so the window is told here. The call precedes the empty check so that a cancelled dialog
    // counts too.
    w.DialogClosed();
    if (file.isEmpty()) return;
    if (QFileInfo(file).suffix().isEmpty()) {
        // The extension of the chosen filter: "(*.svg)" gives ".svg".
        const int star = filter.indexOf("*.");
        // For "SVG (*.svg)" the star is at index 5, and four characters from index 6 give ".svg".
        // This relies on three-letter extensions; a longer one would be cut short.
        file += star >= 0 ? filter.mid(star + 1, 4) : QStringLiteral(".dxf");
    }
    // The chosen filter is not passed on, so the path's extension is the only sign of the wanted
    // format.
    patterns::WritePattern(p, file.toStdString());
    core.prompt.Message("Выкройки сохранены: " + file.toStdString());
}

void SaveOrderPatterns(TForm1& w) {
    Form1& core = w.core();
    // Checked before the number is read and the folder asked for, since both need an open order.
    if (!orders::RequireOrder(core.unit)) return;
    const std::string number = docs::OpenOrderNumber(core.db.ClientDataSet1);
    const QString folder = QFileDialog::getExistingDirectory(
        &w, QString::fromUtf8("Папка для выкроек заказа № %1").arg(QString::fromStdString(number)),
        QString::fromStdString(patterns::PatternFolder(core.DataDir())));
    w.DialogClosed();
    if (folder.isEmpty()) return;
    QProgressDialog progress(QString::fromUtf8("Выкройки заказа № %1…").arg(QString::fromStdString(number)),
                             QString::fromUtf8("Прервать"), 0, 100, &w);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // The order's lines are computed on a calculator of their own, so the
    // part on screen and the open order stay as they are.
    const patterns::OrderPatterns r = patterns::WriteOrderPatterns(
        core.db, core.DataDir(), store::StrToInt(number), folder.toStdString(), false,
        orders::BindDisplays,
        core.unit.pictureDir,
        [&progress](std::size_t done, std::size_t total) {
            // The range starts as 0 to 100 and the real total is known only here. It is set before
            // the value: with 240 lines, a value of 150 would otherwise lie outside the range.
            progress.setMaximum(static_cast<int>(total));
            progress.setValue(static_cast<int>(done));
            return !progress.wasCanceled();
        });
    progress.reset();
    // The report is built from what the writer returned, so it lists the files and skipped lines
    // of that result and has no separate text for a stopped run.
    std::string text = "Записано файлов: " + std::to_string(r.written.size()) + " в " + folder.toStdString();
    for (const auto& [line, why] : r.skipped) text += "\nПропущена " + line + ": " + why;
    core.prompt.Message(text);
}

} // namespace

void AddPatternCommands(TForm1& w, QMenu* menu) {
    menu->addSeparator()->setObjectName("NPatternsSep");
    QAction* part = menu->addAction(QString::fromUtf8("Выкройки изделия…"));
    part->setObjectName("NPatternsPart");
    QObject::connect(part, &QAction::triggered, &w, [&w] { w.Run([&w] { SavePartPatterns(w); }); });
    QAction* order = menu->addAction(QString::fromUtf8("Выкройки заказа…"));
    order->setObjectName("NPatternsOrder");
    QObject::connect(order, &QAction::triggered, &w, [&w] { w.Run([&w] { SaveOrderPatterns(w); }); });
}

} // namespace app
