// Fuzz target: the filter parser and evaluator. The first byte chooses the
// options, the rest is the filter text. A text either applies or raises a
// store::Error that leaves the old filter in force.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "store/table.h"

namespace {

// The table is built on the first call and shared by all later inputs, so the filter and case
// option left by one input are still there for the next. Its 12 records mix filled and unset
// fields, and the field named 1 lets a filter use a name that looks like a number.
store::Table& Fixture() {
    static store::Table* t = [] {
        auto* table = new store::Table("fuzz");
        table->CreateDataSet({{"KodProf", store::FieldType::Float, 0},
                              {"Profile", store::FieldType::String, 15},
                              {"Cena", store::FieldType::Money, 0},
                              {"Dta", store::FieldType::Date, 0},
                              {"Family", store::FieldType::String, 20},
                              {"1", store::FieldType::Float, 0}});
        const char* names[] = {"Иванов", "иванова", "O'Neil", "", "ЁЛКИН"};
        for (int i = 0; i < 12; ++i) {
            table->Append();
            table->FieldByName("KodProf").SetAsFloat(i);
            // Records 3, 7 and 11 keep Profile unset. The others put a number into a string field,
            // so filters compare text made from a float.
            if (i % 4 != 3) table->FieldByName("Profile").SetAsFloat(0.55 + i * 0.15);
            table->FieldByName("Cena").SetAsCurrency(500 + i * 12.5);
            if (i % 3 != 0) table->FieldByName("Dta").SetAsDateTime(738000 + i);
            if (i % 5 != 4) table->FieldByName("Family").SetAsString(names[i % 5]);
            table->FieldByName("1").SetAsFloat(i * 0.0034);
            table->Post();
        }
        table->SetFiltered(true);
        return table;
    }();
    return *t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    store::Table& t = Fixture();
    // Dropping the previous input's filter first gives each run the same starting point, with all
    // 12 records visible.
    t.SetFilter("");
    t.SetFilterCaseInsensitive((data[0] & 1) != 0);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string before = t.Filter();
    const int visibleBefore = t.RecordCount();
    try {
        t.SetFilter(text);
    } catch (const store::Error&) {
        // A refused text must change neither the stored filter nor the set of visible records.
        if (t.Filter() != before || t.RecordCount() != visibleBefore) std::abort();
        return 0;
    }
    int walked = 0;
    // There is no call to First, so the walk also checks that an accepted filter leaves the cursor
    // on the first visible record.
    for (; !t.Eof(); t.Next()) {
        (void)t.FieldByName("Family").AsString();
        ++walked;
        // The table has 12 records, so a longer walk means Next is not reaching the end; aborting
        // here turns an endless loop into a report.
        if (walked > 12) std::abort();
    }
    if (walked != t.RecordCount()) std::abort();
    return 0;
}
