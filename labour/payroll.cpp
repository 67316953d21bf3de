// Workers, work records and the booking of order lines to workers.
#include "labour/payroll.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "ui/tablework.h"
#include "store/numtext.h"

namespace labour {

namespace {

constexpr std::size_t kDateWidth = 10;
constexpr const char* kNoWorker = "Не выбран рабочий.";

void Refuse(calc::Unit1& u, const std::string& text) {
    u.prompt.ErrorBox(text, calc::kRefusalCaption);
}

// The booked quantity of a line may reach its quantity exactly; sums of
// fractional bookings are compared without the last bits of float noise
// (0,1 + 0,2 fills a line of 0,3).
bool Exceeds(double sum, double quantity) {
    return sum - quantity > 1e-9 * std::max(1.0, std::fabs(quantity));
}

} // namespace

std::string QtyNotNumberText(const std::string& answer) {
    return "Количество должно быть числом: \"" + answer + "\" не число.";
}

std::string SurnameFilter(const std::string& prefix) {
    std::string quoted;
    for (char c : prefix) {
        quoted.push_back(c);
        if (c == '\'') quoted.push_back('\'');
    }
    return "Family = '" + quoted + "*'";
}

std::string BookingDate(int32_t dayNumber) {
    return store::DayToText(dayNumber).substr(0, kDateWidth);
}

// ---- view commands -------------------------------------------------------------------

void N18Click(calc::Unit1& u) {
    u.db.Load(kWorkers);
    u.db.Load(kWorkRecords);
}

void N19Click(calc::Unit1& u) {
    // Each table is closed only once it is written, so a save that fails
    // keeps its rows (and the view) for the next try.
    calc::SaveTable(u.db, kWorkers, kWorkersFile);
    u.db.ClientDataSet10.Close();
    u.form.BtnAddWork.Click();
    u.db.ClientDataSet11.Close();
}

void N21Click(calc::Unit1& u) { u.db.Load(kWorkers); }

void N22Click(calc::Unit1& u) {
    u.form.BtnAddWorker.Click();
    u.db.ClientDataSet10.Close();
}

void N37Click(calc::Unit1& u) {
    store::Table& staff = u.db.ClientDataSet12;
    const std::string path = store::ResolveDataFile(u.db.DataDir(), kStaffFile);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        u.db.Load(kStaff);
        return;
    }
    // No list on file yet: an empty list, written by its first save.
    const std::vector<uint8_t> packet = store::BuiltInPacket(kStaff);
    staff.LoadFromPacket(packet.data() + 4, packet.size() - 4, staff.Name());
}

void N39Click(calc::Unit1& u) {
    u.form.BtnAddWorker.Click();
    u.db.ClientDataSet12.Close();
}

// ---- toolbar ---------------------------------------------------------------------------

void AddWork(calc::Unit1& u) { calc::SaveTable(u.db, kWorkRecords, kWorkRecordsFile); }

void delWork(calc::Unit1& u) {
    store::Table& work = u.db.ClientDataSet11;
    if (calc::RefuseEmptyDelete(u.prompt, work)) return;
    work.Delete();
    calc::SaveTable(u.db, kWorkRecords, kWorkRecordsFile);
}

void AddWorker(calc::Unit1& u) {
    if (u.form.DBGrid10.visible) calc::SaveTable(u.db, kWorkers, kWorkersFile);
    if (u.form.DBGrid12.visible) calc::SaveTable(u.db, kStaff, kStaffFile);
}

void DelWorker(calc::Unit1& u) {
    store::Table& workers = u.db.ClientDataSet10;
    if (calc::RefuseEmptyDelete(u.prompt, workers)) return;
    workers.Delete();
    calc::SaveTable(u.db, kWorkers, kWorkersFile);
}

void EdtFam(calc::Unit1& u) {
    store::Table& workers = u.db.ClientDataSet10;
    workers.SetFilter(SurnameFilter(u.form.EdtFamily.text));
    workers.SetFiltered(true);
}

void Spisok(calc::Unit1& u) {
    u.form.EdtFamily.SetText("");
    u.db.ClientDataSet10.SetFiltered(false);
}

// ---- booking ---------------------------------------------------------------------------

void DBGrid10DblClick(calc::Unit1& u) {
    store::Table& workers = u.db.ClientDataSet10;
    store::Table& work = u.db.ClientDataSet11;
    store::Table& lines = u.db.ClientDataSet1;
    if (workers.Active() && workers.IsEmpty()) {
        Refuse(u, kNoWorker);
        return;
    }

    // 1. The key of the last record in stored order; an empty table has none.
    work.SetFilter("");
    work.SetFiltered(false);
    double lastKey = 0;
    if (work.FieldByName("KodZp").AsFloat() >= 1) {
        work.Last();
        lastKey = work.FieldByName("KodZp").AsFloat();
    }

    // 2. The quantity. Cancel returns the preset: nothing is booked.
    const std::string answer = u.prompt.InputBox(kQtyCaption, kQtyPrompt, kQtyPreset);
    if (answer == kQtyPreset) return;
    double qty = 0;
    try {
        qty = store::StrToFloat(answer);
    } catch (const store::ConversionError&) {
        Refuse(u, QtyNotNumberText(answer));
        return;
    }
    if (!std::isfinite(qty)) {
        Refuse(u, QtyNotNumberText(answer));
        return;
    }
    if (qty <= 0) {
        Refuse(u, kQtyNotPositive);
        return;
    }

    // 3. No more than the line's quantity at once.
    const double quantity = lines.FieldByName("KolEd").AsFloat();
    if (quantity < qty) {
        Refuse(u, kQtyTooLarge);
        return;
    }

    // 4., 5. Together with what is booked already, no more than the line's
    // quantity; the records stay listed for the line.
    work.SetFilter("Nzap=" + lines.FieldByName("NZap").AsString());
    work.SetFiltered(true);
    double sum = qty;
    for (; !work.Eof(); work.Next()) sum += work.FieldByName("Kol").AsFloat();
    if (Exceeds(sum, quantity)) {
        Refuse(u, kLineFullyBooked);
        return;
    }

    // 6. The record goes to the end of the stored order, so that the next
    // key again follows the last record.
    const double nomer = workers.FieldByName("Nomer").AsFloat();
    const double nzap = lines.FieldByName("NZap").AsFloat();
    work.Append();
    work.FieldByName("KodZp").SetAsFloat(lastKey + 1);
    work.FieldByName("Nomer").SetAsFloat(nomer);
    work.FieldByName("NZap").SetAsFloat(nzap);
    work.FieldByName("Kol").SetAsFloat(qty);
    work.FieldByName("Dta").SetAsString(BookingDate(u.form.DatePicker1.date));

    // 7. Posted and written by the save button.
    u.form.BtnAddWork.Click();
}

} // namespace labour
