#include "app/tform1.h"
#include "app/nesting_menu.h"
#include "app/patterns_menu.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "app/binder.h"
#include "app/colors.h"
#include "app/controlnames.h"
#include "app/guard.h"
#include "app/qtprompter.h"
#include "app/tablemodel.h"
#include "app/takeoff_wiring.h"
#include "app/widgets.h"

namespace app {

namespace {

// Font sizes in points as the window's 96 dots per inch turn them into pixels.
int PointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

QFont FontOfSize(int points, bool bold = false, bool italic = false) {
    QFont f = WindowFont();
    f.setPixelSize(PointsToPixels(points));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void SetColours(QWidget* w, const QColor& base, const QColor& text) {
    QPalette p = w->palette();
    if (base.isValid()) {
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::Window, base);
        p.setColor(QPalette::Button, base);
    }
    if (text.isValid()) {
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::ButtonText, text);
    }
    w->setPalette(p);
}

// Grid cells separated by vertical lines only.
class VerticalLinesDelegate : public QStyledItemDelegate {
public:
    VerticalLinesDelegate(const QColor& line, QObject* parent)
        : QStyledItemDelegate(parent), line_(line) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        p->save();
        p->setPen(line_);
        p->drawLine(option.rect.topRight(), option.rect.bottomRight());
        p->restore();
    }

private:
    QColor line_;
};

QString HeaderStyle(const QColor& back, const QColor& text, bool bold, bool italic) {
    return QString("QHeaderView::section { background-color: %1; color: %2; padding: 0 2px;"
                   " border: none; border-right: 1px solid %3; border-bottom: 1px solid %3;"
                   " font-weight: %4; font-style: %5; }")
        .arg(back.name(), text.name(), back.darker(140).name(), bold ? "bold" : "normal",
             italic ? "italic" : "normal");
}

struct GridSpec {
    const char* name;
    int table;
    int x, y, w, h;
    std::vector<GridColumn> columns; // empty: every field of the table
};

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
    int chars = 10;
    const int f = t.FieldIndex(c.field);
    if (f >= 0) {
        const store::FieldDef& d = t.Fields()[f];
        if (d.type == store::FieldType::String) chars = std::min(d.width, 30);
    }
    const int byData = chars * cell.horizontalAdvance('0') + 6;
    const int byTitle =
        title.horizontalAdvance(QString::fromStdString(c.title.empty() ? c.field : c.title)) + 10;
    return std::max(byData, byTitle);
}

} // namespace

QFont WindowFont() {
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* f : {"Tahoma", "Liberation Sans", "DejaVu Sans"})
            if (families.contains(f, Qt::CaseInsensitive)) return QString(f);
        return QString("Sans Serif");
    }();
    QFont font(family);
    font.setPixelSize(11);
    return font;
}

template <class W>
W* TForm1::Place(W* w, const char* name, int x, int y, int width, int height) {
    w->setObjectName(name);
    w->setGeometry(x, y, width, height);
    return w;
}

TForm1::TForm1(ui::Prompter& prompt, StartOptions options, QWidget* parent)
    : QMainWindow(parent), core_(std::make_unique<Form1>(prompt)), prompt_(prompt) {
    core_->SetDataDir(options.dataDir);
    core_->pictureDirs = options.pictureDirs;
    if (auto* qt = dynamic_cast<QtPrompter*>(&prompt)) {
        qt->SetParent(this);
        qt->afterDialog = [this] { DialogClosed(); };
    }

    setObjectName("Form1");
    setWindowTitle("Ozmira");
    // A system menu and a minimise button, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    setFixedSize(kOuterWidth, kOuterHeight);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    surface_ = new QWidget;
    surface_->setObjectName("FormSurface");
    surface_->setAutoFillBackground(true);
    scroll_->setWidget(surface_);
    scroll_->setBackgroundRole(QPalette::Window);
    setCentralWidget(scroll_);

    binder_ = new Binder([this](const std::function<void()>& h) { return Run(h); }, this);
    BuildLayout();
    BuildMenu();
    core_->onBuildControls = [this] { BuildControls(); };
    Run([this] { core_->FormCreate(); });
    // The grids show what the tables hold after loading.
    for (auto& [name, model] : gridModels_) model->refresh();
    binder_->Pull();
}

