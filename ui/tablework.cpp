#include "ui/tablework.h"

namespace calc {

std::string SaveFailedText(const std::string& file, const std::string& reason) {
    return "Файл \"" + file + "\" не записан: " + reason +
           " Изменения остались в памяти; следующее сохранение запишет их.";
}

void SaveTable(store::Catalogue& db, int number, const std::string& file) {
    try {
        db.Save(number, file);
    } catch (const store::ConversionError&) {
        throw; // a value the table cannot take: not a file problem
    } catch (const store::Error& e) {
        // A closed table cannot be saved either; its message stays the engine's.
        if (!db.ByNumber(number).Active()) throw;
        throw store::Error(SaveFailedText(file, e.what()));
    }
}

bool RefuseEmptyDelete(ui::Prompter& prompt, store::Table& t) {
    if (!t.Active() || !t.IsEmpty()) return false;
    prompt.ErrorBox(kNothingToDelete, kRefusalCaption);
    return true;
}

} // namespace calc
