#pragma once
// What the pieces of the main window's construction share: font sizes, the
// colours of a widget, the grids' header style and cell lines, and placing a
// widget by name at its place on the form. Only the window's own files
// include this.
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QWidget>

#include "app/tform1.h"

namespace app {

// Font sizes in points as the window's 96 dots per inch turn them into pixels.
inline int PointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

inline QFont FontOfSize(int points, bool bold = false, bool italic = false) {
    QFont f = WindowFont();
    f.setPixelSize(PointsToPixels(points));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

inline void SetColours(QWidget* w, const QColor& base, const QColor& text) {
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

inline QString HeaderStyle(const QColor& back, const QColor& text, bool bold, bool italic) {
    return QString("QHeaderView::section { background-color: %1; color: %2; padding: 0 2px;"
                   " border: none; border-right: 1px solid %3; border-bottom: 1px solid %3;"
                   " font-weight: %4; font-style: %5; }")
        .arg(back.name(), text.name(), back.darker(140).name(), bold ? "bold" : "normal",
             italic ? "italic" : "normal");
}

template <class W>
inline W* TForm1::Place(W* w, const char* name, int x, int y, int width, int height) {
    w->setObjectName(name);
    w->setGeometry(x, y, width, height);
    return w;
}

} // namespace app
