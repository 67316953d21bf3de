#include "app/widgets.h"

#include <cmath>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "app/tablemodel.h"
#include "store/numtext.h"

namespace app {

PicturePanel::PicturePanel(const QColor& colour, const QPixmap& background,
                           std::vector<Separator> lines, QWidget* parent)
    : QWidget(parent), colour_(colour), background_(background), lines_(std::move(lines)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicturePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colour_);
    if (!background_.isNull()) p.drawPixmap(rect(), background_);
    for (const Separator& s : lines_) {
        // A sunken bevel: a shadow line with a highlight to its right.
        p.setPen(QColor(160, 160, 160));
        p.drawLine(s.x, s.top, s.x, s.top + s.height - 1);
        p.setPen(QColor(255, 255, 255));
        p.drawLine(s.x + 1, s.top, s.x + 1, s.top + s.height - 1);
    }
}

PaintBox::PaintBox(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent*) {
    // The sketches clear the surface up to its last column, which therefore
    // shows the window's colour like the rest of the form around it.
    QPainter p(this);
    p.fillRect(rect(), parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                      : palette().color(QPalette::Window));
    p.drawImage(QPoint(0, 0), image_, QRect(0, 0, image_.width() - 1, image_.height()));
}

void ClickableEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit mouseClicked();
}

void PopupCombo::hidePopup() {
    QComboBox::hidePopup();
    emit popupClosed();
}

QString FitNumber(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const int comma = text.indexOf(',');
    if (comma < 0 || text.contains('e', Qt::CaseInsensitive)) return text;
    const std::string written = text.toStdString();
    if (!store::IsFloatText(written)) return text;
    const double value = store::StrToFloat(written);
    for (int decimals = static_cast<int>(text.size()) - comma - 2; decimals >= 0; --decimals) {
        // Rounded to `decimals` places, halves away from zero; FloatToStr
        // drops the zeros at the end and shows -0 as 0.
        const double scale = std::pow(10.0, decimals);
        const QString shorter = QString::fromStdString(store::FloatToStr(std::round(value * scale) / scale));
        if (metrics.horizontalAdvance(shorter) <= width) return shorter;
    }
    return text;
}

void NumberFitDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The text margins of a cell, as the style leaves them on both sides.
    const int room = option->rect.width() - 8;
    if (room > 0) option->text = FitNumber(option->text, option->fontMetrics, room);
    option->textElideMode = Qt::ElideNone;
}

DBGrid::DBGrid(TableModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(model);
    connect(model, &TableModel::cursorMoved, this, &DBGrid::followCursor);
}

void DBGrid::followCursor(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && cur.row() == row) return;
    following_ = true;
    setCurrentIndex(model_->index(row, cur.isValid() ? cur.column() : 0));
    following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!following_ && current.isValid() && current.row() != model_->cursorRow())
        model_->moveCursor(current.row());
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void DBGrid::keyPressEvent(QKeyEvent* e) {
    const bool editing = state() == QAbstractItemView::EditingState;
    if (!editing && e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        model_->appendRow();
        return;
    }
    if (!editing && e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)) {
        model_->deleteRow(currentIndex().isValid() ? currentIndex().row() : model_->cursorRow());
        return;
    }
    if (!editing && e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier &&
        !model_->readOnly() &&
        (model_->rowCount() == 0 || currentIndex().row() == model_->rowCount() - 1)) {
        model_->appendProvisionalRow();
        return;
    }
    QTableView::keyPressEvent(e);
}

void DBGrid::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* add = menu.addAction("Добавить запись");
    QAction* del = menu.addAction("Удалить запись");
    const QModelIndex at = indexAt(viewport()->mapFromGlobal(e->globalPos()));
    del->setEnabled(at.isValid() || model_->cursorRow() >= 0);
    QAction* chosen = menu.exec(e->globalPos());
    if (chosen == add) model_->appendRow();
    else if (chosen == del) model_->deleteRow(at.isValid() ? at.row() : model_->cursorRow());
}

} // namespace app
