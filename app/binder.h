#pragma once
// Two-way binding between the control models and their widgets. Pull copies
// every model into its widget (after each handler); user input is pushed into
// the models (an edit's new text through Edit::SetText, which fires its change
// handler; a mouse click on an edit through Edit::Click). Pulling never echoes
// back into a model.
#include <functional>
#include <vector>

#include <QObject>

#include "app/tablemodel.h"
#include "ui/ui.h"

class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QLabel;
class QTableWidget;
class QWidget;

namespace app {

class ClickableEdit;
class PopupCombo;

class Binder : public QObject {
    Q_OBJECT
public:
    // `run` runs a handler through the window's guard and pulls afterwards.
    explicit Binder(HandlerRunner run, QObject* parent = nullptr);

    // From now on no widget pushes into the models (the window is closing:
    // a widget losing the focus as it is destroyed must not run a handler).
    void Stop() { stopped_ = true; }
    // Copies every model into its widget.
    void Pull();
    bool Pulling() const { return pulling_; }

    // Visibility and enabled state only.
    void BindControl(QWidget* w, ui::Control& model);
    // `autoSize`: the label grows with its text.
    void BindLabel(QLabel* w, ui::Label& model, bool autoSize);
    // `covered`: the widget is kept out of sight while this says so (a button
    // that shares its place with an enabled one).
    void BindButton(QAbstractButton* w, ui::Button& model, std::function<bool()> covered = {});
    void BindEdit(ClickableEdit* w, ui::Edit& model);
    void BindCombo(PopupCombo* w, ui::ComboBox& model);
    void BindCheck(QCheckBox* w, ui::CheckBox& model);
    void BindDate(QDateEdit* w, ui::DatePicker& model);
    // Row 0 of the model is the header row; the widget shows rows 1 and on.
    void BindStringGrid(QTableWidget* w, ui::StringGrid& model);
    // Any other model-to-widget copy.
    void AddPull(std::function<void()> pull);

private:
    void Push(const std::function<void()>& handler);
    HandlerRunner run_;
    std::vector<std::function<void()>> pulls_;
    bool pulling_ = false;
    bool stopped_ = false;
};

} // namespace app
