#pragma once
// A Qt item model over a store table: the table's visible rows in its order
// (filter and master link applied), the chosen columns with their titles and
// widths, the cursor row marked, in-place editing, appending and deleting.
// Every change goes through the table, so what the grid shows is what the
// handlers see.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractTableModel>

#include "ui/ui.h"
#include "store/table.h"

namespace app {

struct GridColumn {
    std::string field; // field name (matched without case)
    std::string title; // "" shows the field name
    int width = 0;     // pixels; 0 takes the width from the field
    // A text field that holds a number read as a number by the handlers (the
    // specific weight of a material, the weight and the material code of a
    // grade): what is typed into it must be a number.
    bool numberText = false;
};

// Runs a handler through the window's guard; returns false when it raised.
using HandlerRunner = std::function<bool(const std::function<void()>&)>;

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TableModel(store::Table& table, std::vector<GridColumn> columns, HandlerRunner run,
               ui::Prompter& prompt, QObject* parent = nullptr);
    ~TableModel() override;

    store::Table& table() { return table_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    bool readOnly() const { return readOnly_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes the typed text into the field of that row and posts it; a text the
    // field cannot take is refused with the engine's message, and the row
    // stays in edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The cursor row of the table (-1 when none).
    int cursorRow() const;
    // Moves the table's cursor to a visible row (a click in the grid).
    void moveCursor(int row);
    // Appends an empty row (a detail row gets its master's link value) and posts it.
    void appendRow();
    // Appends an empty row that stays unposted (Down on the last row): until
    // a value is typed into it, leaving it drops it, so that a blank row is
    // never saved.
    void appendProvisionalRow();
    // Drops the row appended by Down when nothing was typed into it; true
    // when it did. The window calls it before any other handler runs.
    bool dropUntouchedRow();
    // Deletes a row after the user confirmed it.
    void deleteRow(int row);

    // Brings the model in line with the table now (normally done once per
    // turn of the event loop after the table reported a change).
    void refresh();

signals:
    // The table's cursor is on this row (after a change of the table).
    void cursorMoved(int row);

private:
    int fieldIndex(int column) const;
    void tableChanged();

    store::Table& table_;
    std::vector<GridColumn> columns_;
    HandlerRunner run_;
    ui::Prompter& prompt_;
    int subscription_ = -1;
    int rows_ = 0;
    bool refreshQueued_ = false;
    bool readOnly_ = false;
    bool provisional_ = false; // the pending row was appended by Down and is untouched
};

} // namespace app
