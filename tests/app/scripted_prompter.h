#pragma once
// A prompt service that answers from a script and records every dialog, so
// that the window's handlers run headless.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ui.h"

namespace app_test {

class ScriptedPrompter : public ui::Prompter {
public:
    struct Shown {
        std::string kind; // "input", "error", "exception", "confirm", "message"
        std::string caption, text, preset;
    };

    // The next input box is answered with `text` (OK).
    void Answer(const std::string& text) { answers_.push_back(text); }
    // The next input box is cancelled.
    void Cancel() { answers_.push_back(std::nullopt); }
    // The next confirmation is answered yes or no.
    void AnswerConfirm(bool yes) { confirms_.push_back(yes); }
    // Called after every dialog closed, like the window's dialogs do.
    std::function<void()> afterDialog;

    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& preset) override {
        shown.push_back({"input", caption, prompt, preset});
        std::optional<std::string> answer;
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        }
        Closed();
        return answer ? *answer : preset;
    }
    void ErrorBox(const std::string& text, const std::string& caption) override {
        shown.push_back({"error", caption, text, ""});
        Closed();
    }
    void ShowException(const std::string& message) override {
        shown.push_back({"exception", "", message, ""});
        Closed();
    }
    bool Confirm(const std::string& text, const std::string& caption) override {
        shown.push_back({"confirm", caption, text, ""});
        bool yes = false;
        if (!confirms_.empty()) {
            yes = confirms_.front();
            confirms_.pop_front();
        }
        Closed();
        return yes;
    }
    void Message(const std::string& text) override {
        shown.push_back({"message", "", text, ""});
        Closed();
    }

    // Texts of the dialogs of one kind, in order.
    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const Shown& s : shown)
            if (s.kind == kind) out.push_back(s.text);
        return out;
    }
    std::vector<std::string> Exceptions() const { return Texts("exception"); }
    size_t PendingAnswers() const { return answers_.size(); }

    std::vector<Shown> shown;

private:
    void Closed() {
        if (afterDialog) afterDialog();
    }
    std::deque<std::optional<std::string>> answers_;
    std::deque<bool> confirms_;
};

} // namespace app_test
