#pragma once
// A headless calculator after start-up for the tests of the panel, the
// product selection and the demo picture. Button6 and BtnAdd are bound to
// recorders; the labour summary counts its runs. The demo picture is loaded
// from a temporary folder holding a copy of the project's Demo5.bmp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "core/headless.h"
#include "calc/routines.h"

namespace unit1_test {

struct Started {
    Started() {
        calc::EnsureGuiApplication();
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(QFile::copy(QStringLiteral(OZMIRA_DEMO_PICTURE), dir.filePath("Demo5.bmp")));
        core.unit.pictureDir = dir.path().toStdString();
        core.Start([this](calc::Unit1& u) {
            u.LabourSummary = [this] { events.push_back("labour"); };
            u.form.Button6.OnClick = [this] { events.push_back("Button6"); };
            u.form.BtnAdd.OnClick = [this] { events.push_back("BtnAdd"); };
        });
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    // Replaces DrawProduct with a routine that only counts its runs (the
    // name stays that of the installed routine).
    void CountRecomputes() {
        ctx.DrawProduct = [this] {
            ++recomputes;
            events.push_back("DrawProduct");
        };
    }
    // Selects a node, answering the main-size prompt (when one comes) with d.
    void Select(int node, const std::string& d = {}) {
        if (!d.empty()) core.prompt.Answer(d);
        core.unit.TreeView1Change(node);
    }
    // Clicks a slot and answers its prompt.
    void EditSlot(ui::Edit& slot, const std::string& answer) {
        core.prompt.Answer(answer);
        slot.Click();
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }

    QTemporaryDir dir;
    calc::HeadlessCore core;
    calc::Unit1& u = core.unit;
    calc::CalcContext& ctx = core.unit.ctx;
    ui::FormControls& form = core.form;
    calc::ScriptedPrompter& prompt = core.prompt;
    std::vector<std::string> events;
    int recomputes = 0;
};

// The visible state of a size slot.
struct SlotState {
    std::string text, caption;
    bool visible, enabled;
    bool operator==(const SlotState&) const = default;
};

inline std::vector<SlotState> PanelState(const ui::FormControls& f) {
    const std::pair<const ui::Edit*, const ui::Label*> panelSlots[] = {
        {&f.EdtD, &f.LblD},   {&f.EdtD2, &f.LblD2}, {&f.EdtL, &f.LblL},     {&f.EdtNn, &f.LblNn},
        {&f.Edt5, &f.Lbl5},   {&f.EdtNv, &f.LblNv}, {&f.EdtSmY, &f.LblSmY},
    };
    std::vector<SlotState> out;
    for (const auto& [e, l] : panelSlots) out.push_back({e->text, l->caption, e->visible, e->enabled});
    out.push_back({f.CmbAngle.text, f.CmbThickness.text, f.CmbAngle.enabled, f.ChkFlanges.checked});
    out.push_back({f.EdtKnt.text, "", f.ChkFlanges.enabled, f.EdtKnt.enabled});
    return out;
}

} // namespace unit1_test
