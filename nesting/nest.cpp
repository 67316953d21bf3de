#include "nesting/nest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include <polyclipping/clipper.hpp>

#include "store/error.h"
#include "store/numtext.h"

namespace nesting {

namespace {

namespace cl = ClipperLib;

// Clipper works in integers: 1 unit = 0.01 mm.
constexpr double kScale = 100;
// Arcs are split into chords no farther than this from the arc; the chords
// lie inside a convex arc, so the grown outline makes up for it.
constexpr double kFlatTol = 0.3;
// The outline is simplified so that no point of it is farther than this from
// the simplified one, which is grown as much again to stay outside.
constexpr double kCleanTol = 0.3;
// Rounding of the integer coordinates, kept on the safe side.
constexpr double kSlack = 0.05;

cl::cInt ToInt(double mm) { return static_cast<cl::cInt>(std::llround(mm * kScale)); }

// Douglas–Peucker over the closed outline: the points kept leave every
// point dropped within `tol` of the chord that replaces it.
std::vector<patterns::Point> Simplify(const std::vector<patterns::Point>& in, double tol) {
    const std::size_t n = in.size();
    if (n < 4) return in;
    std::vector<patterns::Point> chain(in);
    chain.push_back(in.front());
    std::vector<char> keep(chain.size(), 0);
    keep.front() = keep.back() = 1;
    // The point farthest from the first one is kept too, so that the two
    // halves are open chains.
    std::size_t far = 1;
    for (std::size_t i = 1; i < n; ++i)
        if (std::hypot(chain[i].first - chain[0].first, chain[i].second - chain[0].second) >
            std::hypot(chain[far].first - chain[0].first, chain[far].second - chain[0].second))
            far = i;
    keep[far] = 1;
    std::vector<std::pair<std::size_t, std::size_t>> todo = {{0, far}, {far, chain.size() - 1}};
    while (!todo.empty()) {
        const auto [a, b] = todo.back();
        todo.pop_back();
        if (b <= a + 1) continue;
        const double ax = chain[a].first, ay = chain[a].second, dx = chain[b].first - ax, dy = chain[b].second - ay;
        const double len2 = dx * dx + dy * dy;
        double worst = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double px = chain[i].first - ax, py = chain[i].second - ay;
            double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double d = std::hypot(px - t * dx, py - t * dy);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (worst > tol) {
            keep[at] = 1;
            todo.push_back({a, at});
            todo.push_back({at, b});
        }
    }
    std::vector<patterns::Point> out;
    for (std::size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(chain[i]);
    return out;
}

std::string Mm(double v) { return store::FloatToStr(std::round(v)); }

// One orientation of a shape: the piece turned, moved so that its bounds
// start at 0,0, and its outline grown by half the gap for the collision
// tests.
struct Orientation {
    double angle = 0;
    double w = 0, h = 0;     // bounds of the true piece
    double shiftX = 0, shiftY = 0;  // moves the turned piece to 0,0
    cl::Path grown;
};

struct Shape {
    std::vector<Orientation> orient;  // only those that fit the sheet
    double area = 0;
    double longSide = 0;
};

// `d`'s piece turned by `angle` degrees, and its bounds.
struct Turned {
    patterns::Piece piece;
    patterns::Box bounds;
};
Turned Turn(const Demand& d, int angle) {
    Turned t{d.piece, {}};
    if (angle) patterns::Rotate(t.piece, angle);
    t.bounds = patterns::Bounds(t.piece.outer);
    return t;
}

// Degrees between the orientations tried.
int AngleStep(const Options& o) { return std::clamp(o.rotationStep, 1, 360); }

// Whether bounds `b` fit inside the sheet's margins.
bool FitsSheet(const patterns::Box& b, const Options& o) {
    return b.w() <= o.sheetWidth - 2 * o.margin + 1e-9 && b.h() <= o.sheetLength - 2 * o.margin + 1e-9;
}

[[noreturn]] void RaiseTooLarge(const Demand& d, const Options& o) {
    const patterns::Box b0 = patterns::Bounds(d.piece);
    throw store::Error("Деталь «" + d.mark + "» размером " + Mm(b0.w()) + " × " + Mm(b0.h()) +
                       " мм не помещается на лист " + Mm(o.sheetWidth) + " × " + Mm(o.sheetLength) +
                       " мм с полем " + store::FloatToStr(o.margin) + " мм.");
}

std::vector<Shape> MakeShapes(const std::vector<Demand>& demands, const Options& o) {
    std::vector<Shape> shapes;
    const int step = AngleStep(o);
    for (const Demand& d : demands) {
        Shape s;
        s.area = patterns::NetArea(d.piece);
        const patterns::Box b0 = patterns::Bounds(d.piece);
        s.longSide = std::max(b0.w(), b0.h());
        for (int a = 0; a < 360; a += step) {
            // The bounds first: an orientation that does not fit is not offset.
            const Turned turned = Turn(d, a);
            if (!FitsSheet(turned.bounds, o)) continue;
            const patterns::Piece& p = turned.piece;
            const patterns::Box& b = turned.bounds;
            Orientation r;
            r.angle = a;
            r.w = b.w();
            r.h = b.h();
            r.shiftX = -b.x0;
            r.shiftY = -b.y0;
            cl::Path flat;
            for (const auto& [x, y] : Simplify(patterns::Flatten(p.outer, kFlatTol), kCleanTol))
                flat.push_back({ToInt(x + r.shiftX), ToInt(y + r.shiftY)});
            cl::ClipperOffset off(2.0, kFlatTol * kScale);
            off.AddPath(flat, cl::jtMiter, cl::etClosedPolygon);
            cl::Paths grown;
            off.Execute(grown, (o.gap / 2 + kFlatTol + kCleanTol + kSlack) * kScale);
            // The outer outline only: the grown piece as a solid.
            double best = 0;
            for (const cl::Path& g : grown) {
                const double ar = std::abs(cl::Area(g));
                if (ar > best) {
                    best = ar;
                    r.grown = g;
                }
            }
            if (!cl::Orientation(r.grown)) cl::ReversePath(r.grown);
            s.orient.push_back(std::move(r));
        }
        if (s.orient.empty()) RaiseTooLarge(d, o);
        shapes.push_back(std::move(s));
    }
    return shapes;
}

// Where the reference point (0,0) of orientation `rb` of shape `b` may not
// go when orientation `ra` of shape `a` has its reference point at 0,0: the
// grown `a` plus the grown `b` reflected through the origin.
class NoFitCache {
public:
    explicit NoFitCache(const std::vector<Shape>& shapes) : shapes_(shapes) {}
    const cl::Path& Get(int a, int ra, int b, int rb) {
        const auto key = std::make_tuple(a, ra, b, rb);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        cl::Path neg = shapes_[b].orient[rb].grown;
        for (cl::IntPoint& p : neg) {
            p.X = -p.X;
            p.Y = -p.Y;
        }
        cl::Paths sum;
        cl::MinkowskiSum(neg, shapes_[a].orient[ra].grown, sum, true);
        // The outline of the sum; what lies inside it (where `b` would sit
        // wholly within `a`) overlaps as well.
        cl::Path outer;
        double best = 0;
        for (const cl::Path& p : sum) {
            const double ar = std::abs(cl::Area(p));
            if (ar > best) {
                best = ar;
                outer = p;
            }
        }
        // All counter-clockwise: the union of the no-fit regions takes them
        // with the non-zero rule, where opposite windings would cancel.
        if (!cl::Orientation(outer)) cl::ReversePath(outer);
        return cache_.emplace(key, std::move(outer)).first->second;
    }

private:
    const std::vector<Shape>& shapes_;
    std::map<std::tuple<int, int, int, int>, cl::Path> cache_;
};

struct Spot {
    int shape, orient;
    cl::cInt x, y;  // reference point
};

struct WorkSheet {
    std::vector<Spot> spots;
    std::vector<char> full;  // per shape: it no longer fits here in any orientation
    cl::cInt top = 0;        // highest point of a placed piece (the true piece, not grown)
};

// The sheets' plan for one ordering: items are shape indices.
struct Trial {
    std::vector<WorkSheet> sheets;
    double lastLength = 0;
};

class Packer {
public:
    Packer(const std::vector<Shape>& shapes, const Options& o, NoFitCache& nfp)
        : shapes_(shapes), o_(o), nfp_(nfp) {}

    // Places shape `s` on `sheet` at its lowest, then leftmost free spot;
    // false when it fits nowhere there.
    bool Place(WorkSheet& sheet, int s, bool byTop) {
        bool found = false;
        Spot best{};
        double bestKey1 = 0, bestKey2 = 0;
        for (int r = 0; r < static_cast<int>(shapes_[s].orient.size()); ++r) {
            const Orientation& ori = shapes_[s].orient[r];
            // Where the reference point keeps the piece within the margin.
            const cl::cInt x0 = static_cast<cl::cInt>(std::ceil(o_.margin * kScale));
            const cl::cInt y0 = x0;
            const cl::cInt x1 = static_cast<cl::cInt>(std::floor((o_.sheetWidth - o_.margin - ori.w) * kScale));
            const cl::cInt y1 = static_cast<cl::cInt>(std::floor((o_.sheetLength - o_.margin - ori.h) * kScale));
            if (x1 < x0 || y1 < y0) continue;
            cl::Path room{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            cl::Paths free;
            if (sheet.spots.empty()) {
                free.push_back(room);
            } else {
                // The room less every placed piece's no-fit region.
                cl::Clipper c;
                c.AddPath(room, cl::ptSubject, true);
                for (const Spot& sp : sheet.spots) {
                    cl::Path p = nfp_.Get(sp.shape, sp.orient, s, r);
                    for (cl::IntPoint& q : p) {
                        q.X += sp.x;
                        q.Y += sp.y;
                    }
                    c.AddPath(p, cl::ptClip, true);
                }
                c.Execute(cl::ctDifference, free, cl::pftNonZero, cl::pftNonZero);
            }
            // Every corner of the free region is a spot where the piece
            // touches what bounds it (holes of the region included); even a
            // sliver's corner is a spot where it fits.
            for (const cl::Path& p : free) {
                for (const cl::IntPoint& q : p) {
                    if (q.X < x0 || q.X > x1 || q.Y < y0 || q.Y > y1) continue;
                    const double k1 = byTop ? static_cast<double>(q.Y) + ori.h * kScale : static_cast<double>(q.Y);
                    const double k2 = static_cast<double>(q.X);
                    if (!found || k1 < bestKey1 - 0.5 || (k1 < bestKey1 + 0.5 && k2 < bestKey2)) {
                        found = true;
                        bestKey1 = k1;
                        bestKey2 = k2;
                        best = {s, r, q.X, q.Y};
                    }
                }
            }
        }
        if (!found) return false;
        const Orientation& ori = shapes_[s].orient[best.orient];
        sheet.top = std::max(sheet.top, best.y + static_cast<cl::cInt>(std::ceil(ori.h * kScale)));
        sheet.spots.push_back(best);
        return true;
    }

    Trial Run(const std::vector<int>& order, bool byTop, const std::function<bool()>& stop) {
        Trial t;
        for (int s : order) {
            if (stop && stop()) return {};
            bool placed = false;
            for (WorkSheet& sh : t.sheets) {
                if (sh.full[s]) continue;
                if (Place(sh, s, byTop)) {
                    placed = true;
                    break;
                }
                sh.full[s] = 1;
            }
            if (!placed) {
                t.sheets.emplace_back();
                t.sheets.back().full.assign(shapes_.size(), 0);
                if (!Place(t.sheets.back(), s, byTop)) throw store::Error("Деталь не помещается на чистый лист.");
            }
        }
        if (!t.sheets.empty()) t.lastLength = static_cast<double>(t.sheets.back().top) / kScale;
        return t;
    }

private:
    const std::vector<Shape>& shapes_;
    const Options& o_;
    NoFitCache& nfp_;
};

bool Better(const Trial& a, const Trial& b) {
    if (b.sheets.empty()) return !a.sheets.empty();
    if (a.sheets.empty()) return false;
    if (a.sheets.size() != b.sheets.size()) return a.sheets.size() < b.sheets.size();
    return a.lastLength < b.lastLength - 1e-6;
}

void CheckSheet(const Options& o) {
    if (!(o.sheetWidth > 2 * o.margin) || !(o.sheetLength > 2 * o.margin) || o.gap < 0 || o.margin < 0)
        throw store::Error("Лист " + Mm(o.sheetWidth) + " × " + Mm(o.sheetLength) + " мм с полем " +
                           store::FloatToStr(o.margin) + " мм не оставляет места для деталей.");
}

} // namespace

void CheckFits(const std::vector<Demand>& demands, const Options& o) {
    CheckSheet(o);
    // Bounds only: the outlines the search needs are made by Nest.
    const int step = AngleStep(o);
    for (const Demand& d : demands) {
        bool fits = false;
        for (int a = 0; a < 360 && !fits; a += step) fits = FitsSheet(Turn(d, a).bounds, o);
        if (!fits) RaiseTooLarge(d, o);
    }
}

Plan Nest(const std::vector<Demand>& demands, const Options& o, const Progress& progress) {
    CheckSheet(o);
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const std::vector<Shape> shapes = MakeShapes(demands, o);
    NoFitCache nfp(shapes);
    Packer packer(shapes, o, nfp);

    std::vector<int> items;
    for (std::size_t d = 0; d < demands.size(); ++d)
        for (int k = 0; k < demands[d].count; ++k) items.push_back(static_cast<int>(d));

    Plan plan;
    if (items.empty()) return plan;

    Trial best;
    int tried = 0;
    bool stopped = false;
    const auto stop = [&] {
        if (stopped) return true;
        // The time does not stop the first plan: it is what the search gives
        // at least. A stop asked for ends the search without a plan.
        if (progress && !progress(spent(), o.seconds, static_cast<int>(best.sheets.size()))) stopped = true;
        return stopped || (!best.sheets.empty() && spent() > o.seconds);
    };

    // Largest first; ties by the longer side, then as given.
    std::vector<int> byArea = items;
    std::stable_sort(byArea.begin(), byArea.end(), [&](int a, int b) { return shapes[a].area > shapes[b].area; });
    std::vector<int> byLength = items;
    std::stable_sort(byLength.begin(), byLength.end(),
                     [&](int a, int b) { return shapes[a].longSide > shapes[b].longSide; });

    struct Start {
        const std::vector<int>* order;
        bool byTop;
    };
    std::vector<int> bestOrder;
    bool bestByTop = false;
    for (const Start& st : {Start{&byArea, false}, Start{&byArea, true}, Start{&byLength, false}, Start{&byLength, true}}) {
        Trial t = packer.Run(*st.order, st.byTop, stop);
        if (!t.sheets.empty()) ++tried;
        if (Better(t, best)) {
            best = std::move(t);
            bestOrder = *st.order;
            bestByTop = st.byTop;
        }
        if (stop()) break;
    }
    if (stopped || best.sheets.empty()) throw Cancelled{};

    // Then small changes to the best ordering: a piece moved earlier or two
    // pieces swapped, kept when the plan is no worse.
    std::mt19937 rng(o.seed);
    const int n = static_cast<int>(bestOrder.size());
    while (n > 1 && !stop()) {
        std::vector<int> order = bestOrder;
        std::uniform_int_distribution<int> pick(0, n - 1);
        const int moves = 1 + static_cast<int>(rng() % 3);
        for (int m = 0; m < moves; ++m) {
            const int i = pick(rng), j = pick(rng);
            if (order[i] == order[j]) continue;
            if (rng() % 2) std::swap(order[i], order[j]);
            else {
                const int v = order[std::max(i, j)];
                order.erase(order.begin() + std::max(i, j));
                order.insert(order.begin() + std::min(i, j), v);
            }
        }
        const bool byTop = (rng() % 4 == 0) ? !bestByTop : bestByTop;
        Trial t = packer.Run(order, byTop, stop);
        if (t.sheets.empty()) break;
        ++tried;
        if (!Better(best, t)) {
            best = std::move(t);
            bestOrder = std::move(order);
            bestByTop = byTop;
        }
    }
    if (stopped) throw Cancelled{};

    plan.orderings = tried;
    for (const WorkSheet& ws : best.sheets) {
        SheetPlan sp;
        for (const Spot& s : ws.spots) {
            const Orientation& ori = shapes[s.shape].orient[s.orient];
            PlacedPiece pp;
            pp.demand = s.shape;
            pp.mark = demands[s.shape].mark;
            pp.angle = ori.angle;
            pp.piece = demands[s.shape].piece;
            if (ori.angle) patterns::Rotate(pp.piece, ori.angle);
            pp.dx = ori.shiftX + static_cast<double>(s.x) / kScale;
            pp.dy = ori.shiftY + static_cast<double>(s.y) / kScale;
            patterns::Translate(pp.piece, pp.dx, pp.dy);
            pp.piece.count = 1;
            const patterns::Box b = patterns::Bounds(pp.piece.outer);
            sp.usedLength = std::max(sp.usedLength, b.y1 + o.margin);
            plan.pieceArea += patterns::NetArea(pp.piece);
            ++plan.pieces;
            sp.pieces.push_back(std::move(pp));
        }
        sp.usedLength = std::min(sp.usedLength, o.sheetLength);
        plan.sheets.push_back(std::move(sp));
    }
    const double whole = o.sheetWidth * o.sheetLength;
    plan.sheetArea = whole * static_cast<double>(plan.sheets.size());
    if (o.remnant && !plan.sheets.empty())
        plan.sheetArea -= o.sheetWidth * (o.sheetLength - plan.sheets.back().usedLength);
    plan.utilisation = plan.sheetArea > 0 ? plan.pieceArea / plan.sheetArea : 0;
    return plan;
}

int LowerBound(const std::vector<Demand>& demands, const Options& o) {
    double area = 0;
    for (const Demand& d : demands) area += patterns::NetArea(d.piece) * d.count;
    return static_cast<int>(std::ceil(area / (o.sheetWidth * o.sheetLength) - 1e-9));
}

int ShelfSheets(const std::vector<Demand>& demands, const Options& o) {
    const double innerW = o.sheetWidth - 2 * o.margin, innerH = o.sheetLength - 2 * o.margin;
    struct Box {
        double w, h;
    };
    std::vector<Box> boxes;
    for (const Demand& d : demands) {
        const patterns::Box b = patterns::Bounds(d.piece.outer);
        double w = std::max(b.w(), b.h()), h = std::min(b.w(), b.h());
        // The longer side across the sheet when it fits, else along it.
        if (w > innerW) std::swap(w, h);
        if (w > innerW || h > innerH) return 0;
        for (int k = 0; k < d.count; ++k) boxes.push_back({w, h});
    }
    std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.h > b.h; });
    int sheets = 0;
    double shelfY = 0, shelfH = 0, x = 0;
    bool open = false;
    for (const Box& b : boxes) {
        if (open && x + b.w <= innerW + 1e-9) {
            x += b.w + o.gap;
            continue;
        }
        // A new shelf above the last one, or on a new sheet.
        const double y = open ? shelfY + shelfH + o.gap : 0;
        if (!open || y + b.h > innerH + 1e-9) {
            ++sheets;
            shelfY = 0;
        } else {
            shelfY = y;
        }
        open = true;
        shelfH = b.h;
        x = b.w + o.gap;
    }
    return sheets;
}

} // namespace nesting
