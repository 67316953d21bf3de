#include "app/tablemodel.h"

#include <QTimer>

#include "ui/tablework.h"
#include "store/numtext.h"

namespace app {

TableModel::TableModel(store::Table& table, std::vector<GridColumn> columns, HandlerRunner run,
                       ui::Prompter& prompt, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)),
      run_(std::move(run)), prompt_(prompt) {
    rows_ = table_.Active() ? table_.RecordCount() : 0;
    subscription_ = table_.Subscribe([this] { tableChanged(); });
}

TableModel::~TableModel() {
    table_.Unsubscribe(subscription_);
}

void TableModel::tableChanged() {
    // Handlers walk tables row by row; the grid catches up once they are done.
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        if (refreshQueued_) refresh();
    });
}

void TableModel::refresh() {
    refreshQueued_ = false;
    const int rows = table_.Active() ? table_.RecordCount() : 0;
    // Rows are added or taken at the end and the rest shown again in place:
    // a reset would drop the row a click is being made on (between the press
    // and the release the grid catches up with the cursor the press moved),
    // and the click would then not reach its handler.
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (rows_ > 0 && !columns_.empty()) {
        emit dataChanged(index(0, 0), index(rows_ - 1, static_cast<int>(columns_.size()) - 1));
        emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }
    emit cursorMoved(cursorRow());
}

int TableModel::cursorRow() const {
    return table_.Active() ? table_.RecNo() : -1;
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int TableModel::fieldIndex(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return -1;
    return table_.FieldIndex(columns_[column].field);
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // The table may have changed since the last refresh; rows it no longer
    // has read as empty until the grid catches up.
    if (!table_.Active() || index.row() >= table_.RecordCount()) return {};
    const int f = fieldIndex(index.column());
    if (f < 0) return {};
    return QString::fromStdString(table_.TextAt(index.row(), f));
}

QVariant TableModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) {
        if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
        const GridColumn& c = columns_[section];
        return QString::fromStdString(c.title.empty() ? c.field : c.title);
    }
    // The row indicator: a marker on the cursor row.
    return section == cursorRow() ? QStringLiteral("\u25B8") : QString();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!readOnly_ && index.isValid()) f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || readOnly_) return false;
    const int f = fieldIndex(index.column());
    if (f < 0) return false;
    const std::string text = value.toString().toStdString();
    const int row = index.row();
    // A value typed into the row appended by Down makes it a row to keep.
    if (row == table_.RecNo()) provisional_ = false;
    const std::string field = table_.Fields()[static_cast<size_t>(f)].name;
    const bool numberText = columns_[static_cast<size_t>(index.column())].numberText;
    const bool ok = run_([&] {
        // Moving to another row posts the row left; the row being typed stays
        // in edit until the user leaves it, so that posting it (which sorts it
        // by its key) does not carry it away between two of its cells.
        if (table_.RecNo() != row) table_.MoveTo(row);
        if (table_.GetState() == store::Table::State::Browse) table_.Edit();
        if (!text.empty() && numberText && !store::IsFloatText(text))
            throw store::Error("Столбец " + field + ": \"" + text +
                               "\" не число. Введите число с десятичной запятой.");
        table_.FieldAt(f).SetAsString(text);
    });
    if (ok) emit dataChanged(index, index);
    return ok;
}

void TableModel::moveCursor(int row) {
    if (row < 0 || row == cursorRow()) return;
    run_([&] {
        // The row appended by Down was dropped if untouched; it was the last
        // row, so the row moved to keeps its place.
        if (row >= (table_.Active() ? table_.RecordCount() : 0)) return;
        table_.MoveTo(row);
    });
}

void TableModel::appendRow() {
    if (readOnly_) return;
    run_([&] {
        table_.Append();
        table_.Post();
    });
}

void TableModel::appendProvisionalRow() {
    if (readOnly_) return;
    const bool ok = run_([&] { table_.Append(); });
    provisional_ = ok && table_.GetState() == store::Table::State::Insert;
}

bool TableModel::dropUntouchedRow() {
    if (!provisional_) return false;
    provisional_ = false;
    if (!table_.Active() || table_.GetState() != store::Table::State::Insert) return false;
    table_.Cancel();
    return true;
}

void TableModel::deleteRow(int row) {
    if (readOnly_) return;
    if (row < 0 || (table_.Active() && table_.IsEmpty())) {
        // An empty grid: said so, instead of the engine's empty-table error.
        run_([&] { calc::RefuseEmptyDelete(prompt_, table_); });
        return;
    }
    run_([&] {
        if (!prompt_.Confirm("Удалить запись?", "Подтверждение")) return;
        if (table_.RecNo() != row) table_.MoveTo(row);
        table_.Delete();
    });
}

} // namespace app
