/*
 * Keeps control models and Qt widgets in step through a list of closures. Each binding adds one
 * that copies model to widget; those for widgets that take input also connect signals whose
 * handlers reach the model through Push. Pull runs the list in binding order and raises pulling_,
 * which makes Push ignore signals set off by the copying itself. The closures hold raw widget
 * pointers and references to models, so both must stay alive as long as Pull or a connected signal
 * can run.
 */
#include "app/binder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

#include "app/widgets.h"
#include "store/numtext.h"
#include "store/table.h"

namespace app {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

void MirrorControl(QWidget* w, const ui::Control& m, bool extraHidden = false) {
    // isHidden() tells whether the widget itself was hidden, not whether it is on screen, so a
    // child of a hidden parent is not mistaken for one that needs showing.
    const bool show = m.visible && !extraHidden;
    if (w->isHidden() == show) w->setVisible(show);
    if (w->isEnabled() != m.enabled) w->setEnabled(m.enabled);
}

QDate ToQDate(int32_t day) {
    // Day 0 and negative days give a null QDate, which BindDate skips, so the widget then keeps
    // the date it had.
    if (day <= 0) return {};
    int y = 0, mo = 0, d = 0;
    store::DayToDate(day, y, mo, d);
    return QDate(y, mo, d);
}

// Runs `left` when the watched widget loses the keyboard focus.
class FocusOutWatcher : public QObject {
public:
    // The parent owns the watcher; BindCombo passes the watched combo box, so the two are
    // destroyed together.
    FocusOutWatcher(std::function<void()> left, QObject* parent)
        : QObject(parent), left_(std::move(left)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) left_();
        // False lets the event go on to the widget, which still does its own focus handling.
        return false;
    }

private:
    std::function<void()> left_;
};

// Set on a combo box while it holds typed text that is not a number yet.
constexpr const char* kPendingText = "ozmiraPendingText";

} // namespace

Binder::Binder(HandlerRunner run, QObject* parent) : QObject(parent), run_(std::move(run)) {}

void Binder::Pull() {
    // A Pull called from within a pull returns at once, so the list is not run inside itself.
    if (pulling_) return;
    pulling_ = true;
    for (const auto& pull : pulls_) pull();
    pulling_ = false;
}

// Input arriving during a pull or after Stop is dropped, not queued.
void Binder::Push(const std::function<void()>& handler) {
    if (pulling_ || stopped_) return;
    run_(handler);
}

void Binder::AddPull(std::function<void()> pull) {
    pulls_.push_back(std::move(pull));
}

void Binder::BindControl(QWidget* w, ui::Control& model) {
    pulls_.push_back([w, &model] { MirrorControl(w, model); });
}

void Binder::BindLabel(QLabel* w, ui::Label& model, bool autoSize) {
    pulls_.push_back([w, &model, autoSize] {
        MirrorControl(w, model);
        const QString text = Q(model.caption);
        if (w->text() != text) {
            w->setText(text);
            // Resizing follows a text change only, so a pull with the same caption leaves the
            // label's size alone.
            if (autoSize) w->adjustSize();
        }
    });
}

void Binder::BindButton(QAbstractButton* w, ui::Button& model, std::function<bool()> covered) {
    pulls_.push_back([w, &model, covered] {
        // The condition is asked again at each pull; an empty function counts as not covered.
        MirrorControl(w, model, covered && covered());
        // A disabled button lets clicks through to an enabled one beneath it.
        w->setAttribute(Qt::WA_TransparentForMouseEvents, !model.enabled);
        const QString caption = Q(model.caption);
        if (w->text() != caption) w->setText(caption);
        const QString hint = Q(model.hint);
        if (w->toolTip() != hint) w->setToolTip(hint);
    });
    connect(w, &QAbstractButton::clicked, this, [this, &model] {
        Push([&model] { model.Click(); });
    });
}

void Binder::BindEdit(ClickableEdit* w, ui::Edit& model) {
    pulls_.push_back([w, &model] {
        MirrorControl(w, model);
        const QString text = Q(model.text);
        // setText moves the cursor to the end, so equal text is left alone and the user can go on
        // typing in the middle.
        if (w->text() != text) w->setText(text);
    });
    // textEdited reports typing only, not setText, so the copy above does not set it off.
    connect(w, &QLineEdit::textEdited, this, [this, &model](const QString& text) {
        Push([&model, t = text.toStdString()] { model.SetText(t); });
    });
    connect(w, &ClickableEdit::mouseClicked, this, [this, &model] {
        Push([&model] { model.Click(); });
    });
}

