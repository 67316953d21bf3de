// DXF through dxflib: AutoCAD 2000 (AC1015) in millimetres.
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

#include "patterns/export.h"
#include "store/cdsfile.h"
#include "store/error.h"

namespace patterns {

namespace {

// Texts of a DXF before 2007 are not UTF-8: every character outside ASCII is
// written as the escape \U+XXXX, which readers turn back into the character.
std::string DxfText(const std::string& utf8) {
    // Decodes one UTF-8 character per turn: the lead byte gives the length and the top bits, each
    // following byte adds six more. For "К", bytes D0 9A, 0x10 shifted by six plus 0x1A gives
    // 0x41A, written as \U+041A.
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0) { cp = c & 0x07; len = 4; }
        else if (c >= 0xE0) { cp = c & 0x0F; len = 3; }
        else if (c >= 0xC0) { cp = c & 0x1F; len = 2; }
        // The bound on i + k stops a sequence cut off at the end of the text from reading past it.
        for (size_t k = 1; k < len && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
            out += buf;
        }
    }
    return out;
}

// Flag 1 closes the polyline, so the first vertex is not repeated at the end. A vertex's bulge
// belongs to the segment that starts at it, and the last one's to the closing segment.
void WriteContour(DL_Dxf& dxf, DL_WriterA& dw, const Contour& c, const DL_Attributes& attr) {
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(c.v.size()), 0, 0, 1), attr);
    for (const Vertex& v : c.v) dxf.writeVertex(dw, DL_VertexData(v.x, v.y, 0, v.bulge));
    dxf.writePolylineEnd(dw);
}

// Owns a file on disk for as long as the object lives; the destructor removes it on the error
// paths too.
struct TempFile {
    std::string path;
    TempFile() {
        const char* dir = std::getenv("TMPDIR");
        path = std::string(dir && *dir ? dir : "/tmp") + "/ozmira-dxf-XXXXXX";
        // mkstemp creates the file and overwrites the six X's in place, hence the writable data().
        // The descriptor is closed at once because dxflib opens the file again by its name.
        const int fd = ::mkstemp(path.data());
        if (fd < 0) throw store::Error("Не удалось создать временный файл DXF");
        ::close(fd);
    }
    ~TempFile() { ::unlink(path.c_str()); }
};

} // namespace

// Writes the sections in the order a DXF has them: header, tables, blocks, entities, objects.
// Layers, line types and the text style are declared in the tables before entities name them.
// dxflib writes to a file, so the bytes go through a TempFile and are read back.
std::vector<char> DxfBytes(const Sheet& s, const std::vector<Contour>& extra,
                           const std::string& extraLayer) {
    TempFile tmp;
    {
        // The inner block destroys the writer before the file is read back, so nothing stays in
        // its buffers; tmp is declared outside it so that the file still exists then.
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(tmp.path.c_str(), DL_Codes::AC1015));
        if (!dw) throw store::Error("Не удалось создать временный файл DXF");
        // writeHeader leaves the header section open, which lets the two variables below join it
        // before sectionEnd.
        dxf.writeHeader(*dw);
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4); // millimetres
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1); // metric
        dw->sectionEnd();

        dw->sectionTables();
        dxf.writeVPort(*dw);
        // The count announced here must match the line types written before tableEnd; the same
        // holds for the other tables opened with a count.
        dw->tableLinetypes(3);
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        dw->tableEnd();
        std::vector<std::pair<std::string, int>> layers = {
            {"0", 7}, {"CUT", 7}, {"BEND", 5}, {"MARK", 3}};
        // The layer is declared only when it has a name, so a caller passing contours in `extra`
        // has to name their layer as well.
        if (!extraLayer.empty()) layers.push_back({extraLayer, 8});
        dw->tableLayers(static_cast<int>(layers.size()));
        for (const auto& [name, colour] : layers)
            dxf.writeLayer(*dw, DL_LayerData(name, 0),
                           DL_Attributes("", colour, -1, 15, "CONTINUOUS"));
        dw->tableEnd();
        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
        // writeBlockRecord leaves its table open, unlike writeDimStyle above, so tableEnd has to
        // follow it.
        dxf.writeBlockRecord(*dw);
        dw->tableEnd();
        dw->sectionEnd();

        dw->sectionBlocks();
        // These are the names writeBlockRecord has listed. The blocks stay empty, as the drawing
        // itself goes into the entities section.
        for (const char* b : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
            dxf.writeBlock(*dw, DL_BlockData(b, 0, 0.0, 0.0, 0.0));
            dxf.writeEndBlock(*dw, b);
        }
        dw->sectionEnd();

        dw->sectionEntities();
        // Colour 256, width -1 and BYLAYER leave the look of an entity to its layer, so a change
        // to the layer table restyles everything on it.
        const DL_Attributes cut("CUT", 256, -1, -1, "BYLAYER");
        const DL_Attributes bend("BEND", 256, -1, -1, "BYLAYER");
        const DL_Attributes mark("MARK", 256, -1, -1, "BYLAYER");
        for (const Contour& c : extra)
            WriteContour(dxf, *dw, c, DL_Attributes(extraLayer, 256, -1, -1, "BYLAYER"));
        // Coordinates are written as they stand, so the pieces must already be in place. Holes
        // share the CUT layer with the outer contour.
        for (const Placed& p : s.pieces) {
            WriteContour(dxf, *dw, p.piece.outer, cut);
            for (const Contour& h : p.piece.holes) WriteContour(dxf, *dw, h, cut);
            for (const Segment& f : p.piece.folds)
                dxf.writeLine(*dw, DL_LineData(f.x1, f.y1, 0, f.x2, f.y2, 0), bend);
            // Centred on its point both ways, whatever the reader's font.
            dxf.writeText(*dw,
                          DL_TextData(p.textX, p.textY, 0, p.textX, p.textY, 0, p.textHeight, 1, 0, 1, 2,
                                      DxfText(p.mark), "Standard", 0),
                          mark);
        }
        // Justification 0, 0 puts the left end of the baseline at the insertion point, so the
        // second point stays unused, unlike in the centred marks above.
        if (!s.title.empty())
            dxf.writeText(*dw,
                          DL_TextData(s.titleX, s.titleY, 0, 0, 0, 0, s.titleHeight, 1, 0, 0, 0,
                                      DxfText(s.title), "Standard", 0),
                          mark);
        // Notes take the title's left edge and height; only the baseline is their own.
        for (const Sheet::Note& n : s.notes)
            dxf.writeText(*dw,
                          DL_TextData(s.titleX, n.y, 0, 0, 0, 0, s.titleHeight, 1, 0, 0, 0, DxfText(n.text),
                                      "Standard", 0),
                          mark);
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dw->close();
    }
    // Read only after the writer has closed the file; tmp deletes it when the function returns.
    const std::vector<uint8_t> bytes = store::ReadFileBytes(tmp.path);
    return std::vector<char>(bytes.begin(), bytes.end());
}

} // namespace patterns
