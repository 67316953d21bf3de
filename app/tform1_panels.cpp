// The main window's panels: the control models shown as widgets, the
// toolbar, the options and the parameter panel.
#include "app/tform1.h"
#include "app/tform1_parts.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

#include "app/binder.h"
#include "app/colors.h"
#include "app/widgets.h"

namespace app {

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

} // namespace app
