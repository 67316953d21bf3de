#pragma once
// A window core without the window: the catalogue with its built-in rows in a
// fresh data folder, the control models, a sketch surface and a scripted
// prompter, with helpers to set up operations, norms and the product.
#include <memory>
#include <ostream>
#include <vector>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/controls.h"
#include "core/headless.h"
#include "calc/surface.h"
#include "core/unit1.h"
#include "labour/labour.h"
#include "store/catalogue.h"

namespace labour_test {

// A product-operation record: Key, KeyIzd, KeyOp, Kol.
struct OpRecord {
    double key, keyIzd, keyOp, kol;
    bool operator==(const OpRecord&) const = default;
};
void PrintTo(const OpRecord& r, std::ostream* os);

class LabourFixture : public ::testing::Test {
protected:
    LabourFixture();

    // The product whose operations the summary lists: ProductType and the
    // product table filtered to that code, as the composition display leaves it.
    void SelectProduct(int code);
    // A product record of the product catalogue (the built-in rows stop at 26).
    void AddProduct(int code, const std::string& name);
    // Puts the cursor of the operation catalogue on operation `keyOp`
    // (the operation selected in the operation grid).
    void SelectOperation(double keyOp);
    // A new operation in the catalogue.
    void AddOperation(double keyOp, const std::string& name, const std::string& description,
                      const std::string& izm);
    // A new time norm of operation `keyOp`: MinR <= X < MaxR gives n1 (thin
    // sheet) or n2 (1,0 mm and thicker).
    void AddNorm(double keyTime, double keyOp, double minR, double maxR, double n1, double n2);
    // A product-operation record written directly (not through AddTr).
    void AddProductOperation(double key, double keyIzd, double keyOp, double kol);

    // Cell of the labour grid.
    const std::string& Cell(int col, int row) const { return form.StringGrid2.cells.at(row).at(col); }
    // All rows of a product-operation table, filter switched off.
    static std::vector<OpRecord> OpRecords(store::Table& t);
    std::string DataFile(const std::string& name) const;
    // No input box, error, exception or message was shown.
    bool NothingShown() const {
        return prompt.asked.empty() && prompt.errors.empty() && prompt.messages.empty();
    }

    int gui_;
    QTemporaryDir dir;
    store::Catalogue db;
    ui::FormControls form;
    calc::ScriptedPrompter prompt;
    calc::Canvas canvas;
    calc::Unit1 u;
};

} // namespace labour_test
