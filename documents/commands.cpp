/*
 * Runs the document commands of the main window through RunDocument, to which they pass only a
 * different document kind. MakeDocument writes the file from the desk's tables and picked day,
 * then the session's opener tries to show it. A missing order ends in an error box and an empty
 * path, while other faults pass on to the caller.
 */
#include "documents/commands.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "orders/orders.h"

namespace docs {

namespace {
// The error box of order handling.
using orders::kErrorCaption;
} // namespace

bool OpenWithDesktop(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::string NotOpenedText(const std::string& path) {
    return "Документ сохранен в файле \"" + path +
           "\". Программа для электронных таблиц не найдена: откройте файл в ней сами.";
}

std::string RunDocument(const Desk& desk, const Session& s, Document d) {
    Places places;
    places.dataDir = desk.db.DataDir();
    places.installedTemplates = s.installedTemplates;
    std::string path;
    try {
        path = MakeDocument(desk.db, d, DayKey(desk.picker.date), places);
    } catch (const NoOrderError& e) {
        desk.prompt.ErrorBox(e.what(), kErrorCaption);
        return {};
    }
    // A session without an opener is treated like one whose opener failed. The file is already
    // written, so its path is returned either way.
    if (!s.open || !s.open(path)) desk.prompt.Message(NotOpenedText(path));
    return path;
}

void N33Click(const Desk& desk, const Session& s) { RunDocument(desk, s, Document::Proposal); }
void N34Click(const Desk& desk, const Session& s) { RunDocument(desk, s, Document::Invoice); }
void N35Click(const Desk& desk, const Session& s) { RunDocument(desk, s, Document::Release); }
void Naryad(const Desk& desk, const Session& s) { RunDocument(desk, s, Document::WorkOrder); }
void Zarplata(const Desk& desk, const Session& s) { RunDocument(desk, s, Document::Payroll); }
void xl1Click(ui::Button& BtnPayroll) { BtnPayroll.Click(); }

} // namespace docs
