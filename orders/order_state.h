#pragma once
// What the order handlers keep between one click and the next: the running
// total of the open order, the quantity last answered, and, while the flanges
// of a product are being added, the product's routine put aside.
#include <string>

#include "calc/context.h"
#include "store/money.h"

namespace orders {

struct OrderState {
    store::Money OrderTotal;          // running total of the open order
    std::string QtyEntered;           // quantity answered in the add-to-order prompt
    bool FlangeAdding = false;        // set while the flanges of a product are added
    calc::Routine SavedDrawProduct;   // DrawProduct saved while flanges are added
    std::string SavedDrawProductName;
};

} // namespace orders
