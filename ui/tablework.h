#pragma once
// Steps shared by the handlers that edit catalogue tables through grids and
// toolbar buttons: saving a table so that a failure names its file and keeps
// the edits for the next save, and refusing to delete from a table that
// shows no row.
#include <string>

#include "ui/ui.h"
#include "store/catalogue.h"

namespace calc {

// Shown instead of the engine's empty-table error.
inline constexpr const char* kNothingToDelete = "Нет записей для удаления.";
// Caption of the refusal boxes of the editing handlers.
inline constexpr const char* kRefusalCaption = "Error";

// The message of a save that could not write `file`; `reason` is the engine's.
std::string SaveFailedText(const std::string& file, const std::string& reason);

// Merges the change log of table `number` and writes it to `file` in the data
// folder. When the file cannot be written, raises store::Error with
// SaveFailedText: the rows stay in memory as edited, and the next save of the
// table writes them.
void SaveTable(store::Catalogue& db, int number, const std::string& file);

// True when `t` is open and shows no row: the refusal kNothingToDelete is
// shown and the caller deletes and saves nothing. A closed table is left to
// the engine, whose closed-table error then ends the handler.
bool RefuseEmptyDelete(ui::Prompter& prompt, store::Table& t);

} // namespace calc
