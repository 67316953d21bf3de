#pragma once
// The inputs a part was computed from: the tree node, the texts of the panel
// slots a user could enter for it, the thickness, the coefficient, the angle
// and the flanges switch. Every run that succeeds records what it read (see
// PartResults::Inputs); the add to an order keeps them with the flanges
// switch, and a replay into a freshly started calculator (core/replay.h)
// computes the part again from them.
#include <string>
#include <utility>
#include <vector>

#include "ui/param_panel.h"

namespace calc {

struct PartInputs {
    int node = -1;
    // Slot name ("d", "d2", "L", "Nn", "5", "Nv", "SmY") -> text, in that
    // order; only the slots shown and open for entry after the part's run.
    std::vector<std::pair<std::string, std::string>> slotValues;
    std::string thickness, knt, angle; // angle is "" when the part has none
    bool flanges = false;              // set by the add: not read by the part's run

    // The text of slot `name`, or "" when it was not kept.
    std::string Slot(const std::string& name) const;
    bool operator==(const PartInputs&) const = default;
};

// The slot names in the order a replay enters them ("d" first, through the
// size prompt of the selection).
const std::vector<std::string>& SlotNames();
// The panel edit of a slot name; nullptr for a name that is no slot.
ui::Edit* SlotEdit(ui::ParamPanel& form, const std::string& name);
// The control name of a slot on the panel ("EdtD2" for "d2").
std::string SlotControlName(const std::string& name);

// What a run of the part of `node` read from the panel it has just left: the
// slots shown and open for entry, the thickness, the coefficient and the
// angle when it is open. `flanges` stays false.
PartInputs InputsRead(int node, const ui::ParamPanel& panel);

} // namespace calc
