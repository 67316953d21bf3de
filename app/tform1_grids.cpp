// The main window's data grids: where each stands and which columns it
// shows, and keeping each grid's current row across a repaint.
#include "app/tform1.h"
#include "app/tform1_parts.h"

#include <algorithm>

#include <QHeaderView>

#include "app/binder.h"
#include "app/colors.h"
#include "app/controlnames.h"
#include "app/tablemodel.h"
#include "app/widgets.h"

namespace app {

namespace {

// One row of the layout table that BuildGrids turns into a model and a view. The number selects
// the table through ByNumber, and the rectangle is in pixels on the form surface. The name is both
// the key in gridModels_ and the text that BuildGrids compares for special cases, so renaming a
// grid here means changing those tests too.
struct GridSpec {
    const char* name;
    int table;
    int x, y, w, h;
    std::vector<GridColumn> columns; // empty: every field of the table
};

// Built on the first call and shared afterwards. A column width of 0 asks for a measured width,
// and an empty title is measured by its field name. Grids are created in this order, so where two
// overlap the later one lies on top, as DBGrid16 does over the foot of DBGrid15.
const std::vector<GridSpec>& GridSpecs() {
    static const std::vector<GridSpec> specs = {
        {"DBGrid1", 1, 0, 30, 488, 630,
         {{"NZap", "№", 35}, {"IzdName", "", 0}, {"EdIzm", "Ед.изм", 0},
          {"CenaMat1Ed", "Мат1ед.", 60}, {"CenaWork1ed", "Работа", 60},
          {"Stoimost", "Стоимость", 0}, {"KolEd", "кол", 30}}},
        {"DBGrid2", 2, 630, 33, 507, 253,
         {{"NZakaza", "№заказа", 70}, {"Firma", "Фирма", 250}, {"Dta", "Дата", 70}}},
        {"DBGrid3", 3, 31, 30, 393, 339,
         {{"KodMat", "", 0}, {"MatName", "", 0}, {"EdIzm", "", 0}, {"UdVes", "", 0, true}}},
        // Widths chosen so that every column of the grid shows without scrolling.
        {"DBGrid4", 4, 31, 375, 350, 250,
         {{"KodProf", "", 55}, {"Profile", "", 90}, {"KodMat", "", 50, true}, {"Cena", "", 70},
          {"Ves", "", 55, true}}},
        {"DBGrid5", 5, 636, 372, 350, 182, {}},
        {"DBGrid7", 7, 0, 375, 489, 287, {}},
        {"DBGrid8", 8, 0, 30, 315, 339,
         {{"KodIzd", "", 45}, {"NameIzd", "", 190}, {"EdIzm", "", 45}}},
        {"DBGrid9", 9, 318, 30, 166, 339, {{"KodDet", "", 45}, {"NameDet", "", 100}}},
        {"DBGrid10", 10, 710, 30, 430, 630,
         {{"Nomer", "Т/номер", 50}, {"Family", "Фамилия", 0}, {"FirstName", "Имя", 0},
          {"MidlName", "Отчество", 140}}},
        {"DBGrid11", 11, 494, 30, 210, 630,
         {{"Nomer", "Т/номер", 48}, {"NZap", "№изд", 50}, {"Kol", "кол", 48},
          {"Dta", "дата", 52}}},
        {"DBGrid12", 12, 704, 30, 441, 600, {}},
        {"DBGrid14", 14, 73, 304, 320, 120, {}},
        {"DBGrid15", 15, 0, 31, 489, 630, {}},
        {"DBGrid16", 16, -1, 531, 489, 130,
         {{"MinR", "", 0}, {"MaxR", "", 0}, {"1", "", 0}, {"2", "", 0}}},
    };
    return specs;
}

// The width a grid gives a column by default: the field's display width in
// digits, at least the title.
int DefaultColumnWidth(const store::Table& t, const GridColumn& c, const QFontMetrics& cell,
                       const QFontMetrics& title) {
    // Ten characters is the fallback, kept for fields that are not strings and for a name the
    // table does not have.
    int chars = 10;
    const int f = t.FieldIndex(c.field);
    if (f >= 0) {
        const store::FieldDef& d = t.Fields()[f];
        if (d.type == store::FieldType::String) chars = std::min(d.width, 30);
    }
    // With digits 6 pixels wide, a string field of width 50 is cut to 30 characters and gives 30 *
    // 6 + 6 = 186. A title of 40 pixels gives 50, so the column gets 186.
    const int byData = chars * cell.horizontalAdvance('0') + 6;
    const int byTitle =
        title.horizontalAdvance(QString::fromStdString(c.title.empty() ? c.field : c.title)) + 10;
    return std::max(byData, byTitle);
}

} // namespace

// Needs surface_ and binder_ to exist, and runs before FormCreate, so the tables may still be
// without their rows. The constructor refreshes the models once FormCreate has run.
void TForm1::BuildGrids() {
    Form1& core = *core_;
    for (const GridSpec& gs : GridSpecs()) {
        store::Table& table = core.db.ByNumber(gs.table);
        std::vector<GridColumn> columns = gs.columns;
        // A grid without a column list takes every field in table order, with measured widths.
        if (columns.empty())
            for (const store::FieldDef& d : table.Fields()) columns.push_back({d.name, "", 0, false});
        auto* model = new TableModel(table, columns,
                                     [this](const std::function<void()>& h) { return Run(h); },
                                     prompt_, this);
        const std::string name = gs.name;
        // Run, the constructor and KeepCursors reach the models through this map, so a model left
        // out of it would miss its refreshes and the dropping of blank rows.
        gridModels_[name] = model;
        auto* grid = Place(new DBGrid(model, surface_), gs.name, gs.x, gs.y, gs.w, gs.h);
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        grid->verticalHeader()->setDefaultSectionSize(18);
        grid->verticalHeader()->setFixedWidth(12);
        grid->horizontalHeader()->setHighlightSections(false);
        grid->horizontalHeader()->setFixedHeight(19);
        grid->horizontalHeader()->setMinimumSectionSize(10);
        grid->setCornerButtonEnabled(false);
        // The special cases below only change these three values; the header styles are built from
        // them once, after the last case.
        QColor fixed = colors::clBtnFace;
        QColor titleText = colors::clWindowText;
        bool boldTitles = false;
        if (name == "DBGrid1") {
            // Order lines: small font, whole rows, read-only cells.
            QFont small = WindowFont();
            small.setPixelSize(9);
            grid->setFont(small);
            grid->verticalHeader()->setDefaultSectionSize(15);
            fixed = colors::clGradientInactiveCaption;
            grid->setSelectionBehavior(QAbstractItemView::SelectRows);
            model->setReadOnly(true);
            // The item's name takes the width the fixed columns leave.
            grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        } else if (name == "DBGrid11") {
            // Work records: the small font of the order lines beside it, so
            // that the date fits the room the three fixed columns leave.
            QFont small = WindowFont();
            small.setPixelSize(9);
            grid->setFont(small);
            grid->verticalHeader()->setDefaultSectionSize(15);
            grid->verticalHeader()->setFixedWidth(10);
        } else if (name == "DBGrid10") {
            // A double click books a quantity; editing starts from the keyboard.
            grid->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
        } else if (name == "DBGrid16") {
            SetColours(grid, colors::cl3DDkShadow, colors::clWindow);
            // Bold silver titles, on the grid's own dark colour so they can be read.
            fixed = colors::cl3DDkShadow;
            titleText = colors::clSilver;
            boldTitles = true;
        }
        grid->horizontalHeader()->setStyleSheet(HeaderStyle(fixed, titleText, boldTitles, false));
        grid->verticalHeader()->setStyleSheet(HeaderStyle(fixed, colors::clWindowText, false, false));
        // Titles keep the window font whatever the grid's own font.
        QFont titleFont = WindowFont();
        titleFont.setBold(boldTitles);
        grid->horizontalHeader()->setFont(titleFont);
        // The metrics are taken after the special cases have set the grid's font, so the 9 pixel
        // grids get narrower measured columns. Titles are measured in their own font, bold
        // included.
        const QFontMetrics cell(grid->font());
        const QFontMetrics title(titleFont);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const int w = columns[c].width > 0 ? columns[c].width
                                               : DefaultColumnWidth(table, columns[c], cell, title);
            grid->setColumnWidth(c, w);
        }

        // The model control is found by the grid's name. If no control has that name the grid is
        // left unbound, though its table model still works.
        ui::Control* control = nullptr;
        for (const NamedControl& nc : AllControls(core.form))
            if (name == nc.name) control = nc.control;
        if (control) binder_->BindControl(grid, *control);

        // Cell and title clicks go through Run, so an error is reported and the widgets are
        // brought up to date after the handler.
        if (name == "DBGrid1")
            connect(grid, &QTableView::clicked, this, [this] { Run([this] { core_->DBGrid1CellClick(); }); });
        if (name == "DBGrid2") {
            connect(grid, &QTableView::clicked, this, [this] { Run([this] { core_->DBGrid2CellClick(); }); });
            connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this] { Run([this] { core_->DBGrid2TitleClick(); }); });
        }
        if (name == "DBGrid3")
            connect(grid, &QTableView::clicked, this, [this] { Run([this] { core_->DBGrid3CellClick(); }); });
        if (name == "DBGrid10")
            connect(grid, &QTableView::doubleClicked, this,
                    [this] { Run([this] { core_->DBGrid10DblClick(); }); });
        if (name == "DBGrid15") {
            connect(grid, &QTableView::clicked, this, [this] { Run([this] { core_->DBGrid15CellClick(); }); });
            // The operations grid gives room to the norms grid beneath it.
            binder_->AddPull([this, grid] {
                const int h = core_->form.DBGrid15Height;
                if (grid->height() != h) grid->resize(grid->width(), h);
            });
        }
        if (name == "DBGrid16")
            connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this] { Run([this] { core_->DBGrid16TitleClick(); }); });
    }
}

