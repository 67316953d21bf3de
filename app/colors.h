#pragma once
// The named system colours of the window with their usual RGB values, and the
// two fixed colours given as Windows colour numbers (0x00BBGGRR).
#include <QColor>

#include "ui/controls.h"

namespace app::colors {

inline const QColor cl3DDkShadow{105, 105, 105};
inline const QColor clGradientInactiveCaption{215, 228, 242};
inline const QColor clInactiveCaption{191, 205, 219};
inline const QColor clInactiveCaptionText{67, 78, 84};
inline const QColor clScrollBar{200, 200, 200};
inline const QColor clWindowFrame{100, 100, 100};
inline const QColor clWindow{255, 255, 255};
inline const QColor clWindowText{0, 0, 0};
inline const QColor clBtnFace{240, 240, 240};
inline const QColor clSilver{192, 192, 192};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clNavy{0, 0, 128};

// A Windows colour number: red in the low byte, blue in the third.
inline QColor FromColorRef(unsigned value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
inline const QColor DatePickerGreen = FromColorRef(11980181); // 0xB6CD95
inline const QColor PanelLabelGrey = FromColorRef(6250335);   // 0x5F5F5F

inline QColor WindowColor(ui::WindowColor c) {
    return c == ui::WindowColor::GradientInactiveCaption ? clGradientInactiveCaption
                                                         : cl3DDkShadow;
}

} // namespace app::colors
