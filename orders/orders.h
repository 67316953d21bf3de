#pragma once
// Orders: creating a new order, opening one from the orders grid with its
// recomputed total, listing all lines of all orders, and the texts of the
// order header and total labels. An order is open while the order-lines
// table is filtered to its number. Showing and hiding the orders grid is a
// view switch of the window.
#include <cstddef>
#include <string>

#include "core/unit1.h"
#include "orders/order_state.h"
#include "store/money.h"

namespace orders {

// The error of order handling when no order is open.
inline constexpr const char* kNoOrderText = "Не выбран заказ.";
// The caption of the error box, the platform's own for an error message.
inline constexpr const char* kErrorCaption = "Error";

// "Заказ № 5 \"Firm\"".
std::string OrderCaption(const std::string& number, const std::string& firm);
// The total label: the amount in roubles as a number text followed by "руб.".
std::string TotalCaption(store::Money total);
// The first `chars` characters of a UTF-8 text (table string widths count characters).
std::string CutText(const std::string& text, std::size_t chars);

// True while an order is open (the order-lines table is filtered).
bool OrderOpen(calc::Unit1& u);
// Shows the no-order error box; returns false when no order is open.
bool RequireOrder(calc::Unit1& u);

// The value of the current line: KolEd x Stoimost rounded to a ten-thousandth;
// a KolEd that is not a number raises ConversionError.
store::Money LineValue(store::Table& lines);

// Inserts order `number` for `firm` (cut to the width of its field), dated
// today, into the orders table, not yet posted; returns the firm as stored.
std::string InsertOrder(store::Catalogue& db, double number, const std::string& firm);
// The order-lines table on the lines of order `number`.
void OpenOrderLines(store::Catalogue& db, double number);

// ---- handlers ----------------------------------------------------------------
void N8Click(calc::Unit1& u, OrderState& order);            // "Новый": creates and opens a new order
void DBGrid2CellClick(calc::Unit1& u, OrderState& order);   // opens the order of the current orders row
void N10Click(calc::Unit1& u);           // "Все заказы": every line of every order

} // namespace orders
