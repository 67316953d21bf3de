// The start of every sketch and the demo picture, shown at start-up and for
// products without a routine of their own.
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "calc/routines.h"
#include "store/catalogue.h"
#include "store/error.h"

namespace calc {

void ClearSketch(PartRun& u) {
    Canvas& c = u.canvas;
    c.Pen.color = colors::clMedGray;
    c.Pen.style = PenStyle::Solid;
    c.Pen.width = 2;
    c.SetBrushColor(u.windowColour);
    // The rectangle reaches below the surface, which cuts it off.
    c.FillRect(0, 0, 509, 300);
    c.ClearTexts();
}

namespace {

// Loads a bitmap file from the picture folder (name matched without regard
// to case); raises "Cannot open file "<name>". <reason>" when it cannot.
QImage loadPicture(const PartRun& u, const std::string& name) {
    const QString path = QString::fromStdString(store::ResolveDataFile(u.pictureDir, name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw store::Error("Cannot open file \"" + name + "\". " +
                           file.errorString().toStdString());
    QImageReader reader(&file, "BMP");
    QImage img = reader.read();
    if (img.isNull())
        throw store::Error("Cannot open file \"" + name + "\". Bitmap image is not valid");
    return img;
}

} // namespace

void DrawDemoPicture(PartRun& u) {
    // Loaded before anything is drawn: a missing file leaves the surface as it was.
    const QImage picture = loadPicture(u, "Demo5.bmp");
    ClearSketch(u);
    u.canvas.Draw(100, 50, picture);
    u.canvas.Font.color = colors::clMedGray;
    u.canvas.SetFontSize(10);
}

} // namespace calc
