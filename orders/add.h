#pragma once
// Adding the calculated item to the open order and removing a line.
//
// AddClik works everything out before it writes anything: the quantity, the
// line number and record keys, the sheet grade, every part of the composition
// (rule, grade, material, count, specific weight) and the price chain. Only
// then does it write the line with its prices and its consumption records and
// save both tables. A failure on the way leaves every table as it was: no
// line without prices, no records without their line. When the flanges of a
// product fail, the product's line stays complete and the error says that the
// flanges were not added.
#include <string>

#include "core/unit1.h"
#include "orders/order_state.h"

namespace orders {

// Product code of the rectangular flange.
inline constexpr int kFlangeProduct = 37;
// Start of the error text when the flange line of a product fails.
inline constexpr const char* kFlangesNotAdded = "Фланцы не добавлены: ";
// Refusals of a quantity that is not above zero and of a unit price below
// zero (the item's text goes between the two price texts).
inline constexpr const char* kQuantityPositive = "Количество должно быть больше нуля.";
inline constexpr const char* kPriceNegative = "Цена единицы получилась меньше нуля: ";
inline constexpr const char* kPriceCheck =
    "Проверьте цену марки в справочнике материалов и проценты на панели.";
// Why the flanges of a product made in pieces of unknown length (no part
// has set one since start-up) are not proposed.
inline constexpr const char* kNoPieceLength =
    "длина заготовки изделия не задана, число фланцев не рассчитать. "
    "Добавьте фланцы отдельной строкой.";
// The refusal of an add while the last calculation of the product failed.
inline constexpr const char* kNotCalculated =
    "Изделие не рассчитано: исправьте его размеры, затем добавляйте в заказ.";

// The refusal of an add while the selected node shows only the demo picture.
inline constexpr const char* kDemoNotAdded =
    "Для этого узла каталога показан только демонстрационный рисунок: изделие не "
    "рассчитывается и в заказ не добавляется. Выберите изделие с расчётом.";

// The number of flanges proposed for `qty` metres of a product made in pieces
// of `sheetLen` mm with `pieceMode` flanges per piece: whole pieces rounded up,
// times flanges per piece. A piece length of 0 raises store::Error with
// kNoPieceLength.
double FlangePreset(double qty, double sheetLen, int pieceMode);

// ---- handlers ----------------------------------------------------------------
void AddClik(calc::Unit1& u, OrderState& order);            // BtnAdd, menu "Добаить"
void DelClik(calc::Unit1& u, OrderState& order);            // BtnDel, menu "Удалить"
void DBGrid1CellClick(calc::Unit1& u);   // shows the work records of the current line

} // namespace orders