void Binder::BindCombo(PopupCombo* w, ui::ComboBox& model) {
    w->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the list, which must match model.items.
    w->setInsertPolicy(QComboBox::NoInsert);
    pulls_.push_back([w, &model] {
        MirrorControl(w, model);
        const QSignalBlocker block(w);
        // The list is rebuilt only if the count or an item differs; the loop stops at the first
        // difference.
        bool same = w->count() == static_cast<int>(model.items.size());
        for (int i = 0; same && i < w->count(); ++i) same = w->itemText(i) == Q(model.items[i]);
        if (!same) {
            w->clear();
            for (const std::string& item : model.items) w->addItem(Q(item));
        }
        // A text still being typed stays in the box until the user leaves it.
        if (w->property(kPendingText).toBool()) return;
        // The text comes after the items, because adding the first item to an empty combo box
        // selects it and overwrites the edit line.
        const QString text = Q(model.text);
        if (w->currentText() != text) w->setEditText(text);
    });
    // A number typed is taken at once; a text that is not a number yet ("1."
    // on the way to "1,0", or nothing) waits until the user leaves the box or
    // presses Enter, and only then is it checked.
    connect(w->lineEdit(), &QLineEdit::textEdited, this, [this, w, &model](const QString& text) {
        const std::string t = text.toStdString();
        const bool number = store::IsFloatText(t);
        // The flag is set before Push, because a pull that follows the handler skips the text
        // while it is true. Typing "12" clears it and pushes; an emptied box sets it and pushes
        // nothing.
        w->setProperty(kPendingText, !number);
        if (!number) return;
        Push([&model, t] { model.SetText(t); });
    });
    auto commit = [this, w, &model] {
        if (!w->property(kPendingText).toBool()) return;
        // Clearing the flag first makes the commit happen once: after Enter, the later loss of
        // focus finds nothing pending.
        w->setProperty(kPendingText, false);
        const std::string t = w->lineEdit()->text().toStdString();
        // The text is taken, then checked: the user is told at once that it
        // is no number, not at some later recompute.
        Push([&model, t] {
            model.SetText(t);
            store::StrToFloat(t);
        });
    };
    connect(w->lineEdit(), &QLineEdit::returnPressed, this, commit);
    // The line edit's focus goes to the combo box (its focus proxy), so the
    // combo box is what loses the focus when the user leaves.
    w->installEventFilter(new FocusOutWatcher(commit, w));
    connect(w, &QComboBox::textActivated, this, [this, w, &model](const QString& text) {
        // Choosing an item replaces any half-typed text, so there is nothing left to commit when
        // the focus goes.
        w->setProperty(kPendingText, false);
        Push([&model, t = text.toStdString()] { model.SetText(t); });
    });
}

void Binder::BindCheck(QCheckBox* w, ui::CheckBox& model) {
    pulls_.push_back([w, &model] {
        MirrorControl(w, model);
        const QSignalBlocker block(w);
        if (w->isChecked() != model.checked) w->setChecked(model.checked);
        const QString hint = Q(model.hint);
        if (w->toolTip() != hint) w->setToolTip(hint);
    });
    // clicked, unlike toggled, is not emitted by setChecked, so it does not report the copy above.
    connect(w, &QCheckBox::clicked, this, [this, &model](bool checked) {
        Push([&model, checked] { model.checked = checked; });
    });
}

void Binder::BindDate(QDateEdit* w, ui::DatePicker& model) {
    pulls_.push_back([w, &model] {
        MirrorControl(w, model);
        const QDate date = ToQDate(model.date);
        if (date.isValid() && w->date() != date) {
            const QSignalBlocker block(w);
            w->setDate(date);
        }
    });
    // dateChanged is emitted for setDate as well as for user input, so the signal blocker above
    // and the pulling_ test in Push both keep a copied date from coming back.
    connect(w, &QDateEdit::dateChanged, this, [this, &model](const QDate& d) {
        if (!d.isValid()) return;
        Push([&model, d] { model.date = store::DayNumber(d.year(), d.month(), d.day()); });
    });
}

void Binder::BindStringGrid(QTableWidget* w, ui::StringGrid& model) {
    pulls_.push_back([w, &model] {
        MirrorControl(w, model);
        if (w->columnCount() != model.colCount) w->setColumnCount(model.colCount);
        // The header row is not counted: 50 model rows give 49 widget rows, and 0 model rows give
        // 0, not -1.
        const int rows = std::max(0, model.rowCount - 1);
        if (w->rowCount() != rows) w->setRowCount(rows);
        for (int c = 0; c < model.colCount; ++c) {
            const QString title = model.rowCount > 0 ? Q(model.cells[0][c]) : QString();
            QTableWidgetItem* h = w->horizontalHeaderItem(c);
            if (!h) w->setHorizontalHeaderItem(c, new QTableWidgetItem(title));
            else if (h->text() != title) h->setText(title);
        }
        for (int r = 1; r < model.rowCount; ++r) {
            for (int c = 0; c < model.colCount; ++c) {
                const QString text = Q(model.cells[r][c]);
                // Model row 1 is widget row 0. The item is null until one has been set for that
                // cell.
                QTableWidgetItem* item = w->item(r - 1, c);
                if (!item) {
                    // An empty cell gets no item of its own, but an item that already exists is
                    // kept and its text emptied.
                    if (text.isEmpty()) continue;
                    item = new QTableWidgetItem(text);
                    // Leaving out ItemIsEditable keeps the item from being edited in place; this
                    // binding has no push to carry such an edit to the model.
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                    w->setItem(r - 1, c, item);
                } else if (item->text() != text) {
                    item->setText(text);
                }
            }
        }
    });
}

} // namespace app
