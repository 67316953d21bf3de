#pragma once
// Writing cutting patterns: DXF for the cutting table, SVG at true size, and
// PDF at 1:1 tiled over A4 pages. Every file is written whole or not at all
// (temporary file, sync, rename); a failure raises store::Error naming the
// file and the cause.
#include <string>
#include <vector>

#include "patterns/pattern.h"

namespace patterns {

// A piece placed for drawing: the piece moved into place, and where its
// mark text goes.
struct Placed {
    Piece piece;
    std::string mark;          // "Колено 2 ×3"
    double textX = 0, textY = 0, textHeight = 5;
};

struct Sheet {
    std::vector<Placed> pieces;
    std::string title;         // item, thickness, material
    double titleX = 0, titleY = 0, titleHeight = 7;
    // Lines under the title, in its height: the parts not cut from sheet,
    // with their sizes, and the baseline of each.
    struct Note {
        std::string text;
        double y = 0;
    };
    std::vector<Note> notes;
    Box bounds;                // of everything drawn
};

// The mark of a piece: its name and its count, "Колено 2 ×3".
std::string MarkOf(const Piece& p);
// A point inside the piece (off its holes) where a text of height `h`
// centred on it stays well inside, with the largest height up to `maxH`
// that does.
void PlaceMark(const Piece& p, const std::string& text, double maxH, double& x, double& y,
               double& h);
// Each distinct piece once, at least `gap` mm from every other one, in rows
// no wider than `rowWidth` mm (a wider piece takes a row of its own), with
// the title above them.
Sheet LayOut(const PartPattern& p, double gap = 20, double rowWidth = 3000);

// The DXF of a laid-out sheet: AutoCAD 2000, millimetres, layers CUT (closed
// outer contours and holes), BEND (fold lines) and MARK (texts). `extra`
// closed polylines go on the layer `extraLayer` (the sheet's outline of a
// cutting plan).
std::vector<char> DxfBytes(const Sheet& s, const std::vector<Contour>& extra = {},
                           const std::string& extraLayer = {});
// SVG at true size: width and height in mm, one group per layer.
std::vector<char> SvgBytes(const Sheet& s);
// PDF at 1:1 on A4 pages; a sheet larger than a page is split over numbered
// pages with overlap marks, each page carrying a 100 mm calibration bar.
std::vector<char> PdfBytes(const Sheet& s);

// The line naming a part that is not cut from sheet.
std::string NoteOf(const NonFlat& n);
// Why a pattern has no pieces: "нет деталей из листа" and, each after `sep`,
// the parts not cut from sheet; or, without those, that the node has no
// calculation.
std::string NoSheetReason(const PartPattern& p, const std::string& sep);

// Writes the pattern to `path` in the format its extension names (.dxf,
// .svg, .pdf, any case). Raises store::Error for another extension, a
// pattern without pieces, or a file that cannot be written.
void WritePattern(const PartPattern& p, const std::string& path);

// Replaces `path` with `bytes` atomically; a failure names the file.
void WriteFileWhole(const std::string& path, const std::vector<char>& bytes);

} // namespace patterns
