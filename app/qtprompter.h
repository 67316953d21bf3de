#pragma once
// The window's message and input boxes: modal Qt dialogs.
#include <functional>

#include <QPointer>
#include <QWidget>

#include "ui/ui.h"

namespace app {

class QtPrompter : public ui::Prompter {
public:
    // The window the dialogs are centred on.
    void SetParent(QWidget* parent) { parent_ = parent; }
    // Called after every dialog closed (the window repaints then).
    std::function<void()> afterDialog;

    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& preset) override;
    void ErrorBox(const std::string& text, const std::string& caption) override;
    void ShowException(const std::string& message) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void Message(const std::string& text) override;

private:
    void Closed();
    QPointer<QWidget> parent_;
};

} // namespace app