TForm1::~TForm1() {
    binder_->Stop();
    // The grid models unsubscribe from the tables, which Form1 owns: they go
    // first, with every widget that shows them.
    delete takeCentralWidget();
    for (auto& [name, model] : gridModels_) delete model;
    gridModels_.clear();
    core_->onBuildControls = nullptr;
    if (auto* qt = dynamic_cast<QtPrompter*>(&prompt_)) qt->afterDialog = nullptr;
}

QWidget* TForm1::Widget(const std::string& name) const {
    if (name == "MainMenu1") return menuBar();
    return surface_->findChild<QWidget*>(QString::fromStdString(name));
}

TableModel* TForm1::GridModel(const std::string& grid) const {
    auto it = gridModels_.find(grid);
    return it == gridModels_.end() ? nullptr : it->second;
}

QPixmap TForm1::Picture(const std::string& file, bool glyph) const {
    const std::string path = core_->PicturePath(file);
    if (path.empty()) return {}; // built without its picture
    QPixmap pix(QString::fromStdString(path));
    if (glyph && !pix.isNull()) {
        // The colour of the bottom-left pixel of a glyph is transparent.
        const QImage img = pix.toImage();
        pix.setMask(pix.createMaskFromColor(img.pixelColor(0, img.height() - 1)));
    }
    return pix;
}

// ---- controls laid out in the form -------------------------------------------------------

void TForm1::BuildLayout() {
    ui::FormControls& f = core_->form;
    Form1& core = *core_;

    auto* tree = Place(new QTreeWidget(surface_), "TreeView1", 490, 0, 140, 662);
    tree->setHeaderHidden(true);
    tree->setLayoutDirection(Qt::RightToLeft);
    tree->setIndentation(14);
    SetColours(tree, colors::clScrollBar, colors::clNavy);
    std::vector<QTreeWidgetItem*> items;
    for (const store::TreeNode& n : store::ProductTree()) {
        QTreeWidgetItem* item =
            n.parent < 0 ? new QTreeWidgetItem(tree)
                         : new QTreeWidgetItem(items.at(static_cast<size_t>(n.parent)));
        item->setText(0, QString::fromUtf8(n.caption));
        item->setData(0, Qt::UserRole, n.index);
        items.push_back(item);
    }
    tree->expandAll();
    // A selection made by the user: the view also makes its first node current
    // (without selecting it) when it gains the keyboard focus, which chooses
    // no product.
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(tree, &QTreeWidget::itemSelectionChanged, this, [this, tree, &core] {
        const QList<QTreeWidgetItem*> selected = tree->selectedItems();
        if (selected.isEmpty() || binder_->Pulling()) return;
        const int index = selected.front()->data(0, Qt::UserRole).toInt();
        Run([&core, index] { core.unit.TreeView1Change(index); });
    });
    binder_->BindControl(tree, f.TreeView1);

    paintBox_ = Place(new PaintBox(core.canvas.Image(), surface_), "PaintBox1", 636, 35,
                      calc::Canvas::kWidth, calc::Canvas::kHeight);
    binder_->BindControl(paintBox_, f.PaintBox1);

    // The two summaries, the labour summary above the materials summary; the
    // data grids lie above both.
    auto* sg1 = Place(new QTableWidget(surface_), "StringGrid1", 633, 352, 512, 309);
    auto* sg2 = Place(new QTableWidget(surface_), "StringGrid2", 633, 353, 512, 309);
    const int widths1[] = {46, 138, 64, 74, 135};
    const int widths2[] = {36, 114, 176, 38, 54, 65};
    for (QTableWidget* g : {sg1, sg2}) {
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        g->horizontalHeader()->setHighlightSections(false);
        g->horizontalHeader()->setMinimumSectionSize(10);
    }
    sg1->setColumnCount(5);
    for (int c = 0; c < 5; ++c) sg1->setColumnWidth(c, widths1[c]);
    sg1->setShowGrid(false);
    sg1->setItemDelegate(new VerticalLinesDelegate(QColor(192, 192, 192), sg1));
    sg1->verticalHeader()->setDefaultSectionSize(24);
    sg1->horizontalHeader()->setStyleSheet(
        HeaderStyle(colors::clBtnFace, colors::clWindowText, false, false));
    sg2->setColumnCount(6);
    for (int c = 0; c < 6; ++c) sg2->setColumnWidth(c, widths2[c]);
    // Norm hours and totals carry many decimals: they are shown rounded to
    // their columns rather than as "0,…".
    for (int c : {3, 4, 5}) sg2->setItemDelegateForColumn(c, new NumberFitDelegate(sg2));
    sg2->verticalHeader()->setDefaultSectionSize(21);
    sg2->horizontalHeader()->setFixedHeight(21);
    sg2->setFont(FontOfSize(8, false, true));
    SetColours(sg2, colors::clWindowFrame, colors::clWindow);
    sg2->setStyleSheet(QString("QTableWidget { gridline-color: %1; }")
                           .arg(colors::clInactiveCaptionText.name()));
    sg2->horizontalHeader()->setStyleSheet(
        HeaderStyle(colors::clInactiveCaptionText, colors::clWindow, false, true));
    binder_->BindStringGrid(sg1, f.StringGrid1);
    binder_->BindStringGrid(sg2, f.StringGrid2);
    connect(sg1, &QTableWidget::cellClicked, this, [this] { Run([this] { core_->StringGrid1Click(); }); });
    connect(sg1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { Run([this] { core_->StringGrid1Click(); }); });
    connect(sg2, &QTableWidget::cellClicked, this, [this] { Run([this] { core_->StringGrid2Click(); }); });
    connect(sg2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { Run([this] { core_->StringGrid2Click(); }); });

    BuildGrids();

    // The form buttons that save the catalogue tables, and two that never show.
    struct FormButton {
        const char* name;
        ui::Button* model;
        int x, y, w, h;
    };
    const FormButton buttons[] = {
        {"material", &f.material, 173, 259, 75, 25}, {"profil", &f.profil, 92, 500, 75, 25},
        {"sostav", &f.sostav, 367, 529, 75, 25},     {"Detal", &f.Detal, 321, 320, 51, 25},
        {"Button6", &f.Button6, 561, 560, 75, 25},   {"Button1", &f.Button1, 392, 536, 75, 25},
    };
    for (const FormButton& b : buttons) {
        auto* w = Place(new QPushButton(QString::fromStdString(b.model->caption), surface_),
                        b.name, b.x, b.y, b.w, b.h);
        binder_->BindButton(w, *b.model);
    }

    // The window's colour.
    binder_->AddPull([this] {
        const QColor c = colors::WindowColor(core_->form.Color);
        if (surface_->palette().color(QPalette::Window) != c) {
            QPalette p = surface_->palette();
            p.setColor(QPalette::Window, c);
            surface_->setPalette(p);
            QPalette sp = scroll_->palette();
            sp.setColor(QPalette::Window, c);
            scroll_->setPalette(sp);
        }
    });
}

