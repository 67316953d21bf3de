#pragma once
// Nesting: lays pieces cut from flat sheet on rectangular sheets of one gauge
// the way a cutting table would, with a gap between pieces and a margin at
// the sheet's edge. Plain C++; the collision tests and offsets use Clipper.
//
// A piece is placed bottom-left over the region its no-fit polygons leave
// free: each placed piece, grown by half the gap, excludes the positions
// where the new piece, grown the same, would overlap it. Pieces are taken
// largest first onto the first sheet where they fit; further orderings are
// tried until the time runs out and the best plan (fewest sheets, then the
// shortest last sheet) is kept.
#include <functional>
#include <string>
#include <vector>

#include "patterns/pattern.h"

namespace nesting {

struct Options {
    double sheetWidth = 1250;   // x extent of the sheet, mm
    double sheetLength = 2500;  // y extent of the sheet, mm
    double gap = 5;             // least distance between two pieces, mm
    double margin = 10;         // least distance from a piece to the sheet's edge, mm
    double seconds = 5;         // the search stops after this time
    int rotationStep = 90;      // degrees between the orientations tried (a divisor of 360)
    bool remnant = false;       // the last sheet counts only by the length it uses
    unsigned seed = 1;          // the search's orderings are reproducible for a seed
};

// Pieces of one shape to place: `count` copies of `piece` (its own count is
// not read), each marked with `mark` ("12 Колено 2").
struct Demand {
    patterns::Piece piece;
    int count = 1;
    std::string mark;
};

struct PlacedPiece {
    int demand = -1;         // index into the demands
    std::string mark;        // the demand's mark
    double angle = 0;        // degrees the piece was turned by
    double dx = 0, dy = 0;   // then moved by
    patterns::Piece piece;   // the piece turned and moved into place
};

struct SheetPlan {
    std::vector<PlacedPiece> pieces;
    double usedLength = 0;   // from y = 0 to the top of the highest piece plus the margin
};

struct Plan {
    std::vector<SheetPlan> sheets;
    int pieces = 0;
    double pieceArea = 0;    // mm², outer contours less holes
    double sheetArea = 0;    // mm², whole sheets (the last by its used length with `remnant`)
    double utilisation = 0;  // pieceArea / sheetArea
    int orderings = 0;       // orderings tried
};

// Progress of the search: seconds spent, the time allowed, sheets of the
// best plan so far (0 while there is none). False stops the search.
using Progress = std::function<bool(double spent, double allowed, int bestSheets)>;

// Raised when the search is stopped by its progress.
struct Cancelled {};

// Lays out every demand. Raises store::Error naming a piece and its size
// when it fits no sheet in any orientation, or when the options make no
// sheet. Returns the best plan found when the time runs out; raises
// Cancelled when `progress` says stop.
Plan Nest(const std::vector<Demand>& demands, const Options& options, const Progress& progress = {});

// Raises store::Error as Nest does for the first piece that fits no sheet
// (or for options that make no sheet), without laying anything out.
void CheckFits(const std::vector<Demand>& demands, const Options& options);

// The baseline a plan is judged against: each piece's bounding box (in the
// orientation of its shorter side across the sheet), grown by the gap, laid
// in shelves across the sheet, tallest first. Sheets used.
int ShelfSheets(const std::vector<Demand>& demands, const Options& options);

// ceil(total piece area / sheet area): no plan can use fewer sheets.
int LowerBound(const std::vector<Demand>& demands, const Options& options);

} // namespace nesting
