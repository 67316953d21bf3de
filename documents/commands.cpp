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

std::string RunDocument(calc::Unit1& u, const Session& s, Document d) {
    Places places;
    places.dataDir = u.db.DataDir();
    places.installedTemplates = s.installedTemplates;
    std::string path;
    try {
        path = MakeDocument(u.db, d, DayKey(u.form.DatePicker1.date), places);
    } catch (const NoOrderError& e) {
        u.prompt.ErrorBox(e.what(), kErrorCaption);
        return {};
    }
    if (!s.open || !s.open(path)) u.prompt.Message(NotOpenedText(path));
    return path;
}

void N33Click(calc::Unit1& u, const Session& s) { RunDocument(u, s, Document::Proposal); }
void N34Click(calc::Unit1& u, const Session& s) { RunDocument(u, s, Document::Invoice); }
void N35Click(calc::Unit1& u, const Session& s) { RunDocument(u, s, Document::Release); }
void Naryad(calc::Unit1& u, const Session& s) { RunDocument(u, s, Document::WorkOrder); }
void Zarplata(calc::Unit1& u, const Session& s) { RunDocument(u, s, Document::Payroll); }
void xl1Click(calc::Unit1& u) { u.form.BtnPayroll.Click(); }

} // namespace docs
