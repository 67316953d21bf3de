// The sketch canvas drawn into a QImage with QPainter. Shapes are drawn
// without anti-aliasing so that outlines are closed pixel chains that flood
// fill stops at, and so that the picture looks like the classic canvas.
#include "calc/surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <map>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <QString>

namespace calc {

namespace {

QColor toQ(Color c) { return QColor(c.r, c.g, c.b); }

Qt::PenStyle toQ(PenStyle s) {
    switch (s) {
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle toQ(BrushStyle s) {
    switch (s) {
    case BrushStyle::Clear: return Qt::NoBrush;
    case BrushStyle::BDiagonal: return Qt::BDiagPattern;
    case BrushStyle::FDiagonal: return Qt::FDiagPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagCross: return Qt::DiagCrossPattern;
    case BrushStyle::Solid: break;
    }
    return Qt::SolidPattern;
}

// The window font: Tahoma when the machine has it, else DejaVu Sans.
const QString& fontFamily() {
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        return families.contains(QStringLiteral("Tahoma")) ? QStringLiteral("Tahoma")
                                                            : QStringLiteral("DejaVu Sans");
    }();
    return family;
}

// A font height is the height of a line of text, ascent and descent
// together, as the sketches were laid out for; the em of the face is smaller
// by its leading. Taking the height for the em size gives glyphs some 20 %
// larger and wider than the layout's places.
QFont makeFont(int height) {
    static std::map<int, int> emOf; // line height -> pixel size, per run
    QFont f(fontFamily());
    f.setStyleStrategy(QFont::NoAntialias);
    // DejaVu Sans, where Tahoma is missing, runs some 15 % wider than it:
    // narrowed to Tahoma's width the texts fit the same places.
    if (f.family() != QStringLiteral("Tahoma")) f.setStretch(85);
    height = std::max(1, height);
    auto found = emOf.find(height);
    if (found == emOf.end()) {
        int em = height;
        for (; em > 1; --em) {
            f.setPixelSize(em);
            if (QFontMetrics(f).height() <= height) break;
        }
        found = emOf.emplace(height, em).first;
    }
    f.setPixelSize(found->second);
    return f;
}

// Normalises an angle to (0, 2π].
double sweepOf(double from, double to) {
    const double twoPi = 2 * std::numbers::pi;
    double s = std::fmod(to - from, twoPi);
    if (s <= 0) s += twoPi;
    return s;
}

} // namespace

Canvas::Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(toQ(colors::cl3DDkShadow));
}

void Canvas::SetFontSize(int points) {
    Font.height = static_cast<int>(std::lround(points * 96.0 / 72.0));
}

void Canvas::SetBrushColor(Color c) {
    Brush.color = c;
    if (Brush.style == BrushStyle::Clear) Brush.style = BrushStyle::Solid;
}

namespace {

// A painter on the image with the current pen and brush.
struct CanvasPainter : QPainter {
    CanvasPainter(QImage& img, const Canvas::PenState& pen, const Canvas::BrushState& brush,
                  const std::optional<QRect>& clip)
        : QPainter(&img) {
        if (clip) setClipRect(*clip);
        setRenderHint(QPainter::Antialiasing, false);
        setRenderHint(QPainter::TextAntialiasing, false);
        QPen p(toQ(pen.color));
        p.setWidth(std::max(1, pen.width));
        p.setStyle(toQ(pen.style));
        p.setCapStyle(pen.width > 1 ? Qt::RoundCap : Qt::FlatCap);
        p.setJoinStyle(pen.width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
        setPen(p);
        setBrush(QBrush(toQ(brush.color), toQ(brush.style)));
        setBackgroundMode(Qt::TransparentMode);
    }
};

} // namespace

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
    if (Brush.style == BrushStyle::Clear || x2 <= x1 || y2 <= y1) return;
    CanvasPainter p(image_, Pen, Brush, clip_);
    p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), p.brush());
}

