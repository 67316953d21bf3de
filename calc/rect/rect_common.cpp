#include "calc/rect/rect_common.h"

#include "store/numtext.h"

namespace calc::rect {

double SideB(Unit1& u) {
    const double b = u.ctx.D2Edited ? store::StrToFloat(u.form.EdtD2.text) : u.ctx.SizeD;
    u.ctx.SizeD2 = b;
    return b;
}

} // namespace calc::rect
