#pragma once
// What a part routine sees while it runs: the calculation state it reads and
// writes, the parameter panel, the sketch surface, and two hooks into the
// rest of the program, the composition display and the prompt of the second
// size. A routine reaches neither the tables nor the rest of the window.
#include <functional>
#include <string>

#include "calc/context.h"
#include "calc/surface.h"
#include "ui/param_panel.h"

namespace calc {

struct PartRun {
    CalcContext& ctx;
    ui::ParamPanel& panel;
    Canvas& canvas;
    Color windowColour;     // the sketch background
    std::string pictureDir; // the folder pictures such as "Demo5.bmp" are loaded from
    // Recomputes and draws the composition of the item from the results just
    // written (the window's Button6).
    std::function<void()> ShowComposition;
    // Asks the smaller diameter when the user has not typed one (the round
    // transition).
    std::function<void()> AskSize2;
};

// The start of every sketch: pen clMedGray solid width 2, brush the window
// colour, the whole surface filled (which erases the previous sketch and
// composition table); the recorded texts of the previous sketch are dropped.
void ClearSketch(PartRun& u);

} // namespace calc
