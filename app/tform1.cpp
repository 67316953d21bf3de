#include "app/tform1.h"
#include "app/tform1_parts.h"

#include <algorithm>

#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include "app/binder.h"
#include "app/colors.h"
#include "app/guard.h"
#include "app/qtprompter.h"
#include "app/tablemodel.h"
#include "app/widgets.h"

namespace app {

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
