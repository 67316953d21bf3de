#pragma once
// The filter, its switch and the cursor of a table, kept so that work which
// walks or re-filters the table can put it back as the user left it.
#include <string>

#include "store/table.h"

namespace store {

class TableState {
public:
    explicit TableState(Table& t) : t_(t), filter_(t.Filter()), filtered_(t.Filtered()), recNo_(t.RecNo()) {}
    void Restore() {
        t_.SetFilter(filter_);
        t_.SetFiltered(filtered_);
        if (recNo_ >= 0 && recNo_ < t_.RecordCount()) t_.MoveTo(recNo_);
    }

private:
    Table& t_;
    std::string filter_;
    bool filtered_;
    int recNo_;
};

} // namespace store