// Takes a snapshot for Recompute before FormPaint moves any cursor. Rows are remembered by content
// and not by number, because a changed filter renumbers them. Hidden grids, closed tables and
// tables without a current row are passed over.
std::vector<TForm1::KeptCursor> TForm1::KeepCursors() const {
    std::vector<KeptCursor> kept;
    for (const auto& [name, model] : gridModels_) {
        const QWidget* grid = Widget(name);
        store::Table& t = model->table();
        if (!grid || grid->isHidden() || !t.Active() || t.RecNo() < 0) continue;
        // A table shown by two grids has one cursor, so it is kept only once.
        bool seen = false;
        for (const KeptCursor& k : kept) seen = seen || k.table == &t;
        if (seen) continue;
        KeptCursor k{&t, t.Filter(), t.Filtered(), RowValues(t, t.RecNo()), 0};
        // Counts equal rows above the current one, to tell duplicates apart. In rows A, B, A, A
        // with the cursor on row 2, one A precedes it and occurrence is 1.
        for (int r = 0; r < t.RecNo(); ++r)
            if (RowValues(t, r) == k.values) ++k.occurrence;
        kept.push_back(std::move(k));
    }
    // Masters first: a detail shows the rows of its master's current row.
    auto depth = [](const store::Table* t) {
        // A table without a master has depth 0, its detail 1, and a detail of that detail 2.
        int d = 0;
        for (const store::Table* m = t->Master(); m; m = m->Master()) ++d;
        return d;
    };
    // Restoring a detail before its master would search the rows of the wrong master row. The
    // stable sort leaves tables of equal depth in map order.
    std::stable_sort(kept.begin(), kept.end(), [&](const KeptCursor& a, const KeptCursor& b) {
        return depth(a.table) < depth(b.table);
    });
    return kept;
}

