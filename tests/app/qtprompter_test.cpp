// The window's real dialogs, answered by a timer while they are open.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include "app/qtprompter.h"

namespace app_test {
namespace {

// Runs `act` on the modal dialog as soon as it is open.
template <class Dialog>
void WhenOpen(std::function<void(Dialog*)> act, bool* seen) {
    // Queue this before the call that opens the dialog: that call blocks until the dialog closes,
    // so the zero-delay timer can only fire from the event loop running inside it. The lambda
    // copies act but keeps seen as a pointer, so the flag must outlive the dialog.
    QTimer::singleShot(0, [act, seen] {
        // The cast gives null when no modal widget is active or it is of another type; seen then
        // ends up false and act is not run.
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        *seen = d != nullptr;
        if (d) act(d);
    });
}

// GoogleTest builds a new fixture for each test, so closed counts the dialogs of one test only.
class QtPrompterTest : public ::testing::Test {
protected:
    QtPrompterTest() {
        prompter.afterDialog = [this] { ++closed; };
    }
    app::QtPrompter prompter;
    int closed = 0;
    bool seen = false;
};

TEST_F(QtPrompterTest, InputBoxReturnsTheAnswer) {
    WhenOpen<QInputDialog>([](QInputDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Параметр");
        EXPECT_EQ(d->labelText(), "Введите размер");
        EXPECT_EQ(d->textValue(), "100");
        d->setTextValue("250");
        d->accept();
    }, &seen);
    EXPECT_EQ(prompter.InputBox("Параметр", "Введите размер", "100"), "250");
    EXPECT_TRUE(seen);
    EXPECT_EQ(closed, 1);
}

TEST_F(QtPrompterTest, CancelReturnsThePreset) {
    WhenOpen<QInputDialog>([](QInputDialog* d) {
        // The typed 999 differs from the preset 0, so getting "0" back shows that the edit was
        // dropped.
        d->setTextValue("999");
        d->reject();
    }, &seen);
    EXPECT_EQ(prompter.InputBox("Имя фирмы", "Введите название фирмы", "0"), "0");
    EXPECT_TRUE(seen);
    EXPECT_EQ(closed, 1);
}

// One row of the table: the call that opens a box, and what that box must look like.
struct BoxCase {
    const char* name;
    std::function<void(app::QtPrompter&)> show;
    QMessageBox::Icon icon;
    std::vector<QMessageBox::StandardButton> buttons;
    const char* title;
    const char* text;
};

TEST_F(QtPrompterTest, MessageBoxesHaveTheirIconButtonsAndTexts) {
    const BoxCase cases[] = {
        {"ErrorBox", [](app::QtPrompter& p) { p.ErrorBox("Не выбран заказ.", "Ошибка"); },
         QMessageBox::Critical, {QMessageBox::Cancel}, "Ошибка", "Не выбран заказ."},
        {"ShowException",
         [](app::QtPrompter& p) { p.ShowException("'1.5' is not a valid floating point value"); },
         QMessageBox::Critical, {QMessageBox::Ok}, "Ozmira", "'1.5' is not a valid floating point value"},
        {"Message", [](app::QtPrompter& p) { p.Message("Готово"); }, QMessageBox::Information,
         {QMessageBox::Ok}, "Ozmira", "Готово"},
    };
    int expectedClosed = 0;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or a true left by the previous box would hide one that was never
        // found.
        seen = false;
        WhenOpen<QMessageBox>([&c](QMessageBox* m) {
            EXPECT_EQ(m->icon(), c.icon);
            EXPECT_EQ(m->windowTitle(), c.title);
            EXPECT_EQ(m->text(), c.text);
            // The equal count, together with the lookup of each expected button, rules out extra
            // buttons.
            ASSERT_EQ(m->buttons().size(), static_cast<qsizetype>(c.buttons.size()));
            for (auto b : c.buttons) EXPECT_NE(m->button(b), nullptr);
            // Each case has a single button; clicking it closes the box and lets show return.
            m->buttons().front()->click();
        }, &seen);
        c.show(prompter);
        EXPECT_TRUE(seen);
        // The count runs on across the cases: 1, 2, then 3.
        EXPECT_EQ(closed, ++expectedClosed);
    }
}

TEST_F(QtPrompterTest, ConfirmAnswersYesOrNo) {
    for (bool yes : {true, false}) {
        WhenOpen<QMessageBox>([yes](QMessageBox* m) {
            EXPECT_EQ(m->text(), "Удалить запись?");
            m->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        }, &seen);
        EXPECT_EQ(prompter.Confirm("Удалить запись?", "Подтверждение"), yes);
        EXPECT_TRUE(seen);
    }
    // One dialog for yes and one for no.
    EXPECT_EQ(closed, 2);
}

} // namespace
} // namespace app_test