void TForm1::BuildGrids() {
    Form1& core = *core_;
    for (const GridSpec& gs : GridSpecs()) {
        store::Table& table = core.db.ByNumber(gs.table);
        std::vector<GridColumn> columns = gs.columns;
        if (columns.empty())
            for (const store::FieldDef& d : table.Fields()) columns.push_back({d.name, "", 0, false});
        auto* model = new TableModel(table, columns,
                                     [this](const std::function<void()>& h) { return Run(h); },
                                     prompt_, this);
        const std::string name = gs.name;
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
        const QFontMetrics cell(grid->font());
        const QFontMetrics title(titleFont);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const int w = columns[c].width > 0 ? columns[c].width
                                               : DefaultColumnWidth(table, columns[c], cell, title);
            grid->setColumnWidth(c, w);
        }

        ui::Control* control = nullptr;
        for (const NamedControl& nc : AllControls(core.form))
            if (name == nc.name) control = nc.control;
        if (control) binder_->BindControl(grid, *control);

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

// ---- the three panels, built at start-up ---------------------------------------------------

void TForm1::BuildControls() {
    BuildToolbar();
    BuildOptions();
    BuildParams();
    UpdateSurface();
}

void TForm1::BuildToolbar() {
    ui::FormControls& f = core_->form;
    std::vector<PicturePanel::Separator> lines;
    for (int x : {275, 410, 470, 615, 680, 995, 1060}) lines.push_back({x, 4, 18});
    auto* panel = Place(new PicturePanel(colors::clInactiveCaption, Picture("fon6.bmp", false),
                                         lines, surface_),
                        "PanelToolbar", 2, 2, 487, 26);
    toolbar_ = panel;
    binder_->BindControl(panel, f.PanelToolbar);
    binder_->AddPull([this, panel] {
        // While the tree is shown (the order view) the toolbar ends before it
        // rather than covering its first nodes; beyond the client area it
        // would only push the form into scrolling, and what lies past the
        // window's edge holds no control.
        int width = core_->form.PanelToolbarWidth;
        if (core_->form.TreeView1.visible) width = std::min(width, 487);
        width = std::min(width, std::max(487, scroll_->viewport()->width() - 2));
        if (panel->width() != width) panel->resize(width, panel->height());
    });

    auto label = [&](const char* name, ui::Label& model, int x, int points) {
        auto* l = Place(new QLabel(panel), name, x, points >= 10 ? 5 : 6, 10, 16);
        l->setFont(FontOfSize(points));
        SetColours(l, QColor(), colors::cl3DDkShadow);
        binder_->BindLabel(l, model, true);
        return l;
    };
    label("LblOrder", f.LblOrder, 5, 10);
    label("LblTotal", f.LblTotal, 285, 9);

    auto button = [&](const char* name, ui::Button& model, int x, const char* picture,
                      std::function<bool()> covered = {}) {
        auto* b = Place(new QToolButton(panel), name, x, 3, 25, 20);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        if (picture) {
            const QPixmap glyph = Picture(picture, true);
            if (!glyph.isNull()) {
                b->setIcon(QIcon(glyph));
                b->setIconSize(glyph.size().boundedTo(QSize(21, 16)));
            }
        }
        binder_->BindButton(b, model, std::move(covered));
        return b;
    };
    // Three buttons share each of the places 415 and 440: of a group, a disabled
    // button is kept out of sight while another of its place is visible and
    // enabled, so that the one that reacts is the one seen.
    auto coveredIn = [](std::vector<ui::Button*> group, ui::Button* self) {
        return [group, self] {
            if (self->enabled) return false;
            for (ui::Button* other : group)
                if (other != self && other->visible && other->enabled) return true;
            return false;
        };
    };
    const std::vector<ui::Button*> adds = {&f.BtnAdd, &f.BtnAddOp, &f.BtnAddProduct};
    const std::vector<ui::Button*> dels = {&f.BtnDelOp, &f.BtnDel, &f.BtnDelProduct};
    button("BtnAdd", f.BtnAdd, 415, "fon14.bmp", coveredIn(adds, &f.BtnAdd));
    button("BtnAddOp", f.BtnAddOp, 415, "fon14.bmp", coveredIn(adds, &f.BtnAddOp));
    button("BtnAddProduct", f.BtnAddProduct, 415, "fon14.bmp", coveredIn(adds, &f.BtnAddProduct));
    button("BtnDelOp", f.BtnDelOp, 440, "fon15.bmp", coveredIn(dels, &f.BtnDelOp));
    button("BtnDel", f.BtnDel, 440, "fon15.bmp", coveredIn(dels, &f.BtnDel));
    button("BtnDelProduct", f.BtnDelProduct, 440, "fon15.bmp", coveredIn(dels, &f.BtnDelProduct));

    auto* date = Place(new QDateEdit(panel), "DatePicker", 500, 3, 100, 20);
    date->setCalendarPopup(true);
    date->setDisplayFormat("dd.MM.yyyy");
    SetColours(date, colors::DatePickerGreen, QColor());
    binder_->BindDate(date, f.DatePicker1);

    button("BtnAddWork", f.BtnAddWork, 620, "fon14.bmp");
    button("BtnDelWork", f.BtnDelWork, 650, "fon12.bmp");
    for (auto [name, model, x] : {std::tuple{"BtnPayroll", &f.BtnPayroll, 685},
                                  std::tuple{"BtnWorkOrder", &f.BtnWorkOrder, 715}}) {
        QToolButton* b = button(name, *model, x, nullptr);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedWidth(28);
        SetColours(b, QColor(), colors::cl3DDkShadow);
    }

    auto* family = Place(new ClickableEdit(panel), "EdtFamily", 750, 5, 150, 15);
    family->setFrame(false);
    SetColours(family, colors::clSilver, colors::clMaroon);
    family->setTextMargins(2, 0, 0, 0);
    binder_->BindEdit(family, f.EdtFamily);

    button("BtnAddWorker", f.BtnAddWorker, 1000, "fon14.bmp");
    button("BtnDelWorker", f.BtnDelWorker, 1030, "fon15.bmp");
    button("BtnList", f.BtnList, 1070, "Spisok1.bmp");
}

void TForm1::BuildOptions() {
    ui::FormControls& f = core_->form;
    auto* panel = Place(new PicturePanel(colors::clInactiveCaption, Picture("fon5.bmp", false),
                                         {{103, 4, 20}, {190, 4, 20}}, surface_),
                        "PanelOptions", 633, 2, 518, 30);
    binder_->BindControl(panel, f.PanelOptions);

    auto check = [&](const char* name, ui::CheckBox& model, int x, int y) {
        auto* c = Place(new QCheckBox(panel), name, x, y, 17, 17);
        binder_->BindCheck(c, model);
        return c;
    };
    auto label = [&](const char* name, ui::Label& model, int x, int w) {
        auto* l = Place(new QLabel(panel), name, x, 3, w, 25);
        l->setFont(FontOfSize(12));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        SetColours(l, QColor(), colors::cl3DDkShadow);
        binder_->BindLabel(l, model, false);
        return l;
    };
    check("ChkStandard", f.ChkStandard, 10, 7);
    label("LblStandard", f.LblStandard, 30, 70);
    label("LblArea", f.LblArea, 110, 80);
    label("LblNorma", f.LblNorma, 200, 125);
    check("ChkKeepThickness", f.ChkKeepThickness, 330, 7);

    auto combo = [&](const char* name, ui::ComboBox& model, int x, int w) {
        auto* c = Place(new PopupCombo(panel), name, x, 4, w, 22);
        binder_->BindCombo(c, model);
        connect(c, &PopupCombo::popupClosed, this, [this] { UserRepaint(); });
        return c;
    };
    combo("CmbThickness", f.CmbThickness, 350, 50);
    combo("CmbAngle", f.CmbAngle, 420, 40);
    auto* knt = Place(new ClickableEdit(panel), "EdtKnt", 470, 7, 45, 16);
    binder_->BindEdit(knt, f.EdtKnt);
}

void TForm1::BuildParams() {
    ui::FormControls& f = core_->form;
    auto* panel = Place(new PicturePanel(colors::clInactiveCaption, Picture("fon5.bmp", false),
                                         {{310, 5, 50}}, surface_),
                        "PanelParams", 633, 290, 518, 60);
    binder_->BindControl(panel, f.PanelParams);

    const QFont labelFont = FontOfSize(10);
    // Captions of the size slotList stand right-aligned just left of their edits.
    struct Slot {
        const char* edit;
        ui::Edit* model;
        const char* label;
        ui::Label* caption;
        int x, y;
    };
    const Slot slotList[] = {
        {"EdtD", &f.EdtD, "LblD", &f.LblD, 39, 6},       {"EdtD2", &f.EdtD2, "LblD2", &f.LblD2, 39, 30},
        {"EdtL", &f.EdtL, "LblL", &f.LblL, 105, 6},      {"Edt5", &f.Edt5, "Lbl5", &f.Lbl5, 105, 35},
        {"EdtNn", &f.EdtNn, "LblNn", &f.LblNn, 175, 6},  {"EdtNv", &f.EdtNv, "LblNv", &f.LblNv, 175, 35},
        {"EdtSmY", &f.EdtSmY, "LblSmY", &f.LblSmY, 250, 35},
    };
    for (const Slot& s : slotList) {
        auto* l = Place(new QLabel(panel), s.label, s.x - 36, s.y, 34, 20);
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetColours(l, QColor(), colors::PanelLabelGrey);
        binder_->BindLabel(l, *s.caption, false);
    }
    struct Fixed {
        const char* name;
        ui::Label* model;
        int x, y, points;
        QColor colour;
    };
    const Fixed labels[] = {
        {"LblFlange", &f.LblFlange, 250, 5, 11, colors::cl3DDkShadow},
        {"LblLabour", &f.LblLabour, 250, 35, 11, colors::clInactiveCaptionText},
        {"LblProfit", &f.LblProfit, 320, 6, 10, colors::PanelLabelGrey},
        {"LblFot", &f.LblFot, 320, 35, 10, colors::PanelLabelGrey},
        {"LblOpz", &f.LblOpz, 435, 6, 10, colors::PanelLabelGrey},
        {"LblNds", &f.LblNds, 435, 35, 10, colors::PanelLabelGrey},
    };
    for (const Fixed& fx : labels) {
        auto* l = Place(new QLabel(panel), fx.name, fx.x, fx.y, 10, 18);
        l->setFont(FontOfSize(fx.points));
        SetColours(l, QColor(), fx.colour);
        binder_->BindLabel(l, *fx.model, true);
    }
    for (auto [name, model, y] : {std::tuple{"ChkFlanges", &f.ChkFlanges, 5},
                                  std::tuple{"ChkWork", &f.ChkWork, 35}}) {
        auto* c = Place(new QCheckBox(panel), name, 230, y, 17, 17);
        binder_->BindCheck(c, *model);
    }
    for (const Slot& s : slotList) {
        auto* e = Place(new ClickableEdit(panel), s.edit, s.x, s.y, 45, 20);
        binder_->BindEdit(e, *s.model);
    }
    struct Percent {
        const char* name;
        ui::Edit* model;
        int x, y;
    };
    for (const Percent& p : {Percent{"EdtProfit", &f.EdtProfit, 385, 3},
                             Percent{"EdtFot", &f.EdtFot, 385, 35},
                             Percent{"EdtOpz", &f.EdtOpz, 465, 3},
                             Percent{"EdtNds", &f.EdtNds, 465, 35}}) {
        auto* e = Place(new ClickableEdit(panel), p.name, p.x, p.y, 45, 20);
        binder_->BindEdit(e, *p.model);
    }
}

// ---- the main menu -------------------------------------------------------------------------

void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    Form1& core = *core_;
    auto submenu = [this](auto* parent, const char* name, const char* caption) {
        QMenu* m = parent->addMenu(QString::fromUtf8(caption));
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        connect(m, &QMenu::aboutToHide, this, [this] { UserRepaint(); });
        menus_.push_back(m);
        return m;
    };
    auto item = [this, &core](QMenu* menu, const char* name, const char* caption,
                              void (Form1::*handler)()) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        if (handler)
            connect(a, &QAction::triggered, this, [this, &core, handler] { Run([&core, handler] { (core.*handler)(); }); });
        return a;
    };
    // A "-" caption is a separator line; giving the action that text would
    // make some styles draw it as a section title instead.
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(name);
    };

    QMenu* file = submenu(bar, "N1", "Файл");
    QMenu* open = submenu(file, "N3", "Открыть заказ   ");
    item(open, "N8", "Новый", &Form1::N8Click);
    item(open, "Cl", "Существующий", &Form1::ClClick);
    item(open, "N10", "Все заказы", &Form1::N10Click);
    item(open, "N31", "Скрыть", &Form1::N31Click);
    AddTakeoffCommands(*this, open);

    QMenu* edit = submenu(bar, "N2", "Правка");
    item(edit, "N5", "Добаить", &Form1::N5Click);
    item(edit, "N6", "Удалить", &Form1::N6Click);

    QMenu* view = submenu(bar, "N7", "Вид");
    QMenu* material = submenu(view, "N9", "материал");
    item(material, "N11", "добавить", &Form1::N11Click);
    item(material, "N13", "сохранить", &Form1::N13Click);
    item(material, "N12", "скрыть", &Form1::N12Click);
    separator(view, "N25");
    separator(view, "N24");
    QMenu* product = submenu(view, "N14", "изделие");
    item(product, "N15", "добавить", &Form1::N15Click);
    item(product, "N16", "сохранить", &Form1::N16Click);
    item(product, "N17", "скрыть", &Form1::N17Click);
    QMenu* workers = submenu(view, "N20", "Список Рабочих   ");
    item(workers, "N21", "Редактировать", &Form1::N21Click);
    item(workers, "N23", "Сохранить", &Form1::N23Click);
    item(workers, "N22", "Сохранить и закрыть", &Form1::N22Click);
    QMenu* staff = submenu(view, "N36", "Список ИТР");
    item(staff, "N37", "Редактировать", &Form1::N37Click);
    item(staff, "N38", "Сохранить", &Form1::N38Click);
    item(staff, "N39", "Сохранить и закрыть", &Form1::N39Click);
    staff->menuAction()->setEnabled(false);
    QMenu* payroll = submenu(view, "N4", "Зарплата");
    item(payroll, "N18", "Начислить", &Form1::N18Click);
    item(payroll, "N26", "Сохранить", &Form1::N26Click);
    item(payroll, "N19", "Сохранить и закрыть", &Form1::N19Click);
    item(payroll, "xl1", "Сохранить в  xl", &Form1::xl1Click);
    QMenu* labour = submenu(view, "N40", "Трудоемкость");
    item(labour, "N41", "Редактировать", &Form1::N41Click);
    item(labour, "N42", "Сохранить", &Form1::N42Click);
    item(labour, "N43", "Закрыть", &Form1::N43Click);
    QMenu* totals = submenu(view, "N44", "Итого материалов");
    item(totals, "N45", "показать", &Form1::N45Click);
    item(totals, "N46", "скрыть", &Form1::N46Click);

    QMenu* action = submenu(bar, "N32", "Действие");
    item(action, "N33", "Ком.предложение", &Form1::N33Click);
    item(action, "N34", "Счет", &Form1::N34Click);
    item(action, "N35", "Отпуск товара", &Form1::N35Click);
    AddPatternCommands(*this, action);
    AddNestingCommand(*this, action);

    QMenu* help = submenu(bar, "N27", "Справка");
    item(help, "N28", "?", nullptr);
    separator(help, "N30");
    item(help, "N29", "о программе", nullptr);
}

