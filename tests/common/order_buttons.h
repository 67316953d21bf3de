#pragma once
// Binds a calculator's order buttons, + and ×, to the order handlers as the
// window's start-up does (without the window's error guard: a refusal reaches
// the test as the exception it is).
#include "calc/unit1.h"
#include "orders/add.h"

namespace test_common {

inline void BindOrderButtons(calc::Unit1& u) {
    u.form.BtnAdd.OnClick = [&u] { orders::AddClik(u); };
    u.form.BtnDel.OnClick = [&u] { orders::DelClik(u); };
}

} // namespace test_common
