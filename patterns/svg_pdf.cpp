// SVG at true size and PDF at 1:1 on A4 pages, through Qt.
#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QXmlStreamWriter>
#include <cmath>
#include <vector>

#include "patterns/export.h"

namespace patterns {

namespace {


std::string Fixed(double v) { return QString::number(v, 'f', 4).toStdString(); }

// The contour as SVG path data, y turned to point down from `top`.
std::string SvgPath(const Contour& c, double left, double top) {
    std::string d;
    const size_t n = c.v.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& p = c.v[i];
        if (i == 0) d += "M" + Fixed(p.x - left) + " " + Fixed(top - p.y);
        // Vertex i carries the bulge of the span to the next vertex, so the last one wraps round
        // to the first.
        const Vertex& q = c.v[(i + 1) % n];
        if (p.bulge == 0) {
            // A straight closing span is left to the final Z; a closing arc must be written out
            // below, because Z can only draw a straight line.
            if (i + 1 < n) d += " L" + Fixed(q.x - left) + " " + Fixed(top - q.y);
        } else {
            // Counter-clockwise in the drawing is clockwise on the page with
            // y down, which SVG calls the positive sweep.
            const Arc a = ArcOf(p, q);
            d += " A" + Fixed(a.r) + " " + Fixed(a.r) + " 0 " + (std::fabs(a.sweep) > kPi ? "1" : "0") + " " +
                 (p.bulge > 0 ? "1" : "0") + " " + Fixed(q.x - left) + " " + Fixed(top - q.y);
        }
    }
    return d + " Z";
}

QPainterPath PainterPath(const Contour& c) {
    QPainterPath path;
    const auto pts = Flatten(c, 0.05);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) path.moveTo(pts[i].first, pts[i].second);
        else path.lineTo(pts[i].first, pts[i].second);
    }
    // The points from Flatten do not repeat the first one, so without this the last side of the
    // outline would be missing.
    path.closeSubpath();
    return path;
}

} // namespace

// Writes three groups in order, CUT, BEND and MARK, through a streaming writer: an attribute
// belongs to the element started last, so attributes have to be written before any child or text.
std::vector<char> SvgBytes(const Sheet& s) {
    const double margin = 10;
    // The page origin is the top left corner of the bounds moved out by the margin: with y1 = 500,
    // top is 510 and a point at y = 500 lands 10 mm down.
    const double left = s.bounds.x0 - margin, top = s.bounds.y1 + margin;
    const double w = s.bounds.w() + 2 * margin, h = s.bounds.h() + 2 * margin;
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement("svg");
    x.writeDefaultNamespace("http://www.w3.org/2000/svg");
    x.writeAttribute("width", QString::fromStdString(Fixed(w)) + "mm");
    x.writeAttribute("height", QString::fromStdString(Fixed(h)) + "mm");
    // The viewBox repeats the width and height given in mm, so one user unit is one millimetre and
    // drawing sizes go in unscaled.
    x.writeAttribute("viewBox", QString::fromStdString("0 0 " + Fixed(w) + " " + Fixed(h)));
    // Leaves the g element open: the caller may add further attributes at once, then writes the
    // children and the matching end element.
    const auto group = [&](const char* id, const char* stroke) {
        x.writeStartElement("g");
        x.writeAttribute("id", id);
        x.writeAttribute("fill", "none");
        x.writeAttribute("stroke", stroke);
        x.writeAttribute("stroke-width", "0.3");
    };
    group("CUT", "black");
    for (const Placed& p : s.pieces) {
        x.writeEmptyElement("path");
        std::string d = SvgPath(p.piece.outer, left, top);
        // Holes join the outer contour in a single path; with the even-odd rule they stay open
        // under a fill whichever way they wind.
        for (const Contour& hole : p.piece.holes) d += " " + SvgPath(hole, left, top);
        x.writeAttribute("d", QString::fromStdString(d));
        x.writeAttribute("fill-rule", "evenodd");
    }
    x.writeEndElement();
    group("BEND", "blue");
    x.writeAttribute("stroke-dasharray", "4 2");
    for (const Placed& p : s.pieces)
        for (const Segment& f : p.piece.folds) {
            x.writeEmptyElement("line");
            x.writeAttribute("x1", QString::fromStdString(Fixed(f.x1 - left)));
            x.writeAttribute("y1", QString::fromStdString(Fixed(top - f.y1)));
            x.writeAttribute("x2", QString::fromStdString(Fixed(f.x2 - left)));
            x.writeAttribute("y2", QString::fromStdString(Fixed(top - f.y2)));
        }
    x.writeEndElement();
    x.writeStartElement("g");
    x.writeAttribute("id", "MARK");
    x.writeAttribute("fill", "green");
    x.writeAttribute("font-family", "DejaVu Sans");
    const auto text = [&](const std::string& t, double cx, double baseline, double hgt,
                          bool centred) {
        x.writeStartElement("text");
        x.writeAttribute("x", QString::fromStdString(Fixed(cx - left)));
        x.writeAttribute("y", QString::fromStdString(Fixed(top - baseline)));
        // Lettering 10 mm high gets font-size 14. PdfBytes uses the same factor 1.4, so the two
        // outputs match only while both are changed together.
        x.writeAttribute("font-size", QString::fromStdString(Fixed(hgt * 1.4)));
        if (centred) x.writeAttribute("text-anchor", "middle");
        x.writeCharacters(QString::fromStdString(t));
        x.writeEndElement();
    };
    // textY is the middle of the mark, while text is placed by its baseline, hence the drop of
    // half the height.
    for (const Placed& p : s.pieces)
        text(p.mark, p.textX, p.textY - p.textHeight / 2, p.textHeight, true);
    if (!s.title.empty()) text(s.title, s.titleX, s.titleY, s.titleHeight, false);
    for (const Sheet::Note& n : s.notes) text(n.text, s.titleX, n.y, s.titleHeight, false);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return std::vector<char>(out.begin(), out.end());
}