// ---- running handlers and repainting -------------------------------------------------------

bool TForm1::Run(const std::function<void()>& handler) {
    if (busy_ == 0) {
        // Whatever the user does next leaves a blank row appended by Down:
        // it is dropped before any handler could post or save it.
        for (auto& [name, model] : gridModels_) model->dropUntouchedRow();
    }
    // A handler run from a widget while no other runs is one user action: it
    // may show one error, and the repaints it brings show none after it.
    if (!inRecompute_ && busy_ == 0) actionShowedError_ = false;
    if (!inRecompute_) recomputeFailed_ = false;
    ++busy_;
    bool ok = true;
    if (inRecompute_ && actionShowedError_) {
        // The user has just been told what went wrong; the repaint that
        // follows the message box fails for the same reason and stays silent.
        try {
            if (handler) handler();
        } catch (...) {
            ok = false;
        }
    } else {
        ok = Guard(prompt_, handler);
        if (!ok) actionShowedError_ = true;
    }
    --busy_;
    binder_->Pull();
    UpdateSurface();
    paintBox_->update();
    if (busy_ == 0 && repaintPending_) {
        repaintPending_ = false;
        ScheduleRepaint(true);
    }
    return ok;
}

void TForm1::UserRepaint() {
    // A drop-down list or a menu closed by the user: a new action, whose
    // repaint may report its error again.
    if (busy_ == 0) actionShowedError_ = false;
    ScheduleRepaint(true);
}

