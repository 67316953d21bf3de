#include "calc/nodes.h"


#include "calc/routines.h"
#include "store/catalogue.h"

namespace calc {

namespace {

struct RoutineEntry {
    int code;
    PartRoutine routine;
    const char* name;
};

// The part routine of every product node, grouped as the routines are.
constexpr RoutineEntry kRoutines[] = {
    // Round straight parts.
    {2, DrawStraightDuct, "DrawStraightDuct"},
    {3, DrawSpiralDuct, "DrawSpiralDuct"},
    {7, DrawFlexInsert, "DrawFlexInsert"},
    {10, DrawRoundPlug, "DrawRoundPlug"},
    {13, DrawCoupling, "DrawCoupling"},
    {15, DrawNipple, "DrawNipple"},
    {25, DrawClamp, "DrawClamp"},
    // Round taps and passage unit.
    {5, DrawRoundTap, "DrawRoundTap"},
    {6, DrawRoundTapApron, "DrawRoundTapApron"},
    {23, DrawPassageUnit, "DrawPassageUnit"},
    // Round damper, gate, silencer and grille.
    {9, DrawRoundDamper, "DrawRoundDamper"},
    {26, DrawRoundGate, "DrawRoundGate"},
    {27, DrawRoundSilencer, "DrawRoundSilencer"},
    {21, DrawRoundGrille, "DrawRoundGrille"},
    // Round bent parts.
    {16, DrawRoundElbow, "DrawRoundElbow"},
    {24, DrawRoundOffset, "DrawRoundOffset"},
    // Round transition and umbrella, tee and cross.
    {18, DrawRoundTransition, "DrawRoundTransition"},
    {11, DrawRoundUmbrella, "DrawRoundUmbrella"},
    {22, DrawRoundTee, "DrawRoundTee"},
    {12, DrawRoundCross, "DrawRoundCross"},
    // Combined parts.
    {29, DrawCombAdapter, "DrawCombAdapter"},
    {30, DrawTapRoundRect, "DrawTapRoundRect"},
    {31, DrawTapRectRound, "DrawTapRectRound"},
    {32, DrawCombTransition, "DrawCombTransition"},
    {33, DrawTeeRectRound, "DrawTeeRectRound"},
    {34, DrawTeeRoundRect, "DrawTeeRoundRect"},
    // Rectangular duct, flange, damper and silencer.
    {36, DrawRectDuct, "DrawRectDuct"},
    {37, DrawRectFlange, "DrawRectFlange"},
    {42, DrawRectDamper, "DrawRectDamper"},
    {48, DrawRectSilencer, "DrawRectSilencer"},
    // Rectangular elbow and offset.
    {44, DrawRectElbow, "DrawRectElbow"},
    {47, DrawRectOffset, "DrawRectOffset"},
    // Rectangular taps.
    {39, DrawRectTap, "DrawRectTap"},
    {40, DrawRectTapApron, "DrawRectTapApron"},
    // Rectangular transition, adapter, umbrella, plug and flexible insert.
    {46, DrawRectTransition, "DrawRectTransition"},
    {38, DrawRectAdapter, "DrawRectAdapter"},
    {45, DrawRectUmbrella, "DrawRectUmbrella"},
    {43, DrawRectPlug, "DrawRectPlug"},
    {41, DrawRectFlexInsert, "DrawRectFlexInsert"},
};

// The tree's top-level groups hold, in order, the round, the combined and
// the rectangular products.
constexpr std::array<Family, 3> kTopLevelFamilies = {Family::Round, Family::Combined, Family::Rectangular};

std::array<ProductNode, kNodeCount> BuildNodes() {
    const auto& tree = store::ProductTree();
    std::array<ProductNode, kNodeCount> nodes{};
    size_t topLevel = 0;
    for (const store::TreeNode& t : tree) {
        ProductNode& n = nodes[static_cast<size_t>(t.index)];
        n.code = t.index;
        n.caption = t.caption;
        n.group = t.group;
        // Pre-order: a top-level group comes before everything under it.
        if (t.parent < 0) n.family = kTopLevelFamilies.at(topLevel++);
        else n.family = nodes[static_cast<size_t>(t.parent)].family;
        if (t.group) continue;
        // A product without a routine of its own shows the demo picture.
        n.routine = DrawDemoPicture;
        n.routineName = "DrawDemoPicture";
        for (const RoutineEntry& r : kRoutines)
            if (r.code == t.index) {
                n.routine = r.routine;
                n.routineName = r.name;
            }
    }
    return nodes;
}

} // namespace

const std::array<ProductNode, kNodeCount>& ProductNodes() {
    static const std::array<ProductNode, kNodeCount> nodes = BuildNodes();
    return nodes;
}

const ProductNode* FindNode(int code) {
    if (code < 0 || code >= kNodeCount) return nullptr;
    return &ProductNodes()[static_cast<size_t>(code)];
}

PartRoutine RoutineForNode(int code) {
    const ProductNode* n = FindNode(code);
    return n ? n->routine : nullptr;
}

std::string RoutineNameForNode(int code) {
    const ProductNode* n = FindNode(code);
    return n ? n->routineName : "";
}

bool IsRound(int productType) {
    const ProductNode* n = FindNode(productType);
    return n && n->family == Family::Round;
}

bool TakesRoundRules(int productType) {
    const ProductNode* n = FindNode(productType);
    return n && (n->family == Family::Round || (n->group && n->family == Family::Combined));
}

bool IsDemoNode(int code) { return RoutineForNode(code) == &DrawDemoPicture; }

} // namespace calc
