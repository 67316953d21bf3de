#pragma once
// The kinds of control the window needs beyond the plain Qt widgets: a panel
// with a stretched background picture and separator lines, the sketch
// surface, an edit that reports mouse clicks, a combo box that reports when
// its list closes, and the data grid.
#include <vector>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

namespace app {

class TableModel;

// A borderless panel: its colour, a background picture stretched over the
// whole panel, and sunken vertical separator lines.
class PicturePanel : public QWidget {
    Q_OBJECT
public:
    struct Separator {
        int x, top, height;
    };
    PicturePanel(const QColor& colour, const QPixmap& background, std::vector<Separator> lines,
                 QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_;
    QPixmap background_;
    std::vector<Separator> lines_;
};

// The sketch surface: shows the image the part routines draw into.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    PaintBox(const QImage& image, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const QImage& image_;
};

// An edit box whose mouse click is reported (the size slots prompt on a click).
class ClickableEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
signals:
    void mouseClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A combo box that reports when its drop-down list closes (the window repaints
// then, which recomputes the sketch).
class PopupCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void hidePopup() override;
signals:
    void popupClosed();
};

// A number written with a decimal comma, shortened to as few decimals as make
// it fit `width` pixels (rounded, trailing zeros dropped); any other text, or
// a number that fits, comes back as it is.
QString FitNumber(const QString& text, const QFontMetrics& metrics, int width);

// Cells of number columns that show their numbers rounded to the room they
// have, instead of cut off behind an ellipsis; the cell's text is unchanged.
class NumberFitDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The data grid: a table view over a TableModel that keeps the selection on
// the table's cursor and offers appending (Insert, or Down on the last row)
// and deleting (Ctrl+Delete) rows, also from its context menu.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    DBGrid(TableModel* model, QWidget* parent);
    TableModel* tableModel() const { return model_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followCursor(int row);
    TableModel* model_;
    bool following_ = false;
};

} // namespace app
