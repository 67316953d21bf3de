#pragma once
// The window's core, with the handlers of orders, composition and labour as
// it wires them itself, started on `dir`, driven as a user would: selecting a
// part answering its prompts, clicking its slots and adding it to the order.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "core/headless.h"

namespace e2e {

struct Window {
    explicit Window(const std::string& dir) : f(prompt) {
        calc::EnsureGuiApplication();
        f.SetDataDir(dir);
        f.pictureDirs = {dir, OZMIRA_DEMO_DIR};
        f.FormCreate();
    }
    // Selects `node` answering its size prompt, then clicks slots and sets the angle.
    void Select(int node, const std::string& d, std::vector<std::pair<ui::Edit*, std::string>> clicks = {},
                const std::string& angle = {}) {
        // Only the first selection after start-up asks the size; later ones
        // keep it, and the size is entered by a click on its slot.
        const size_t asked = prompt.asked.size();
        prompt.Answer(d);
        f.unit.TreeView1Change(node);
        if (prompt.asked.size() == asked) {
            prompt.ClearAnswers();
            prompt.Answer(d);
            f.form.EdtD.Click();
        }
        for (auto& [slot, text] : clicks) {
            prompt.AnswerNext(text);
            slot->Click();
        }
        if (!angle.empty()) f.form.CmbAngle.SetText(angle);
        f.FormPaint();
    }
    // Adds the item with `qty`; the flanges, when checked, take their proposal.
    void Add(const std::string& qty) {
        prompt.Answer(qty);
        f.N5Click();
        ASSERT_TRUE(prompt.errors.empty()) << prompt.errors.front();
    }

    calc::ScriptedPrompter prompt;
    app::Form1 f;
};

} // namespace e2e
