/*
 * Shows the program's questions and messages as modal dialogs and returns the answers as plain
 * strings or booleans. Each method blocks in exec(), reads the result and then calls Closed(), so
 * the window's hook runs before the caller continues. A new dialog method has to keep that order.
 */
#include "app/qtprompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace app {

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

// The hook is optional, and calling an empty std::function would throw.
void QtPrompter::Closed() {
    if (afterDialog) afterDialog();
}

std::string QtPrompter::InputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& preset) {
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(Q(caption));
    dialog.setLabelText(Q(prompt));
    dialog.setTextValue(Q(preset));
    dialog.setOkButtonText("OK");
    dialog.setCancelButtonText("Cancel");
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Cancel returns the preset, so a caller cannot tell it from OK on an unchanged text.
    std::string answer = ok ? dialog.textValue().toStdString() : preset;
    Closed();
    return answer;
}

void QtPrompter::ErrorBox(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Critical, Q(caption), Q(text), QMessageBox::Cancel, parent_);
    box.exec();
    Closed();
}

void QtPrompter::ShowException(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), Q(message),
                    QMessageBox::Ok, parent_);
    box.exec();
    Closed();
}

bool QtPrompter::Confirm(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, Q(caption), Q(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // Enter pressed without thinking declines; only an explicit Yes gives true.
    box.setDefaultButton(QMessageBox::No);
    const bool yes = box.exec() == QMessageBox::Yes;
    Closed();
    return yes;
}

void QtPrompter::Message(const std::string& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), Q(text),
                    QMessageBox::Ok, parent_);
    box.exec();
    Closed();
}

} // namespace app
