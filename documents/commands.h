#pragma once
// The document commands of the main window, without its widgets: the menu
// commands "Ком.предложение" (N33Click), "Счет" (N34Click), "Отпуск товара"
// (N35Click), the toolbar buttons of the payroll view "Н/з" (Naryad) and
// "З/п" (Zarplata), and "Сохранить в  xl" (xl1Click, a click on "З/п").
//
// Each writes its document into the data folder's documents/ and opens it
// with the desktop's spreadsheet application; when nothing can open it, a
// message says where the file is. A fault raises DocumentError (the window
// shows it in its error box) and leaves no file behind; "Не выбран заказ."
// is shown in the error box of order handling.
#include <functional>
#include <string>

#include "documents/documents.h"
#include "store/catalogue.h"
#include "ui/ui.h"

namespace docs {

// Opens a written document; false when nothing could.
using Opener = std::function<bool(const std::string& path)>;

struct Session {
    // Template folders; the data folder is the tables' own (db.DataDir()).
    std::string installedTemplates = InstalledTemplateFolder();
    Opener open;
};

// The desktop's default handler for the file (QDesktopServices).
bool OpenWithDesktop(const std::string& path);

// The message shown when no application opened the document.
std::string NotOpenedText(const std::string& path);

// What a document command takes of the window: the tables, the prompt
// service for its error box and messages, and the date picker, whose day is
// read as the command runs.
struct Desk {
    store::Catalogue& db;
    ui::Prompter& prompt;
    const ui::DatePicker& picker;
};

// Writes the document and opens it; returns the path ("" when no order is open).
std::string RunDocument(const Desk& desk, const Session& s, Document d);

void N33Click(const Desk& desk, const Session& s);  // commercial proposal
void N34Click(const Desk& desk, const Session& s);  // invoice
void N35Click(const Desk& desk, const Session& s);  // goods-release note
void Naryad(const Desk& desk, const Session& s);    // work order of the picker's day
void Zarplata(const Desk& desk, const Session& s);  // payroll statement of its month
void xl1Click(ui::Button& BtnPayroll);              // clicks the payroll button

} // namespace docs
