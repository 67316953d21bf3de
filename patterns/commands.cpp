/*
 * Turns the calculator's last run into a cutting pattern and supplies the folder and file name it
 * is saved under by default; sizes pass from SizesFromRun to BuildPattern, and a result without
 * pieces ends in an error.
 */
#include "patterns/commands.h"


#include "patterns/build.h"
#include "patterns/export.h"
#include "patterns/from_run.h"
#include "store/datafolder.h"
#include "store/error.h"

namespace patterns {

std::string PatternFolder(const std::string& dataDir) { return store::DataSubfolder(dataDir, "patterns"); }

std::string FileNameFor(const std::string& item, const std::string& ext) {
    std::string name;
    // Goes byte by byte; the cast to unsigned keeps UTF-8 bytes from 0x80 up from counting as
    // control characters, so Cyrillic text passes unchanged.
    for (char c : item) {
        // Separators and characters shells or other systems choke on.
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20)
            name += '_';
        else
            name += c;
    }
    // Trimmed after the replacement: " a/b. " becomes "a_b", and "..." leaves nothing and falls
    // back to "pattern".
    const size_t first = name.find_first_not_of(" .");
    name = first == std::string::npos ? std::string() : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    if (name.empty()) name = "pattern";
    return name + ext;
}

PartPattern PatternOnScreen(const calc::CalcContext& run, const ui::ParamPanel& panel, bool net) {
    // Checked first, so that the sizes of a failed run never reach BuildPattern.
    if (run.RunFailed)
        throw store::Error("Изделие не рассчитано: исправьте его размеры, затем сохраняйте выкройки.");
    PartPattern p = BuildPattern(SizesFromRun(run, panel), net);
    if (p.pieces.empty()) {
        if (p.notFlat.empty())
            throw store::Error("У выбранного узла нет расчёта, выкроек нет.");
        throw store::Error("У изделия " + NoSheetReason(p, ".\n"));
    }
    return p;
}

} // namespace patterns
