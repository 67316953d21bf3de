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
    // Round bent parts.
    case 16: return DrawRoundElbow;
    case 24: return DrawRoundOffset;
    // Combined parts.
    case 29: return DrawCombAdapter;
    case 30: return DrawTapRoundRect;
    case 31: return DrawTapRectRound;
    case 32: return DrawCombTransition;
    case 33: return DrawTeeRectRound;
    case 34: return DrawTeeRoundRect;
    // Round transition and umbrella, tee and cross.
    case 18: return DrawRoundTransition;
    case 11: return DrawRoundUmbrella;
    case 22: return DrawRoundTee;
    case 12: return DrawRoundCross;
    // Rectangular duct, flange, damper and silencer.
    case 36: return DrawRectDuct;
    case 37: return DrawRectFlange;
    case 42: return DrawRectDamper;
    case 48: return DrawRectSilencer;
    // Rectangular elbow and offset.
    case 44: return DrawRectElbow;
    case 47: return DrawRectOffset;
    // Rectangular taps.
    case 39: return DrawRectTap;
    case 40: return DrawRectTapApron;
    // Rectangular transition, adapter, umbrella, plug and flexible insert.
    case 46: return DrawRectTransition;
    case 38: return DrawRectAdapter;
    case 45: return DrawRectUmbrella;
    case 43: return DrawRectPlug;
    case 41: return DrawRectFlexInsert;
    // Nodes shown with the demo picture (8, 14, 19, 20) and every product whose
    // own routine is not built yet.
    default:
        if (nodeIndex < 0 || nodeIndex > 48) return nullptr;
        return DrawDemoPicture;
    }
}

} // namespace calc
