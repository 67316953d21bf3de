#pragma once
// The part routines. Each routine is given a PartRun: it reads the parameter
// panel and the calculation state, writes its fields of the state, draws its
// sketch and shows the composition through the run's hook. Which node runs
// which routine is in the node table (calc/nodes.h).
#include "calc/nodes.h"
#include "calc/part_run.h"

namespace calc {

void DrawDemoPicture(PartRun& u);

// Round straight parts.
void DrawStraightDuct(PartRun& u);
void DrawSpiralDuct(PartRun& u);
void DrawFlexInsert(PartRun& u);
void DrawRoundPlug(PartRun& u);
void DrawCoupling(PartRun& u);
void DrawNipple(PartRun& u);
void DrawClamp(PartRun& u);

// Round taps and passage unit.
void DrawRoundTap(PartRun& u);
void DrawRoundTapApron(PartRun& u);
void DrawPassageUnit(PartRun& u);

// Round damper, gate, silencer and grille.
void DrawRoundDamper(PartRun& u);
void DrawRoundGate(PartRun& u);
void DrawRoundSilencer(PartRun& u);
void DrawRoundGrille(PartRun& u);

// Round bent parts.
void DrawRoundElbow(PartRun& u);
void DrawRoundOffset(PartRun& u);
// Round transition and umbrella, tee and cross.
void DrawRoundTransition(PartRun& u);
void DrawRoundUmbrella(PartRun& u);
void DrawRoundTee(PartRun& u);
void DrawRoundCross(PartRun& u);

// Rectangular duct, flange, damper and silencer.
void DrawRectDuct(PartRun& u);
void DrawRectFlange(PartRun& u);
void DrawRectDamper(PartRun& u);
void DrawRectSilencer(PartRun& u);

// Combined parts: adapter and transition, taps and tees joining a round duct
// to a rectangular one.
void DrawCombAdapter(PartRun& u);
void DrawCombTransition(PartRun& u);
void DrawTapRoundRect(PartRun& u);
void DrawTapRectRound(PartRun& u);
void DrawTeeRectRound(PartRun& u);
void DrawTeeRoundRect(PartRun& u);
// Rectangular elbow and offset.
void DrawRectElbow(PartRun& u);
void DrawRectOffset(PartRun& u);

// Rectangular taps.
void DrawRectTap(PartRun& u);
void DrawRectTapApron(PartRun& u);
// Rectangular transition, adapter and umbrella (faces developed at their true
// size), plug and flexible insert (a strip round the perimeter).
void DrawRectTransition(PartRun& u);
void DrawRectAdapter(PartRun& u);
void DrawRectUmbrella(PartRun& u);
void DrawRectPlug(PartRun& u);
void DrawRectFlexInsert(PartRun& u);

} // namespace calc