void Canvas::FrameRect(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    CanvasPainter p(image_, Pen, Brush, clip_);
    const QBrush b(toQ(Brush.color));
    const int w = x2 - x1, h = y2 - y1;
    p.fillRect(QRect(x1, y1, w, 1), b);
    p.fillRect(QRect(x1, y2 - 1, w, 1), b);
    p.fillRect(QRect(x1, y1, 1, h), b);
    p.fillRect(QRect(x2 - 1, y1, 1, h), b);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    CanvasPainter p(image_, Pen, Brush, clip_);
    p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void Canvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) {
    CanvasPainter p(image_, Pen, Brush, clip_);
    p.drawRoundedRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), rx / 2.0, ry / 2.0,
                      Qt::AbsoluteSize);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    CanvasPainter p(image_, Pen, Brush, clip_);
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    // The ellipse inscribed in the box; angles are measured with y upwards so
    // that increasing angles run counter-clockwise on the screen.
    const double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
    const double a = (x2 - x1 - 1) / 2.0, b = (y2 - y1 - 1) / 2.0;
    if (a <= 0 || b <= 0) return;
    const auto param = [&](int px, int py) {
        const double theta = std::atan2(cy - py, px - cx);
        // The ellipse point (a cos t, b sin t) that lies on the ray at theta.
        return std::atan2(a * std::sin(theta), b * std::cos(theta));
    };
    const double t0 = param(x3, y3);
    const double sweep = sweepOf(t0, param(x4, y4));
    const int steps = std::max(8, static_cast<int>(sweep * std::max(a, b) / 2));
    QPolygonF pts;
    pts.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = t0 + sweep * i / steps;
        pts << QPointF(cx + a * std::cos(t), cy - b * std::sin(t));
    }
    CanvasPainter p(image_, Pen, Brush, clip_);
    p.drawPolyline(pts);
}

void Canvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void Canvas::LineTo(int x, int y) {
    {
        CanvasPainter p(image_, Pen, Brush, clip_);
        p.drawLine(penPos_, QPoint(x, y));
    }
    penPos_ = QPoint(x, y);
}

void Canvas::Polyline(const std::vector<QPoint>& pts) {
    if (pts.size() < 2) return;
    CanvasPainter p(image_, Pen, Brush, clip_);
    p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
}

void Canvas::Polygon(const std::vector<QPoint>& pts) {
    if (pts.size() < 2) return;
    CanvasPainter p(image_, Pen, Brush, clip_);
    p.drawPolygon(pts.data(), static_cast<int>(pts.size()), Qt::OddEvenFill);
}

void Canvas::FloodFill(int x, int y, Color color, FloodMode mode) {
    const int w = image_.width(), h = image_.height();
    if (x < 0 || y < 0 || x >= w || y >= h || Brush.style == BrushStyle::Clear) return;
    const QRgb target = qRgb(color.r, color.g, color.b);
    const auto pixel = [&](int px, int py) {
        return reinterpret_cast<const QRgb*>(image_.constScanLine(py))[px] | 0xFF000000u;
    };
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    const auto fillable = [&](int px, int py) {
        if (mask[static_cast<size_t>(py) * w + px]) return false;
        const bool same = pixel(px, py) == target;
        return mode == FloodMode::Surface ? same : !same;
    };
    if (!fillable(x, y)) return;

    // Scanline fill: each popped seed is widened to its whole run on its row,
    // and the rows above and below are scanned for new runs.
    int minX = x, maxX = x, minY = y, maxY = y;
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty()) {
        const QPoint s = stack.back();
        stack.pop_back();
        if (!fillable(s.x(), s.y())) continue;
        int l = s.x(), r = s.x();
        while (l > 0 && fillable(l - 1, s.y())) --l;
        while (r < w - 1 && fillable(r + 1, s.y())) ++r;
        std::fill(mask.begin() + static_cast<size_t>(s.y()) * w + l,
                  mask.begin() + static_cast<size_t>(s.y()) * w + r + 1, 1);
        minX = std::min(minX, l);
        maxX = std::max(maxX, r);
        minY = std::min(minY, s.y());
        maxY = std::max(maxY, s.y());
        for (int ny : {s.y() - 1, s.y() + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int px = l; px <= r; ++px) {
                const bool f = fillable(px, ny);
                if (f && !inRun) stack.emplace_back(px, ny);
                inRun = f;
            }
        }
    }

    // The brush painted over the bounding box of the area, copied where the
    // mask is set and the brush left a mark (hatches leave gaps).
    const QRect box(minX, minY, maxX - minX + 1, maxY - minY + 1);
    QImage brushImg(w, h, QImage::Format_ARGB32);
    brushImg.fill(Qt::transparent);
    {
        QPainter p(&brushImg);
        p.fillRect(box, QBrush(toQ(Brush.color), toQ(Brush.style)));
    }
    for (int py = box.top(); py <= box.bottom(); ++py) {
        auto* dst = reinterpret_cast<QRgb*>(image_.scanLine(py));
        const auto* src = reinterpret_cast<const QRgb*>(brushImg.constScanLine(py));
        for (int px = box.left(); px <= box.right(); ++px) {
            if (mask[static_cast<size_t>(py) * w + px] && qAlpha(src[px]) > 0)
                dst[px] = src[px] | 0xFF000000u;
        }
    }
}

