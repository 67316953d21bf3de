#pragma once
// Binds a calculator's order buttons, + and ×, to the order handlers as the
// window's start-up does (without the window's error guard: a refusal reaches
// the test as the exception it is).
#include "core/unit1.h"
#include "orders/add.h"
#include "orders/order_state.h"

namespace test_common {

inline void BindOrderButtons(calc::Unit1& u, orders::OrderState& order) {
    u.form.BtnAdd.OnClick = [&u, &order] { orders::AddClik(u, order); };
    u.form.BtnDel.OnClick = [&u, &order] { orders::DelClik(u, order); };
}

} // namespace test_common
