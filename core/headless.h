#pragma once
// The calculator without the window: the core with a scripted prompt
// service, on a catalogue of its own or one lent to it. Used by ozmira-calc,
// ozmira-docs, the takeoff worker, the tests and the benchmark.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/core.h"

namespace calc {

// Makes sure a QGuiApplication exists (text drawing needs its font
// database); uses the offscreen platform unless QT_QPA_PLATFORM says
// otherwise. Safe to call more than once.
void EnsureGuiApplication();

// Answers input boxes from a list of texts, in order; when the list is used
// up every further box is confirmed with its preset. Confirmations take the
// queued yes/no answers, then `confirmAnswer`. Remembers every box and
// message it was asked to show, and calls `afterDialog` as each one closes,
// as the window's dialogs do. The tests' one prompter.
class ScriptedPrompter : public ui::Prompter {
public:
    struct Asked {
        std::string caption, prompt, preset, answer;
    };
    // A dialog as it was shown: its kind ("input", "error", "exception",
    // "confirm", "message"), caption, text (the prompt of an input box) and
    // preset.
    struct Shown {
        std::string kind, caption, text, preset;
    };

    // Queues an answer.
    void Answer(std::string text) { answers_.push_back(Reply{std::move(text), false}); }
    // Queues a Cancel: the box returns its preset.
    void Cancel() { answers_.push_back(Reply{{}, true}); }
    // Puts an answer in front of the queued ones: the next box gets it.
    void AnswerNext(std::string text) { answers_.push_front(Reply{std::move(text), false}); }
    // Drops the next queued answer, if any.
    void DropNext() { if (!answers_.empty()) answers_.pop_front(); }
    size_t Pending() const { return answers_.size(); }
    // Queues the answer of the next confirmation.
    void AnswerConfirm(bool yes) { confirms_.push_back(yes); }
    // Texts of the dialogs of one kind, in order.
    std::vector<std::string> Texts(const std::string& kind) const;
    std::vector<std::string> Exceptions() const { return Texts("exception"); }
    void ClearAnswers() { answers_.clear(); }

    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& preset) override;
    void ErrorBox(const std::string& text, const std::string& caption) override;
    void ShowException(const std::string& message) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void Message(const std::string& text) override;

    std::vector<Asked> asked;          // every input box, in order
    std::vector<std::string> errors;   // error boxes and shown exceptions
    std::vector<std::string> messages; // information messages
    std::vector<Shown> shown;          // every dialog, in order
    bool confirmAnswer = true;         // what Confirm returns when no answer is queued
    std::function<void()> afterDialog; // called as each dialog closes

private:
    struct Reply {
        std::string text;
        bool cancel = false;
    };
    void Closed() const {
        if (afterDialog) afterDialog();
    }
    std::deque<Reply> answers_;
    std::deque<bool> confirms_;
};

// The scripted prompter and the catalogue of a headless core; a base ahead of
// Core, so that both are made before the core.
class HeadlessParts : protected CatalogueHolder {
public:
    ScriptedPrompter prompt;

protected:
    explicit HeadlessParts(store::Catalogue* lent) : CatalogueHolder(lent) {}
};

// A complete headless calculator core.
struct HeadlessCore : HeadlessParts, Core {
    // On a catalogue of its own, with the built-in rows until LoadTables.
    HeadlessCore();
    // On `lent`, which must outlive the core: its rows are computed with and
    // written to as the window's would be.
    explicit HeadlessCore(store::Catalogue& lent);

    using Core::LoadTables;
    // Loads the thirteen start-up tables from `dir` (file names matched
    // without regard to case). A table whose file `dir` lacks is read from
    // the shipped catalogue in `shippedDir` when it ships there and otherwise
    // keeps its built-in rows; nothing is written. Raises store::Error for a
    // folder that does not exist or a file that cannot be read. Without a
    // call the built-in rows stay.
    void LoadTables(const std::string& dir, const std::string& shippedDir = {});

    // Puts the core back into the state of a fresh start-up over the same
    // tables: a new calculation state and panel, the prompter's answers and
    // records dropped, then Start. The tables are not reloaded.
    void Restart(const std::function<void(Unit1&)>& bindMore = {});
};

} // namespace calc
