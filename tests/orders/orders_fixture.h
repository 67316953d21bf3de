#pragma once
// A headless window core on a data folder of its own, with helpers to put rows
// into tables and to read the table files back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/headless.h"
#include "orders/add.h"
#include "orders/orders.h"
#include "store/catalogue.h"
#include "tests/common/temp_dir.h"
#include "tests/common/order_buttons.h"

namespace orders_test {

namespace fs = std::filesystem;

// A field name and the text put into it (SetAsString, so numbers take a comma).
using Values = std::vector<std::pair<std::string, std::string>>;

inline void AddRow(store::Table& t, const Values& values) {
    t.Append();
    for (const auto& [field, text] : values) t.FieldByName(field).SetAsString(text);
    t.Post();
}

// Removes every row of a table, whatever its filter.
inline void ClearRows(store::Table& t) {
    const bool filtered = t.Filtered();
    t.SetFiltered(false);
    while (!t.IsEmpty()) {
        t.First();
        t.Delete();
    }
    t.SetFiltered(filtered);
}

// The bytes of a file; empty when there is no such file (or a folder is in its place).
inline std::vector<uint8_t> FileBytes(const fs::path& p) {
    if (!fs::is_regular_file(p)) return {};
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OrdersFixture : public ::testing::Test {
protected:
    OrdersFixture() {
        calc::EnsureGuiApplication();
        core.db.SetDataDir(dir.path());
        test_common::BindOrderButtons(u, order);
        // The built-in consumption table holds one empty record; start without it.
        ClearRows(core.db.ClientDataSet5);
    }

    // Creates and opens an order for `firm`.
    void NewOrder(const std::string& firm) {
        core.prompt.Answer(firm);
        orders::N8Click(u, order);
    }

    // Puts an item into the calculation state as a part routine would leave it.
    void SetItem(int productType, double sizeD, double normaArea, const std::string& itemText,
                 double qtyFactor = 1) {
        u.ctx.ProductType = productType;
        u.ctx.SizeD = sizeD;
        u.ctx.NormaArea = normaArea;
        u.ctx.ItemSpec = itemText;
        u.ctx.QtyFactor = qtyFactor;
        u.ctx.NormaMode = "A";
        u.form.CmbThickness.text = "0,55";
    }

    // Answers the quantity prompt with `qty` and adds the item.
    void Add(const std::string& qty) {
        core.prompt.Answer(qty);
        orders::AddClik(u, order);
    }

    fs::path File(const std::string& name) const {
        return fs::path(store::ResolveDataFile(dir.path(), name));
    }

    // Every row of table n as its file would hold it.
    std::vector<uint8_t> Rows(int number) { return core.db.ByNumber(number).SaveToPacket(); }

    TempDir dir;
    calc::HeadlessCore core;
    calc::Unit1& u = core.unit;
    orders::OrderState order;
};

} // namespace orders_test