// Includes fields the grid does not show, so rows that only look alike in the grid still differ.
// The row must be a valid index under the table's present filter.
std::vector<std::string> TForm1::RowValues(store::Table& t, int row) {
    std::vector<std::string> values;
    for (int f = 0; f < static_cast<int>(t.Fields().size()); ++f) values.push_back(t.TextAt(row, f));
    return values;
}

// Recompute also calls this while handling an exception from FormPaint, so nothing may escape. The
// try block sits inside the loop, so a failure with one table does not stop the rest from being
// restored.
void TForm1::RestoreCursors(const std::vector<KeptCursor>& kept) noexcept {
    for (const KeptCursor& k : kept) {
        store::Table& t = *k.table;
        try {
            if (!t.Active()) continue;
            const bool sameFilter = t.Filtered() == k.filtered && t.Filter() == k.filter;
            // Neither the filter nor the row's content changed, so the cursor is left alone.
            if (sameFilter && t.RecNo() >= 0 && RowValues(t, t.RecNo()) == k.values) continue;
            if (!sameFilter) {
                // The filter is switched off before its text is put back, so the old text is not
                // applied to the rows on the way.
                if (!k.filtered) {
                    t.SetFiltered(false);
                    t.SetFilter(k.filter);
                } else if (t.Filtered()) {
                    t.SetFilter(k.filter);
                } else {
                    // Here the text goes in first, so that switching on applies the kept filter
                    // and not the one the repaint left.
                    t.SetFilter(k.filter);
                    t.SetFiltered(true);
                }
            }
            // Read after the filter is restored, since that can move the cursor.
            const int cur = t.RecNo();
            int seen = 0;
            for (int r = 0; r < t.RecordCount(); ++r) {
                if (RowValues(t, r) != k.values) continue;
                // With occurrence 1 in rows A, B, A, A, row 0 is skipped and row 2 is taken. If
                // too few equal rows remain, the loop ends without a move.
                if (seen++ < k.occurrence) continue;
                if (r != cur) t.MoveTo(r);
                break;
            }
        } catch (...) {
            // A row that cannot be found again leaves the cursor where it is.
        }
    }
}

} // namespace app
