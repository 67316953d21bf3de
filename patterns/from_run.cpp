/*
 * Merges the results held in the run's context with the sizes typed in the panel into one
 * PartSizes, noting for most optional fields whether they could be read instead of raising an
 * error.
 */
#include "patterns/from_run.h"

#include "store/error.h"
#include "store/numtext.h"

namespace patterns {

namespace {

// `out` is assigned only after the text has parsed, so a hidden or unreadable field leaves the
// caller's value as it was.
bool Read(const ui::Edit& e, double& out) {
    if (!e.visible) return false;
    try {
        out = store::StrToFloat(e.text);
        return true;
    } catch (const store::Error&) {
        return false;
    }
}

} // namespace

PartSizes SizesFromRun(const calc::CalcContext& c, const ui::ParamPanel& f) {
    PartSizes s;
    s.node = c.ProductType;
    s.d = c.SizeD;
    s.d2 = c.SizeD2;
    double v = 0;
    // A readable field overrides the run's SizeD2; otherwise the value set above stays.
    if (Read(f.EdtD2, v)) s.d2 = v;
    s.hasL = Read(f.EdtL, s.L);
    s.hasNn = Read(f.EdtNn, s.Nn);
    s.has5 = Read(f.Edt5, s.s5);
    s.hasNv = Read(f.EdtNv, s.Nv);
    s.hasSmY = Read(f.EdtSmY, s.SmY);
    try {
        // Read whether or not the box is visible, and 0 when its text is not a number.
        s.angle = store::StrToFloat(f.CmbAngle.text);
    } catch (const store::Error&) {
        s.angle = 0;
    }
    s.thicknessText = f.CmbThickness.text;
    s.SeamA = c.SeamA;
    s.SeamB = c.SeamB;
    s.SeamCount = c.SeamCount;
    s.BlankWidth = c.BlankWidth;
    s.LenNn = c.LenNn;
    s.LenNv = c.LenNv;
    s.LenStd = c.LenStd;
    s.SheetLen = c.SheetLen;
    s.itemSpec = c.ItemSpec;
    s.materialSpec = c.MaterialSpec;
    return s;
}

} // namespace patterns
