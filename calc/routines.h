#pragma once
// The part routines and the node-to-routine table. Each routine reads the
// parameter panel and the calculation state, writes its fields of the state,
// draws its sketch and clicks Button6 (the composition display).
#include "calc/unit1.h"

namespace calc {

using PartRoutine = void (*)(Unit1&);

// The routine of a product node; nullptr for a group node. Nodes whose routine
// is not built yet show the demo picture.
PartRoutine RoutineForNode(int nodeIndex);

void DrawDemoPicture(Unit1& u);

// Round straight parts.
void DrawStraightDuct(Unit1& u);
void DrawSpiralDuct(Unit1& u);
void DrawFlexInsert(Unit1& u);
void DrawRoundPlug(Unit1& u);
void DrawCoupling(Unit1& u);
void DrawNipple(Unit1& u);
void DrawClamp(Unit1& u);

// Round taps and passage unit.
void DrawRoundTap(Unit1& u);
void DrawRoundTapApron(Unit1& u);
void DrawPassageUnit(Unit1& u);

// Round damper, gate, silencer and grille.
void DrawRoundDamper(Unit1& u);
void DrawRoundGate(Unit1& u);
void DrawRoundSilencer(Unit1& u);
void DrawRoundGrille(Unit1& u);

// Rectangular duct, flange, damper and silencer.
void DrawRectDuct(Unit1& u);
void DrawRectFlange(Unit1& u);
void DrawRectDamper(Unit1& u);
void DrawRectSilencer(Unit1& u);

} // namespace calc
