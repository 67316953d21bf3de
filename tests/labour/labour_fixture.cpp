/*
 * Prepares a calculation core on a temporary data folder and fills its tables directly, so that a
 * test can set up products, operations and norms without a window. The constructor names the grid
 * headers and selects product 16; the helpers then append to the product table (ClientDataSet8),
 * the product operations (14), the operations (15) or the norms (16). They share the cursors and
 * filters of these tables with the code under test, so a helper that switches a filter off or
 * moves a cursor changes what the next command sees. Records are changed in memory only, until a
 * command of the labour code saves them.
 */
#include "labour_fixture.h"

#include "core/headless.h"

namespace labour_test {

// The sketch surface draws text, which needs a GUI application object; it
// must exist before the surface is made.
static int EnsureGui() {
    calc::EnsureGuiApplication();
    return 0;
}

// Members are built in the order the header declares them, not in the order of this list. gui_
// stands before canvas so that the application object exists first, and u comes last because it is
// given the other four.
LabourFixture::LabourFixture() : gui_(EnsureGui()), u(db, form, prompt, canvas) {
    db.SetDataDir(dir.path().toStdString());
    // The grid needs its full size before the headers are written; cells are indexed by row, then
    // column.
    form.StringGrid2.Resize(labour::kGridCols, labour::kGridRows);
    const char* headers[] = {"№", "Операция", "Описание", "Кол.", "Н/час", "Всего"};
    for (int c = 0; c < labour::kGridCols; ++c) form.StringGrid2.cells[0][c] = headers[c];
    SelectProduct(16);
}

// ProductType and the product filter must name the same product, so tests change both through this
// call. Code 22 gives the filter KodIzd=22.
void LabourFixture::SelectProduct(int code) {
    u.ctx.ProductType = code;
    db.ClientDataSet8.SetFilter("");
    db.ClientDataSet8.SetFilter("KodIzd=" + std::to_string(code));
    db.ClientDataSet8.SetFiltered(true);
}

void LabourFixture::AddProduct(int code, const std::string& name) {
    store::Table& products = db.ClientDataSet8;
    // The filter stays off afterwards; SelectProduct has to be called to narrow the table to one
    // product again.
    products.SetFiltered(false);
    products.Append();
    products.FieldByName("KodIzd").SetAsInteger(code);
    products.FieldByName("NameIzd").SetAsString(name);
    products.FieldByName("EdIzm").SetAsString("шт.");
    products.Post();
}

// Scans from the first record with the filter off, as a filtered table could hide the operation.
// When the key is absent the assertion fails the test, but it returns from this helper only and
// the caller carries on.
void LabourFixture::SelectOperation(double keyOp) {
    store::Table& ops = db.ClientDataSet15;
    ops.SetFiltered(false);
    ops.First();
    while (!ops.Eof() && ops.FieldByName("KeyOp").AsFloat() != keyOp) ops.Next();
    ASSERT_EQ(ops.FieldByName("KeyOp").AsFloat(), keyOp) << "no operation " << keyOp;
}

void LabourFixture::AddOperation(double keyOp, const std::string& name,
                                 const std::string& description, const std::string& izm) {
    store::Table& ops = db.ClientDataSet15;
    ops.Append();
    ops.FieldByName("KeyOp").SetAsFloat(keyOp);
    ops.FieldByName("Name").SetAsString(name);
    // An empty description or unit leaves the field unset in the new record.
    if (!description.empty()) ops.FieldByName("Opesanie").SetAsString(description);
    if (!izm.empty()) ops.FieldByName("Izm").SetAsString(izm);
    ops.Post();
}

void LabourFixture::AddNorm(double keyTime, double keyOp, double minR, double maxR, double n1,
                            double n2) {
    SelectOperation(keyOp); // the norm grid shows the norms of the current operation
    store::Table& norms = db.ClientDataSet16;
    norms.Append();
    norms.FieldByName("KeyTime").SetAsFloat(keyTime);
    norms.FieldByName("KeyOp").SetAsFloat(keyOp);
    norms.FieldByName("MinR").SetAsFloat(minR);
    norms.FieldByName("MaxR").SetAsFloat(maxR);
    norms.FieldByName("1").SetAsFloat(n1);
    norms.FieldByName("2").SetAsFloat(n2);
    norms.Post();
}

void LabourFixture::AddProductOperation(double key, double keyIzd, double keyOp, double kol) {
    store::Table& t = db.ClientDataSet14;
    t.SetFiltered(false);
    t.Append();
    t.FieldByName("Key").SetAsFloat(key);
    t.FieldByName("KeyIzd").SetAsFloat(keyIzd);
    t.FieldByName("KeyOp").SetAsFloat(keyOp);
    t.FieldByName("Kol").SetAsFloat(kol);
    t.Post();
}

void PrintTo(const OpRecord& r, std::ostream* os) {
    *os << "{Key " << r.key << ", KeyIzd " << r.keyIzd << ", KeyOp " << r.keyOp << ", Kol " << r.kol
        << "}";
}

// Leaves the table unfiltered with the cursor past the last record; the filter text itself is not
// touched.
std::vector<OpRecord> LabourFixture::OpRecords(store::Table& t) {
    t.SetFiltered(false);
    std::vector<OpRecord> out;
    for (t.First(); !t.Eof(); t.Next())
        out.push_back({t.FieldByName("Key").AsFloat(), t.FieldByName("KeyIzd").AsFloat(),
                       t.FieldByName("KeyOp").AsFloat(), t.FieldByName("Kol").AsFloat()});
    return out;
}

std::string LabourFixture::DataFile(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
}

} // namespace labour_test
