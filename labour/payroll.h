#pragma once
// Workers and work records: the payroll view and the workers' editing view
// (their loading, saving and closing of the tables), the toolbar commands that
// save and delete workers and work records, the surname search, and the
// booking of a quantity of the selected order line to a worker.
//
// The window switches the controls of each view; the view commands here do
// their data work. The engineering-staff list has the same three commands;
// the window keeps its menu group disabled.
#include <string>

#include "core/unit1.h"

namespace labour {

// Table numbers and files.
inline constexpr int kWorkers = store::TableId::Workers;
inline constexpr int kWorkRecords = store::TableId::WorkRecords;
inline constexpr int kStaff = store::TableId::Staff;
inline constexpr const char* kWorkersFile = "SostavWorke.cds";
inline constexpr const char* kWorkRecordsFile = "Zarplata.cds";
inline constexpr const char* kStaffFile = "ITR.cds";

// The booking's input box and its refusals.
inline constexpr const char* kQtyCaption = "Параметр";
inline constexpr const char* kQtyPrompt = "Введите количество";
inline constexpr const char* kQtyPreset = "0";
inline constexpr const char* kQtyTooLarge = "Число должно быть меньше.";
inline constexpr const char* kLineFullyBooked = "В данном представлении достаточно записей.";
inline constexpr const char* kQtyNotPositive = "Количество должно быть больше 0.";
// "Количество должно быть числом: \"<text>\" не число."
std::string QtyNotNumberText(const std::string& answer);

// The filter of the surname search: "Family = '" + prefix + "*'", a quote in
// the prefix doubled so that it is matched as a character.
std::string SurnameFilter(const std::string& prefix);

// The date of a booking: the picker's day as day.month.four-digit year.
std::string BookingDate(int32_t dayNumber);

// ---- view commands (their data work) -------------------------------------------
void N18Click(calc::Unit1& u);   // "Зарплата" / "Начислить": reloads workers and records
void N19Click(calc::Unit1& u);   // "Зарплата" / "Сохранить и закрыть"
void N21Click(calc::Unit1& u);   // "Список Рабочих" / "Редактировать": reloads workers
void N22Click(calc::Unit1& u);   // "Список Рабочих" / "Сохранить и закрыть"
void N37Click(calc::Unit1& u);   // "Список ИТР" / "Редактировать": loads the staff list
void N39Click(calc::Unit1& u);   // "Список ИТР" / "Сохранить и закрыть"

// ---- toolbar ----------------------------------------------------------------------
void AddWork(calc::Unit1& u);    // saves the work records
void delWork(calc::Unit1& u);    // deletes the current work record and saves
void AddWorker(calc::Unit1& u);  // saves the list whose grid is shown (workers, staff)
void DelWorker(calc::Unit1& u);  // deletes the current worker and saves
void EdtFam(calc::Unit1& u);     // the surname search, on every change of EdtFamily
void Spisok(calc::Unit1& u);     // empties the search and lists every worker

// Double click on a worker: books a quantity of the current order line to
// the worker, dated with the picker's day.
void DBGrid10DblClick(calc::Unit1& u);

} // namespace labour
