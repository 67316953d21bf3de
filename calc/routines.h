#pragma once
// The part routines. Each routine reads the parameter panel and the
// calculation state, writes its fields of the state, draws its sketch and
// clicks Button6 (the composition display). Which node runs which routine is
// in the node table (calc/nodes.h).
#include "calc/nodes.h"
#include "calc/unit1.h"

namespace calc {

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

// Round bent parts.
void DrawRoundElbow(Unit1& u);
void DrawRoundOffset(Unit1& u);
// Round transition and umbrella, tee and cross.
void DrawRoundTransition(Unit1& u);
void DrawRoundUmbrella(Unit1& u);
void DrawRoundTee(Unit1& u);
void DrawRoundCross(Unit1& u);

// Rectangular duct, flange, damper and silencer.
void DrawRectDuct(Unit1& u);
void DrawRectFlange(Unit1& u);
void DrawRectDamper(Unit1& u);
void DrawRectSilencer(Unit1& u);

// Combined parts: adapter and transition, taps and tees joining a round duct
// to a rectangular one.
void DrawCombAdapter(Unit1& u);
void DrawCombTransition(Unit1& u);
void DrawTapRoundRect(Unit1& u);
void DrawTapRectRound(Unit1& u);
void DrawTeeRectRound(Unit1& u);
void DrawTeeRoundRect(Unit1& u);
// Rectangular elbow and offset.
void DrawRectElbow(Unit1& u);
void DrawRectOffset(Unit1& u);

// Rectangular taps.
void DrawRectTap(Unit1& u);
void DrawRectTapApron(Unit1& u);
// Rectangular transition, adapter and umbrella (faces developed at their true
// size), plug and flexible insert (a strip round the perimeter).
void DrawRectTransition(Unit1& u);
void DrawRectAdapter(Unit1& u);
void DrawRectUmbrella(Unit1& u);
void DrawRectPlug(Unit1& u);
void DrawRectFlexInsert(Unit1& u);

} // namespace calc
