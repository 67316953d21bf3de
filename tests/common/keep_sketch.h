#pragma once
// Keeps a sketch for looking at: writes the surface as a PNG named `name`
// into the folder OZMIRA_SKETCH_DIR names, when it is set; does nothing else.
#include <cstdlib>
#include <string>

#include "calc/surface.h"

namespace test_common {

inline void KeepSketch(const calc::Canvas& canvas, const std::string& name) {
    if (const char* dir = std::getenv("OZMIRA_SKETCH_DIR")) canvas.SavePng(std::string(dir) + "/" + name + ".png");
}

} // namespace test_common
