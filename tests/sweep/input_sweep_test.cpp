// Every product node, every slot it shows, every bad text a user may type:
// each gives a defined value or a refusal, never a crash, never an infinite,
// undefined or negative result, and never a changed table file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/headless.h"
#include "calc/routines.h"
#include "labour/labour.h"
#include "orders/add.h"
#include "orders/composition.h"
#include "store/catalogue.h"
#include "tests/common/temp_dir.h"
#include "tests/common/order_buttons.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kBadTexts = {
    "", "abc", "1,2,3", "1.5", "-5", "0", "1e309", "NaN", "inf", "   ", " 5 x",
    "-0", "1e300", "99999999999999999999", std::string(10000, '7'),
};

std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

struct Slot {
    const char* name;
    ui::Edit* edit;
    bool prompt; // clicked and answered, besides being typed into
};

class Sweep : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        calc::EnsureGuiApplication();
        // A data folder holding every table file, as after a first start.
        for (const auto& entry : store::TableSpecs()) {
            core.db.SetDataDir(dir.path());
            core.db.Save(entry.number);
        }
        core.LoadTables(dir.path());
        core.Start([this](calc::Unit1& u) {
            orders::BindComposition(u);
            test_common::BindOrderButtons(u, order);
            labour::BindLabour(u);
        });
        // No picture file here: the demo picture installed at start-up is
        // not run by the first size prompt.
        core.unit.SetDrawProduct(nullptr, "");
        before = Snapshot(dir.path());
    }

    // The results a run leaves must be numbers a price can be made of.
    void ExpectSoundResults(const std::string& what) {
        const calc::CalcContext& c = core.unit.ctx;
        for (double v : {c.AreaS, c.AreaExtra, c.NormaArea, c.MassKg, c.BlankWidth, c.BlankLength})
            EXPECT_TRUE(std::isfinite(v) && v >= 0) << what << ": a result of " << v;
        for (double v : {c.SizeD, c.SizeD2, c.LenNn, c.LenNv, c.SheetLen, c.WorkSum, c.QtyFactor})
            EXPECT_TRUE(std::isfinite(v)) << what << ": a size of " << v;
    }

    // Runs one user action; an error it raises is what the window's guard
    // would show. Anything but an error ends the test (a crash).
    void Try(const std::function<void()>& action) {
        try {
            action();
        } catch (const std::exception& e) {
            EXPECT_STRNE(e.what(), "") << "an error without a message";
        }
    }

    TempDir dir;
    calc::HeadlessCore core;
    orders::OrderState order;
    std::map<std::string, std::string> before;
};

TEST_P(Sweep, EveryBadTextInEverySlotIsRefusedOrGivesADefinedValue) {
    const int node = GetParam();
    ui::FormControls& f = core.form;
    core.prompt.Answer("500");
    core.prompt.Answer("300"); // a smaller second size, for the parts that ask at once
    ASSERT_NO_THROW(core.unit.TreeView1Change(node)) << "node " << node;
    core.prompt.ClearAnswers();
    ExpectSoundResults("node " + std::to_string(node) + " at 500");

    const std::vector<Slot> inputs = {
        {"EdtD", &f.EdtD, true},   {"EdtD2", &f.EdtD2, true}, {"EdtL", &f.EdtL, true},
        {"EdtNn", &f.EdtNn, true}, {"Edt5", &f.Edt5, true},   {"EdtNv", &f.EdtNv, true},
        {"EdtSmY", &f.EdtSmY, true}, {"CmbThickness", &f.CmbThickness, false},
        {"CmbAngle", &f.CmbAngle, false}, {"EdtKnt", &f.EdtKnt, false},
    };
    for (const Slot& slot : inputs) {
        if (!slot.edit->visible || !slot.edit->enabled) continue;
        const std::string good = slot.edit->text;
        for (const std::string& text : kBadTexts) {
            const std::string what = "node " + std::to_string(node) + ", " + slot.name + " \"" +
                                     text.substr(0, 20) + "\"";
            if (slot.prompt) {
                core.prompt.Answer(text);
                Try([&] { slot.edit->Click(); });
                core.prompt.ClearAnswers();
                ExpectSoundResults(what + " answered");
            }
            Try([&] { slot.edit->SetText(text); });
            ExpectSoundResults(what + " typed");
            // Nothing is priced from a run that did not finish.
            Try([&] { core.unit.RunDrawProduct(); });
            if (core.unit.ctx.RunFailed) {
                core.prompt.Answer("1");
                EXPECT_THROW(orders::AddClik(core.unit, order), store::Error) << what;
                core.prompt.ClearAnswers();
            }
            Try([&] { slot.edit->SetText(good); });
        }
        EXPECT_EQ(Snapshot(dir.path()), before) << "node " << node << ", " << slot.name;
    }
}

std::vector<int> ProductNodes() {
    std::vector<int> nodes;
    for (const store::TreeNode& n : store::ProductTree())
        if (!n.group && calc::RoutineForNode(n.index) && calc::RoutineForNode(n.index) != &calc::DrawDemoPicture)
            nodes.push_back(n.index);
    return nodes;
}

INSTANTIATE_TEST_SUITE_P(Nodes, Sweep, ::testing::ValuesIn(ProductNodes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "node" + std::to_string(info.param);
                         });

} // namespace
