#pragma once
// A prompter that answers input boxes from a script and records every box
// it was asked to show, so tests can check what the user would have seen.
#include <deque>
#include <string>
#include <vector>

#include "calc/ui.h"

namespace labour_test {

class ScriptedPrompter : public ui::Prompter {
public:
    struct Shown {
        std::string kind; // "input", "error", "exception", "confirm", "message"
        std::string text;
    };

    // Answers of the next input boxes; an empty script answers with the preset.
    std::deque<std::string> answers;
    std::deque<bool> confirmations;
    std::vector<Shown> shown;

    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& preset) override {
        shown.push_back({"input", caption + "|" + prompt});
        if (answers.empty()) return preset;
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    void ErrorBox(const std::string& text, const std::string&) override {
        shown.push_back({"error", text});
    }
    void ShowException(const std::string& message) override {
        shown.push_back({"exception", message});
    }
    bool Confirm(const std::string& text, const std::string&) override {
        shown.push_back({"confirm", text});
        if (confirmations.empty()) return false;
        bool c = confirmations.front();
        confirmations.pop_front();
        return c;
    }
    void Message(const std::string& text) override { shown.push_back({"message", text}); }
};

} // namespace labour_test
