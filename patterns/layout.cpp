/*
 * Arranges the pieces of one part in rows, tallest first, and finds for each piece a spot and
 * height for its text. LayOut copies a piece, moves it to its place and only then calls PlaceMark,
 * so the text coordinates are already those of the sheet. Inside and DistanceToEdges work on
 * contours flattened to chords. Notes and title stack above the last row.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "patterns/export.h"
#include "store/codepage.h"

namespace patterns {

namespace {

using Poly = std::vector<Point>;

// Even-odd test: each edge crossed to the right of the point flips the result. The two strict
// comparisons count a vertex lying exactly at y once, and skip horizontal edges, which would
// divide by zero.
bool Inside(const Poly& poly, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto& [xi, yi] = poly[i];
        const auto& [xj, yj] = poly[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

double DistanceToEdges(const Poly& poly, double x, double y) {
    double best = 1e300;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto& [ax, ay] = poly[j];
        const auto& [bx, by] = poly[i];
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        // A zero-length edge is measured as its single point. Clamping t keeps the nearest point
        // on the segment instead of on its endless line.
        double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(ax + t * dx - x, ay + t * dy - y));
    }
    return best;
}


} // namespace

std::string MarkOf(const Piece& p) { return p.name + " ×" + std::to_string(p.count); }

std::string NoSheetReason(const PartPattern& p, const std::string& sep) {
    if (p.notFlat.empty()) return "у этого узла нет расчёта, выкроек нет";
    std::string why = "нет деталей из листа";
    for (const NonFlat& n : p.notFlat) why += sep + NoteOf(n);
    return why;
}

std::string NoteOf(const NonFlat& n) {
    return "Не из листа: " + n.name + " ×" + std::to_string(n.count) + ", " + n.sizes;
}

// Tries a 31 × 31 grid inside the bounding box and keeps the point that allows the tallest text.
// The comparison is strict, so the first of equal points wins. If no grid point lies in the
// material, the box centre and height 1 remain.
void PlaceMark(const Piece& p, const std::string& text, double maxH, double& x, double& y,
               double& h) {
    const Poly outer = Flatten(p.outer, 0.5);
    std::vector<Poly> holes;
    for (const Contour& c : p.holes) holes.push_back(Flatten(c, 0.5));
    const Box b = Bounds(p.outer);
    // A character is at most about 0.9 of the text's height wide.
    const double aspect = 0.9 * static_cast<double>(std::max<size_t>(store::Utf8Length(text), 1));
    double bestScore = -1;
    x = (b.x0 + b.x1) / 2;
    y = (b.y0 + b.y1) / 2;
    h = 1;
    const int n = 32;
    for (int i = 1; i < n; ++i) {
        for (int j = 1; j < n; ++j) {
            const double px = b.x0 + b.w() * i / n, py = b.y0 + b.h() * j / n;
            if (!Inside(outer, px, py)) continue;
            bool inHole = false;
            double dist = DistanceToEdges(outer, px, py);
            for (const Poly& hole : holes) {
                if (Inside(hole, px, py)) inHole = true;
                dist = std::min(dist, DistanceToEdges(hole, px, py));
            }
            if (inHole) continue;
            // The text's half diagonal must stay within `dist` of the point:
            // height hh fits when (aspect·hh/2)² + (hh/2)² ≤ dist².
            const double fit = 2 * dist / std::sqrt(aspect * aspect + 1) * 0.9;
            // For five characters aspect is 4.5, so a point 23 mm from the nearest edge gives fit
            // = 46 / 4.61 · 0.9 ≈ 9 mm.
            const double hh = std::min(maxH, fit);
            if (hh > bestScore) {
                bestScore = hh;
                x = px;
                y = py;
                h = hh;
            }
        }
    }
    h = std::max(h, 0.5);
}

Sheet LayOut(const PartPattern& p, double gap, double rowWidth) {
    Sheet s;
    std::vector<size_t> order(p.pieces.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices leaves the const part untouched, and the stable sort keeps pieces of equal
    // height in their given order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return Bounds(p.pieces[a]).h() > Bounds(p.pieces[b]).h();
    });
    double x = 0, y = 0, rowHeight = 0, maxX = 0;
    for (size_t k : order) {
        Placed pl;
        pl.piece = p.pieces[k];
        const Box b = Bounds(pl.piece);
        // Testing x > 0 lets a piece wider than rowWidth take a row of its own without leaving an
        // empty row before it.
        if (x > 0 && x + b.w() > rowWidth) {
            y += rowHeight + gap;
            x = 0;
            rowHeight = 0;
        }
        Translate(pl.piece, x - b.x0, y - b.y0);
        x += b.w() + gap;
        rowHeight = std::max(rowHeight, b.h());
        maxX = std::max(maxX, x - gap);
        pl.mark = MarkOf(pl.piece);
        PlaceMark(pl.piece, pl.mark, 40, pl.textX, pl.textY, pl.textHeight);
        s.pieces.push_back(std::move(pl));
    }
    const double top = y + rowHeight;
    s.title = p.item;
    if (!p.thickness.empty()) s.title += " | толщина " + p.thickness + " мм";
    if (!p.material.empty()) s.title += " | " + p.material;
    if (p.net) s.title += " | без припусков";
    s.titleHeight = 7;
    s.titleX = 0;
    // The notes stand between the pieces and the title, one line each.
    s.titleY = top + gap + static_cast<double>(p.notFlat.size()) * s.titleHeight * 1.6;
    // The first note stands directly under the title and the last at top + gap: with two notes the
    // title is 22.4 above that level and the notes 11.2 and 0.
    for (const NonFlat& n : p.notFlat)
        s.notes.push_back({NoteOf(n), s.titleY - s.titleHeight * 1.6 * static_cast<double>(s.notes.size() + 1)});
    s.bounds = {0, 0, std::max(maxX, 1.0), s.titleY + s.titleHeight};
    return s;
}

} // namespace patterns
