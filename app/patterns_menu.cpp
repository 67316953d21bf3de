#include "app/patterns_menu.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "app/tform1.h"
#include "patterns/commands.h"
#include "patterns/export.h"

namespace app {

namespace {

void SavePartPatterns(TForm1& w) {
    Form1& core = w.core();
    const patterns::PartPattern p = patterns::PatternOnScreen(core.unit, false);
    const QString folder = QString::fromStdString(patterns::PatternFolder(core.DataDir()));
    const QString suggested =
        folder + "/" + QString::fromStdString(patterns::FileNameFor(p.item, ".dxf"));
    QString filter;
    QString file = QFileDialog::getSaveFileName(
        &w, QString::fromUtf8("Сохранить выкройки изделия"), suggested,
        QString::fromUtf8("DXF для раскроя (*.dxf);;SVG (*.svg);;PDF 1:1 на листах A4 (*.pdf)"), &filter);
    w.DialogClosed();
    if (file.isEmpty()) return;
    if (QFileInfo(file).suffix().isEmpty()) {
        // The extension of the chosen filter: "(*.svg)" gives ".svg".
        const int star = filter.indexOf("*.");
        file += star >= 0 ? filter.mid(star + 1, 4) : QStringLiteral(".dxf");
    }
    patterns::WritePattern(p, file.toStdString());
    core.prompt.Message("Выкройки сохранены: " + file.toStdString());
}

} // namespace

void AddPatternCommands(TForm1& w, QMenu* menu) {
    menu->addSeparator()->setObjectName("NPatternsSep");
    QAction* part = menu->addAction(QString::fromUtf8("Выкройки изделия…"));
    part->setObjectName("NPatternsPart");
    QObject::connect(part, &QAction::triggered, &w, [&w] { w.Run([&w] { SavePartPatterns(w); }); });
}

} // namespace app
