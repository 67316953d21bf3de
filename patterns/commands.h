#pragma once
// The pattern commands of the window and the tools, without widgets: which
// file a pattern goes to by default and writing the part on the calculator.
#include <string>

#include "calc/context.h"
#include "patterns/pattern.h"
#include "ui/param_panel.h"

namespace patterns {

// patterns/ of the data folder, made when missing.
std::string PatternFolder(const std::string& dataDir);
// A file name for the item: its text with characters no file name takes
// replaced, and the extension (".dxf").
std::string FileNameFor(const std::string& item, const std::string& ext);

// The pattern of the part the calculator shows. Raises store::Error when its
// last calculation failed, when the node has no calculation, or when the
// part has no piece cut from sheet (naming what it is made of).
PartPattern PatternOnScreen(const calc::CalcContext& run, const ui::ParamPanel& panel, bool net);

} // namespace patterns