int Canvas::TextWidth(const std::string& text) const {
    return QFontMetrics(makeFont(Font.height)).horizontalAdvance(QString::fromUtf8(text));
}

namespace {

// The cell a text covers: its unrotated box of `width` x `height` with the
// top left corner at (x, y), turned about that corner by the orientation.
QPolygon TextCell(int x, int y, int orientation, int width, int height) {
    QTransform t;
    t.translate(x, y);
    t.rotate(-orientation / 10.0);
    return t.map(QPolygon(QRect(0, 0, width, height)));
}

// Whether two cells overlap by more than a shared border: the area they
// have in common is over 2 square pixels.
bool CellsOverlap(const QPolygon& a, const QPolygon& b) {
    if (!a.boundingRect().intersects(b.boundingRect())) return false;
    const QPolygonF common = QPolygonF(a).intersected(QPolygonF(b));
    double twice = 0;
    for (qsizetype i = 0; i < common.size(); ++i) {
        const QPointF& u = common[i];
        const QPointF& v = common[(i + 1) % common.size()];
        twice += u.x() * v.y() - v.x() * u.y();
    }
    return std::abs(twice) / 2 > 2;
}

} // namespace

void Canvas::TextOut(int x, int y, const std::string& text) { writeText(x, y, text, false); }

void Canvas::TextOutClear(int x, int y, const std::string& text) { writeText(x, y, text, true); }

void Canvas::writeText(int x, int y, const std::string& text, bool keepClear) {
    const QString s = QString::fromUtf8(text);
    const QFont font = makeFont(Font.height);
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(s);
    QPoint at(x, y);
    if (keepClear && !text.empty()) at = clearPlace(at, Font.orientation, width, fm.height());
    {
        CanvasPainter p(image_, Pen, Brush, clip_);
        p.setFont(font);
        p.translate(at);
        p.rotate(-Font.orientation / 10.0);
        if (Brush.style == BrushStyle::Solid)
            p.fillRect(QRect(0, 0, width, fm.height()), toQ(Brush.color));
        p.setPen(toQ(Font.color));
        p.drawText(QPoint(0, fm.ascent()), s);
    }
    texts_.push_back(DrawnText{text, x, y, Font.orientation, Font.height,
                               TextCell(at.x(), at.y(), Font.orientation, width, fm.height()),
                               keepClear});
    penPos_ = QPoint(x + width, y);
}

// The place nearest the anchor, a pixel at a time up to 30 pixels across or
// along the text, where its cell stays on the surface and clear of every text
// drawn before; the anchor itself when no such place exists.
QPoint Canvas::clearPlace(QPoint anchor, int orientation, int width, int height) const {
    const QRect surface = image_.rect();
    const auto fits = [&](QPoint at) {
        const QPolygon cell = TextCell(at.x(), at.y(), orientation, width, height);
        if (!surface.contains(cell.boundingRect())) return false;
        for (const DrawnText& t : texts_)
            if (!t.cell.isEmpty() && CellsOverlap(cell, t.cell)) return false;
        return true;
    };
    if (fits(anchor)) return anchor;
    const double a = orientation / 10.0 * std::numbers::pi / 180;
    const QPointF along(std::cos(a), -std::sin(a)), across(std::sin(a), std::cos(a));
    for (int d = 1; d <= 30; ++d)
        for (const QPointF& dir : {-across, across, along, -along}) {
            const QPoint at = anchor + (dir * d).toPoint();
            if (fits(at)) return at;
        }
    return anchor;
}

void Canvas::Draw(int x, int y, const QImage& bitmap) {
    QPainter p(&image_);
    p.drawImage(QPoint(x, y), bitmap);
}

bool Canvas::SavePng(const std::string& path) const {
    return image_.save(QString::fromStdString(path), "PNG");
}

} // namespace calc