void TForm1::ScheduleRepaint(bool userCaused) {
    if (!userCaused && recomputeFailed_) return;
    if (repaintQueued_) return;
    repaintQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        repaintQueued_ = false;
        Recompute();
    });
}

void TForm1::DialogClosed() {
    if (inRecompute_) return; // the recompute's own error box
    ScheduleRepaint(false);
}

void TForm1::Recompute() {
    if (busy_ > 0) {
        // A dialog of a running handler is open: recompute once it is done.
        repaintPending_ = true;
        return;
    }
    inRecompute_ = true;
    ++recomputes_;
    // The composition display and the labour summary look rows up in tables
    // that the editing grids show; the rows the user chose there stay chosen.
    const std::vector<KeptCursor> kept = KeepCursors();
    const bool ok = Run([this, &kept] {
        try {
            core_->FormPaint();
        } catch (...) {
            RestoreCursors(kept);
            throw;
        }
        RestoreCursors(kept);
    });
    inRecompute_ = false;
    recomputeFailed_ = !ok;
}

std::vector<TForm1::KeptCursor> TForm1::KeepCursors() const {
    std::vector<KeptCursor> kept;
    for (const auto& [name, model] : gridModels_) {
        const QWidget* grid = Widget(name);
        store::Table& t = model->table();
        if (!grid || grid->isHidden() || !t.Active() || t.RecNo() < 0) continue;
        bool seen = false;
        for (const KeptCursor& k : kept) seen = seen || k.table == &t;
        if (seen) continue;
        KeptCursor k{&t, t.Filter(), t.Filtered(), RowValues(t, t.RecNo()), 0};
        for (int r = 0; r < t.RecNo(); ++r)
            if (RowValues(t, r) == k.values) ++k.occurrence;
        kept.push_back(std::move(k));
    }
    // Masters first: a detail shows the rows of its master's current row.
    auto depth = [](const store::Table* t) {
        int d = 0;
        for (const store::Table* m = t->Master(); m; m = m->Master()) ++d;
        return d;
    };
    std::stable_sort(kept.begin(), kept.end(), [&](const KeptCursor& a, const KeptCursor& b) {
        return depth(a.table) < depth(b.table);
    });
    return kept;
}

