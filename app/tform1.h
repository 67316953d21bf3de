#pragma once
// Ozmira's one window: the laid-out controls, the three panels built at
// start-up, the main menu, and the binding of all of them to the models of
// Form1. Every handler a widget, menu item or repaint runs goes through one
// guard, and the models are mirrored into the widgets after it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPixmap>

#include "app/form1.h"

class QMenu;
class QScrollArea;

namespace app {

class Binder;
class PaintBox;
class TableModel;

struct StartOptions {
    std::string dataDir = ".";               // folder of the table files
    std::vector<std::string> pictureDirs;    // where pictures are looked up, in order
};

// The window font: Tahoma 8 points where installed, else a free sans of the
// same pixel height (11).
QFont WindowFont();

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kOuterWidth = 1161;
    static constexpr int kOuterHeight = 736;

    // Creates the window and runs FormCreate (tables loaded from the data folder).
    TForm1(ui::Prompter& prompt, StartOptions options, QWidget* parent = nullptr);
    ~TForm1() override;

    Form1& core() { return *core_; }
    Binder& binder() { return *binder_; }
    // The client area of the form, where every control is placed.
    QWidget* Surface() const { return surface_; }
    // The widget of a control, by the control's name (also "MainMenu1").
    QWidget* Widget(const std::string& name) const;
    // The grid model of a data grid ("DBGrid3").
    TableModel* GridModel(const std::string& grid) const;

    // Runs one handler through the guard, then mirrors the models into the
    // widgets. Returns false when the handler raised (its message was shown).
    bool Run(const std::function<void()>& handler);

    // Queues one recompute of the sketch (DrawProduct into the image, then the
    // sketch surface repainted); several requests before it runs make one.
    // `userCaused`: requested by a control the user just used (a drop-down or
    // menu that closed); other requests are dropped while the last recompute
    // failed, so that a failing routine does not raise its error over and over.
    void ScheduleRepaint(bool userCaused = false);
    // The user closed a drop-down list or a menu: the window repaints, and a
    // failing recompute reports its error again.
    void UserRepaint();
    // A dialog closed: the window repaints (unless the dialog came from the
    // recompute itself).
    void DialogClosed();
    // How many recomputes ran (for tests).
    int RecomputeCount() const { return recomputes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void BuildLayout();
    void BuildControls();
    void BuildToolbar();
    void BuildOptions();
    void BuildParams();
    void BuildMenu();
    void BuildGrids();
    void Recompute();
    // The current row of each table an editing grid shows, found again by
    // its values after a recompute moved the cursor or changed the filter.
    struct KeptCursor {
        store::Table* table;
        std::string filter;
        bool filtered;
        std::vector<std::string> values;
        int occurrence; // rows with the same values before it
    };
    std::vector<KeptCursor> KeepCursors() const;
    static void RestoreCursors(const std::vector<KeptCursor>& kept) noexcept;
    static std::vector<std::string> RowValues(store::Table& t, int row);
    void FitOuterSize();
    void UpdateSurface();
    QPixmap Picture(const std::string& file, bool glyph) const;
    template <class W> W* Place(W* w, const char* name, int x, int y, int width, int height);

    std::unique_ptr<Form1> core_;
    ui::Prompter& prompt_;
    QScrollArea* scroll_ = nullptr;
    QWidget* surface_ = nullptr;
    PaintBox* paintBox_ = nullptr;
    QWidget* toolbar_ = nullptr;
    Binder* binder_ = nullptr;
    std::map<std::string, TableModel*> gridModels_;
    std::vector<QMenu*> menus_;

    int busy_ = 0;               // handlers running (a dialog may be open inside one)
    bool repaintQueued_ = false;
    bool repaintPending_ = false; // requested while a handler ran
    bool inRecompute_ = false;
    bool recomputeFailed_ = false;
    bool actionShowedError_ = false; // the current user action has shown an error
    int recomputes_ = 0;
    bool watchingWindow_ = false;
    std::vector<bool> formState_; // visibility of the form's controls and its colour
};

} // namespace app