std::vector<char> PdfBytes(const Sheet& s) {
    // A4 portrait; each page shows a window of the drawing 190 × 267 mm,
    // neighbouring windows overlapping by 10 mm.
    const double pageW = 210, pageH = 297, margin = 10, bottomBand = 20;
    // The window is 210 - 20 = 190 mm wide and 297 - 20 - 20 = 257 mm high; the band below it is
    // kept for the calibration bar and captions.
    const double winW = pageW - 2 * margin, winH = pageH - 2 * margin - bottomBand;
    const double overlap = 10;
    const double stepX = winW - overlap, stepY = winH - overlap;
    const double left = s.bounds.x0 - 5, top = s.bounds.y1 + 5;
    const double w = s.bounds.w() + 10, h = s.bounds.h() + 10;
    // n pages cover n · 180 + 10 mm across: 370 mm needs 2, 400 mm needs 3. The 1e-9 keeps
    // rounding noise from adding a page to an exact fit.
    const int cols = std::max(1, static_cast<int>(std::ceil((w - overlap) / stepX - 1e-9)));
    const int rows = std::max(1, static_cast<int>(std::ceil((h - overlap) / stepY - 1e-9)));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // Zero page margins put the painter's origin at the paper's corner; the code applies its own
    // margin to each position.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setResolution(1200);
    pdf.setCreator("Ozmira");
    pdf.setTitle(QString::fromStdString(s.title));
    QPainter painter(&pdf);
    const double unit = pdf.resolution() / 25.4; // device units per mm
    int page = 0;
    // The outlines, flattened once for all the pages.
    std::vector<QPainterPath> outlines;
    for (const Placed& p : s.pieces) {
        QPainterPath path = PainterPath(p.piece.outer);
        for (const Contour& hole : p.piece.holes) path.addPath(PainterPath(hole));
        outlines.push_back(std::move(path));
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The painter already starts on a first page, so calling newPage there would leave a
            // blank sheet in front.
            if (page > 0) pdf.newPage();
            ++page;
            // The transform survives a page change, and without the reset the scale would multiply
            // from page to page.
            painter.resetTransform();
            painter.scale(unit, unit); // millimetres from the page's top left
            // The window of the drawing this page shows.
            const double wx = left + c * stepX, wy = top - r * stepY;
            // The clip and the flipped axes hold only until the matching restore; the marks, bar
            // and captions after it use plain page millimetres, partly outside the window.
            painter.save();
            painter.setClipRect(QRectF(margin, margin, winW, winH));
            // Drawing y points up; the page's y points down.
            painter.translate(margin - wx, margin + wy);
            // Points are flipped first and then moved: (wx, wy) lands on (margin, margin), and y =
            // wy - 50 lands 50 mm below that.
            painter.scale(1, -1);
            QPen cut(Qt::black, 0.3);
            painter.setPen(cut);
            painter.setBrush(Qt::NoBrush);
            for (const QPainterPath& path : outlines) painter.drawPath(path);
            QPen bend(Qt::blue, 0.25, Qt::DashLine);
            painter.setPen(bend);
            for (const Placed& p : s.pieces)
                for (const Segment& f : p.piece.folds)
                    painter.drawLine(QPointF(f.x1, f.y1), QPointF(f.x2, f.y2));
            painter.setPen(QPen(Qt::darkGreen));
            const auto text = [&](const std::string& t, double x0, double baseline, double hgt,
                                  bool centred) {
                painter.save();
                painter.translate(x0, baseline);
                // Undoes the outer flip around the baseline point, otherwise the letters would
                // come out upside down.
                painter.scale(1, -1);
                QFont f("DejaVu Sans");
                // Pixel sizes are whole numbers, so the font is set ten times larger and drawn at
                // 0.1: a height of 3.5 gives 49, that is 4.9 mm instead of a rounded 5. The lower
                // limit of 1 is there because Qt rejects a size of zero.
                f.setPixelSize(std::max(1, static_cast<int>(std::lround(hgt * 1.4 * 10))));
                painter.scale(0.1, 0.1);
                painter.setFont(f);
                const QString q = QString::fromStdString(t);
                // Measured in the same tenfold units that drawText uses, so half of it centres the
                // text without conversion.
                const double tw = painter.fontMetrics().horizontalAdvance(q);
                painter.drawText(QPointF(centred ? -tw / 2 : 0, 0), q);
                painter.restore();
            };
            for (const Placed& p : s.pieces)
                text(p.mark, p.textX, p.textY - p.textHeight / 2, p.textHeight, true);
            if (!s.title.empty()) text(s.title, s.titleX, s.titleY, s.titleHeight, false);
            for (const Sheet::Note& n : s.notes) text(n.text, s.titleX, n.y, s.titleHeight, false);
            painter.restore();

            // Overlap marks: where the neighbouring pages' windows begin, so
            // the sheets can be laid over each other and taped.
            painter.setPen(QPen(Qt::red, 0.2, Qt::DashLine));
            // The mark stands at 10 + 190 - 10 = 190 mm, exactly one stepX of 180 beyond the left
            // margin, where the next column's window starts. The last column has no neighbour and
            // gets none.
            if (c + 1 < cols)
                painter.drawLine(QPointF(margin + winW - overlap, margin),
                                 QPointF(margin + winW - overlap, margin + winH));
            if (r + 1 < rows)
                painter.drawLine(QPointF(margin, margin + winH - overlap),
                                 QPointF(margin + winW, margin + winH - overlap));
            painter.setPen(QPen(Qt::black, 0.2));
            const double ticks[][4] = {{margin, margin, 5, 0}, {margin + winW, margin, -5, 0},
                                       {margin, margin + winH, 5, 0}, {margin + winW, margin + winH, -5, 0}};
            // At each window corner the horizontal stroke runs 5 mm inwards and the vertical one 5
            // mm both up and down.
            for (const auto& t : ticks) {
                painter.drawLine(QPointF(t[0], t[1]), QPointF(t[0] + t[2], t[1]));
                painter.drawLine(QPointF(t[0], t[1] - 5), QPointF(t[0], t[1] + 5));
            }
            // The calibration bar: exactly 100 mm long, 3 mm high, filled.
            const double barX = margin, barY = pageH - margin - 6;
            // Filled without a pen, since an outline would add its own width to the 100 mm. The
            // bar starts at 297 - 10 - 6 = 281 mm, below the window's end at 267.
            painter.fillRect(QRectF(barX, barY, 100, 3), Qt::black);
            QFont f("DejaVu Sans");
            f.setPixelSize(30);
            painter.save();
            painter.scale(0.1, 0.1);
            painter.setFont(f);
            painter.drawText(QPointF((barX + 104) * 10, (barY + 3) * 10),
                             QString::fromUtf8("100 мм — проверьте линейкой"));
            // Sheets are numbered along a row and then down: with 3 columns, row 2 column 1 is
            // sheet 4.
            painter.drawText(QPointF((barX) * 10, (barY - 2) * 10),
                             QString::fromUtf8("Лист %1 из %2, ряд %3, колонка %4. Масштаб 1:1")
                                 .arg(page).arg(rows * cols).arg(r + 1).arg(c + 1));
            painter.restore();
        }
    }
    // Ending the painter completes the document in the buffer, so it must come before the bytes
    // are copied out.
    painter.end();
    return std::vector<char>(bytes.begin(), bytes.end());
}

} // namespace patterns