std::vector<std::string> TForm1::RowValues(store::Table& t, int row) {
    std::vector<std::string> values;
    for (int f = 0; f < static_cast<int>(t.Fields().size()); ++f) values.push_back(t.TextAt(row, f));
    return values;
}

void TForm1::RestoreCursors(const std::vector<KeptCursor>& kept) noexcept {
    for (const KeptCursor& k : kept) {
        store::Table& t = *k.table;
        try {
            if (!t.Active()) continue;
            const bool sameFilter = t.Filtered() == k.filtered && t.Filter() == k.filter;
            if (sameFilter && t.RecNo() >= 0 && RowValues(t, t.RecNo()) == k.values) continue;
            if (!sameFilter) {
                if (!k.filtered) {
                    t.SetFiltered(false);
                    t.SetFilter(k.filter);
                } else if (t.Filtered()) {
                    t.SetFilter(k.filter);
                } else {
                    t.SetFilter(k.filter);
                    t.SetFiltered(true);
                }
            }
            const int cur = t.RecNo();
            int seen = 0;
            for (int r = 0; r < t.RecordCount(); ++r) {
                if (RowValues(t, r) != k.values) continue;
                if (seen++ < k.occurrence) continue;
                if (r != cur) t.MoveTo(r);
                break;
            }
        } catch (...) {
            // A row that cannot be found again leaves the cursor where it is.
        }
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        ScheduleRepaint(false);
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!watchingWindow_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        watchingWindow_ = true;
    }
    QTimer::singleShot(0, this, [this] { FitOuterSize(); });
    ScheduleRepaint(false);
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) ScheduleRepaint(false);
}

