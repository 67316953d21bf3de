/*
 * Tries the part families in turn until one accepts the node, then cleans and orients the contours
 * it produced.
 */
#include "patterns/build.h"

namespace patterns {

PartPattern BuildPattern(const PartSizes& s, bool net) {
    PartPattern p;
    p.item = s.itemSpec;
    p.thickness = s.thicknessText;
    p.material = s.materialSpec;
    p.net = net;
    if (BuildRoundPattern(s, net, p) || BuildCombinedPattern(s, net, p) ||
        BuildRectPattern(s, net, p)) {
        for (Piece& piece : p.pieces) {
            Clean(piece.outer);
            Orient(piece.outer, true);
            for (Contour& h : piece.holes) {
                Clean(h);
                Orient(h, false);
            }
        }
    }
    // An unclaimed node still returns its item, thickness and material, without pieces.
    return p;
}

} // namespace patterns
