#pragma once
// The product nodes of the catalogue tree in one table. A node's code is its
// pre-order position in the tree, which is also the product type of the
// calculation and the product's KodIzd; each node has its caption, its part
// routine with the routine's name, and its shape family, taken from the
// top-level group the node lies in. Every question "which routine", "is it
// round" is answered here.
#include <array>
#include <string>

namespace calc {

struct PartRun;
using PartRoutine = void (*)(PartRun&);

enum class Family { Round, Combined, Rectangular };

struct ProductNode {
    int code = -1;
    const char* caption = "";
    bool group = false;
    PartRoutine routine = nullptr;  // nullptr for a group node
    const char* routineName = "";   // "" for a group node
    Family family = Family::Round;  // of the top-level group above (or of the group itself)
};

inline constexpr int kNodeCount = 49;

const std::array<ProductNode, kNodeCount>& ProductNodes();

// The node of a code; nullptr outside the tree.
const ProductNode* FindNode(int code);

// The routine of a product node; nullptr for a group node or a code outside
// the tree. The demo nodes' routine is DrawDemoPicture.
PartRoutine RoutineForNode(int code);
// The routine's name as the calculation records it; "" for a group node.
std::string RoutineNameForNode(int code);

// Whether a product type lies in the round group of the tree. A code outside
// the tree is not round.
bool IsRound(int productType);

// Whether a product type takes the round rules of the calculator: the round
// thickness bands, no flanges, and no flange line added after it. These are
// the round group's nodes and the combined group's own node (28), which is
// never a product: a size typed while that group is selected keeps the
// round bands.
bool TakesRoundRules(int productType);

// Whether the node shows the demo picture instead of a sketch of its own
// (and so cannot be priced).
bool IsDemoNode(int code);

} // namespace calc
