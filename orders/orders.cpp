// Orders: new order, opening an order with its total, all orders.
#include "orders/orders.h"

#include "store/catalogue.h"
#include "store/error.h"
#include "store/numtext.h"

namespace orders {

namespace {
constexpr std::size_t kFirmWidth = 25;
constexpr const char* kOrderWithoutNumber =
    "У этой строки списка заказов нет номера заказа: открыть её нельзя.";
} // namespace

std::string OrderCaption(const std::string& number, const std::string& firm) {
    return "Заказ № " + number + " \"" + firm + "\"";
}

std::string TotalCaption(store::Money total) {
    return total.toText() + "руб.";
}

std::string CutText(const std::string& text, std::size_t chars) {
    std::size_t pos = 0;
    for (std::size_t n = 0; pos < text.size(); ++n) {
        if (n == chars) return text.substr(0, pos);
        ++pos;
        // Skip the continuation bytes of a multi-byte character.
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    }
    return text;
}

bool OrderOpen(calc::Unit1& u) {
    return u.db.ClientDataSet1.Filtered();
}

bool RequireOrder(calc::Unit1& u) {
    if (OrderOpen(u)) return true;
    u.prompt.ErrorBox(kNoOrderText, kErrorCaption);
    return false;
}

store::Money LineValue(store::Table& lines) {
    const double qty = store::StrToFloat(lines.FieldByName("KolEd").AsString());
    return lines.FieldByName("Stoimost").AsMoney() * qty;
}

std::string InsertOrder(store::Catalogue& db, double number, const std::string& firm) {
    store::Table& heads = db.ClientDataSet2;
    const std::string firmStored = CutText(firm, kFirmWidth);
    heads.Insert();
    heads.FieldByName("Nzakaza").SetAsFloat(number);
    heads.FieldByName("Firma").SetAsString(firmStored);
    heads.FieldByName("Dta").SetAsDateTime(store::Today());
    return firmStored;
}

void OpenOrderLines(store::Catalogue& db, double number) {
    store::Table& lines = db.ClientDataSet1;
    lines.SetFilter("");
    lines.SetFilter("NZakaza=" + store::FloatToStr(number));
    lines.SetFiltered(true);
}

void N8Click(calc::Unit1& u, OrderState& order) {
    const std::string firm = u.prompt.InputBox("Имя фирмы", "Введите название фирмы", "0");
    if (firm == "0") return;

    // The orders are kept in number order, so the last row holds the highest.
    store::Table& heads = u.db.ClientDataSet2;
    heads.SetFilter("");
    heads.Last();
    const double number =
        store::NextKey(static_cast<double>(heads.FieldByName("Nzakaza").AsInteger()));
    const std::string firmStored = InsertOrder(u.db, number, firm);
    u.db.Save(store::TableId::Orders, "zakazOpen.cds");
    OpenOrderLines(u.db, number);

    u.form.LblTotal.caption.clear();
    order.OrderTotal = store::Money();
    u.form.LblOrder.caption = OrderCaption(store::FloatToStr(number), firmStored);
    u.form.BtnAdd.enabled = true;
    u.form.BtnDel.enabled = true;
}

void DBGrid2CellClick(calc::Unit1& u, OrderState& order) {
    store::Table& heads = u.db.ClientDataSet2;
    // A row of the orders grid typed without its number names no order: said
    // so, instead of a filter over an empty number.
    if (heads.Active() && !heads.IsEmpty() && heads.FieldByName("NZakaza").IsNull())
        throw store::Error(kOrderWithoutNumber);
    store::Table& lines = u.db.ClientDataSet1;
    const std::string number = heads.FieldByName("NZakaza").AsString();
    lines.SetFilter("");
    lines.SetFilter("NZakaza=" + number);
    lines.SetFiltered(true);

    // The total grows line by line: a quantity that is not a number stops it
    // there, with the order open but its labels not yet updated.
    order.OrderTotal = store::Money();
    for (lines.First(); !lines.Eof(); lines.Next()) order.OrderTotal += LineValue(lines);
    u.form.LblOrder.caption = OrderCaption(number, heads.FieldByName("Firma").AsString());
    u.form.LblTotal.caption = TotalCaption(order.OrderTotal);
    u.form.BtnAdd.enabled = true;
    u.form.BtnDel.enabled = true;
}

void N10Click(calc::Unit1& u) {
    u.db.ClientDataSet2.SetFiltered(false);
    u.db.ClientDataSet1.SetFiltered(false);
    u.form.BtnAdd.enabled = false;
    u.form.BtnDel.enabled = false;
}

} // namespace orders