void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The window manager places the window in its frame after showing it.
    FitOuterSize();
}

void TForm1::FitOuterSize() {
    // The outer size includes the frame the window manager adds.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize inner(kOuterWidth - frame.width(), kOuterHeight - frame.height());
    if (size() != inner) setFixedSize(inner);
    UpdateSurface();
}

void TForm1::UpdateSurface() {
    // The client area is at least the visible part; scroll bars appear when a
    // visible control lies beyond it.
    QRect bounds(0, 0, 1, 1);
    for (QWidget* w : surface_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) bounds = bounds.united(w->geometry());
    const QSize view = scroll_->maximumViewportSize();
    QSize size(std::max(view.width(), bounds.right() + 1), std::max(view.height(), bounds.bottom() + 1));
    if (size.width() > view.width() || size.height() > view.height()) {
        // A scroll bar takes room from the other direction.
        const QSize inner = scroll_->viewport()->size();
        size = QSize(std::max(inner.width(), bounds.right() + 1),
                     std::max(inner.height(), bounds.bottom() + 1));
    }
    if (surface_->size() != size) surface_->resize(size);

    // Showing or hiding a control of the form, or changing its colour,
    // repaints the form, and so recomputes the sketch.
    std::vector<bool> state;
    for (QWidget* w : surface_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        state.push_back(w->isHidden());
    const QRgb colour = surface_->palette().color(QPalette::Window).rgb();
    state.push_back(colour & 1);
    for (int bit = 1; bit < 24; ++bit) state.push_back((colour >> bit) & 1);
    if (state != formState_) {
        const bool first = formState_.empty();
        formState_ = std::move(state);
        if (!first && !inRecompute_ && isVisible()) ScheduleRepaint(true);
    }
}

} // namespace app
