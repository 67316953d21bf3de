// ozmira-pictures: draws the window's own pictures and writes them as Windows
// bitmaps into the folder given: the toolbar and panel backgrounds, the
// add/delete/list button glyphs and the demo picture of the sketch surface.
//   ozmira-pictures DIR
// Glyphs keep the convention of flat-button bitmaps: the colour of their
// bottom-left pixel is shown transparent.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor kGlyphBack(255, 0, 255); // transparent in the glyphs

QImage Background(int w, int h, QColor top, QColor bottom) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(0.5, top.lighter(104));
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    // A faint horizontal sheen, like brushed sheet metal.
    for (int x = 0; x < w; x += 7) {
        p.setPen(QColor(255, 255, 255, 18 + (x * 37) % 20));
        p.drawLine(x, 0, x + h, h);
    }
    p.setPen(bottom.darker(115));
    p.drawLine(0, h - 1, w - 1, h - 1);
    return img;
}

QImage Glyph(const std::function<void(QPainter&)>& draw) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(kGlyphBack);
    QPainter p(&img);
    draw(p);
    p.end();
    img.setPixelColor(0, 15, kGlyphBack);
    return img;
}

void Plus(QPainter& p) {
    QPainterPath cross;
    cross.addRect(6, 2, 4, 12);
    cross.addRect(2, 6, 12, 4);
    cross.setFillRule(Qt::WindingFill);
    p.fillPath(cross.simplified(), QColor(46, 139, 60));
    p.setPen(QColor(20, 80, 30));
    p.drawPath(cross.simplified());
}

void Cross(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(170, 30, 30), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(3, 3, 12, 12);
    p.drawLine(12, 3, 3, 12);
    p.setPen(QPen(QColor(230, 90, 80), 1));
    p.drawLine(4, 3, 12, 11);
    p.drawLine(11, 3, 3, 11);
}

void Minus(QPainter& p) {
    p.fillRect(2, 6, 12, 4, QColor(180, 40, 40));
    p.setPen(QColor(110, 20, 20));
    p.drawRect(2, 6, 11, 3);
}

void List(QPainter& p) {
    p.fillRect(2, 1, 12, 14, QColor(250, 250, 245));
    p.setPen(QColor(90, 90, 90));
    p.drawRect(2, 1, 11, 13);
    for (int y = 4; y <= 11; y += 3) {
        p.fillRect(4, y, 2, 2, QColor(40, 70, 140));
        p.setPen(QColor(60, 60, 60));
        p.drawLine(7, y + 1, 11, y + 1);
    }
}

// A round duct with a bend, in greys on the sketch's dark grey.
QImage Demo() {
    const int w = 300, h = 150;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(105, 105, 105));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    auto metal = [](QPointF a, QPointF b) {
        QLinearGradient g(a, b);
        g.setColorAt(0, QColor(120, 120, 120));
        g.setColorAt(0.35, QColor(225, 225, 225));
        g.setColorAt(0.6, QColor(175, 175, 175));
        g.setColorAt(1, QColor(95, 95, 95));
        return g;
    };
    const QPen outline(QColor(60, 60, 60), 1.5);

    // Straight duct along the bottom.
    p.setPen(outline);
    p.setBrush(metal({0, 92}, {0, 132}));
    p.drawRect(QRectF(24, 92, 150, 40));
    // Its open end.
    p.setBrush(QColor(70, 70, 70));
    p.drawEllipse(QRectF(14, 92, 20, 40));
    // Seams on the straight part.
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (int x = 64; x < 174; x += 40) p.drawLine(x, 93, x, 131);

    // The bend: four segments turning the duct upwards.
    const QPointF centre(174, 52);
    const double rIn = 40, rOut = 80;
    for (int i = 0; i < 4; ++i) {
        const double a0 = (90.0 - i * 22.5) * M_PI / 180, a1 = (90.0 - (i + 1) * 22.5) * M_PI / 180;
        QPainterPath seg;
        seg.moveTo(centre + QPointF(rIn * std::cos(a0), rIn * std::sin(a0)));
        seg.lineTo(centre + QPointF(rOut * std::cos(a0), rOut * std::sin(a0)));
        seg.lineTo(centre + QPointF(rOut * std::cos(a1), rOut * std::sin(a1)));
        seg.lineTo(centre + QPointF(rIn * std::cos(a1), rIn * std::sin(a1)));
        seg.closeSubpath();
        const double am = (a0 + a1) / 2;
        p.setPen(outline);
        p.setBrush(metal(centre + QPointF(rIn * std::cos(am), rIn * std::sin(am)),
                         centre + QPointF(rOut * std::cos(am), rOut * std::sin(am))));
        p.drawPath(seg);
    }
    // Straight duct going up, with a flange.
    p.setBrush(metal({214, 0}, {254, 0}));
    p.drawRect(QRectF(214, 12, 40, 40));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(208, 8, 52, 6));
    p.setBrush(QColor(80, 80, 80));
    p.drawEllipse(QRectF(214, 4, 40, 10));

    // Centre line, dash-dot.
    p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DashDotLine));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(8, 112), QPointF(174, 112));
    p.drawArc(QRectF(centre.x() - 60, centre.y() - 60, 120, 120), 0, -90 * 16);
    p.drawLine(QPointF(234, 52), QPointF(234, 0));

    // A dimension line under the straight part.
    p.setPen(QPen(QColor(190, 190, 190), 1));
    p.drawLine(24, 134, 24, 146);
    p.drawLine(174, 134, 174, 146);
    p.drawLine(24, 142, 174, 142);
    p.setBrush(QColor(190, 190, 190));
    p.drawPolygon(QPolygonF({{24, 142}, {31, 140}, {31, 144}}));
    p.drawPolygon(QPolygonF({{174, 142}, {167, 140}, {167, 144}}));

    // The flat blank beside it.
    p.setPen(QPen(QColor(175, 175, 175), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(268, 20, 24, 110));
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
    for (int y = 34; y < 130; y += 14) p.drawLine(268, y, 292, y);
    return img;
}

bool Save(const QImage& img, const QDir& dir, const char* name) {
    const QString path = dir.filePath(name);
    if (!img.save(path, "BMP")) {
        std::fprintf(stderr, "ozmira-pictures: cannot write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ozmira-pictures DIR\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "ozmira-pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    ok &= Save(Background(256, 30, QColor(226, 233, 241), QColor(191, 205, 219)), dir, "fon5.bmp");
    ok &= Save(Background(256, 26, QColor(236, 240, 245), QColor(200, 211, 223)), dir, "fon6.bmp");
    ok &= Save(Glyph(Minus), dir, "fon12.bmp");
    ok &= Save(Glyph(Plus), dir, "fon14.bmp");
    ok &= Save(Glyph(Cross), dir, "fon15.bmp");
    ok &= Save(Glyph(List), dir, "Spisok1.bmp");
    ok &= Save(Demo(), dir, "Demo5.bmp");
    return ok ? 0 : 1;
}
