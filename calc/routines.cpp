// The node-to-routine table of the catalogue tree: which part routine runs as
// DrawProduct when a node is selected.
#include "calc/routines.h"

namespace calc {

PartRoutine RoutineForNode(int nodeIndex) {
    switch (nodeIndex) {
    // Group nodes carry no routine.
    case 0: case 1: case 4: case 17: case 28: case 35:
        return nullptr;
    // Round straight parts.
    case 2: return DrawStraightDuct;
    case 3: return DrawSpiralDuct;
    case 7: return DrawFlexInsert;
    case 10: return DrawRoundPlug;
    case 13: return DrawCoupling;
    case 15: return DrawNipple;
    case 25: return DrawClamp;
    // Round taps and passage unit.
    case 5: return DrawRoundTap;
    case 6: return DrawRoundTapApron;
    case 23: return DrawPassageUnit;
    // Round damper, gate, silencer and grille.
    case 9: return DrawRoundDamper;
    case 26: return DrawRoundGate;
    case 27: return DrawRoundSilencer;
    case 21: return DrawRoundGrille;
    // Rectangular duct, flange, damper and silencer.
    case 36: return DrawRectDuct;
    case 37: return DrawRectFlange;
    case 42: return DrawRectDamper;
    case 48: return DrawRectSilencer;
    // Nodes shown with the demo picture (8, 14, 19, 20) and every product whose
    // own routine is not built yet.
    default:
        if (nodeIndex < 0 || nodeIndex > 48) return nullptr;
        return DrawDemoPicture;
    }
}

} // namespace calc
