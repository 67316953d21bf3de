/*
 * Turns a pattern into a drawing file: the extension, compared without regard to case, picks the
 * format, the pieces are laid out on one sheet, and the encoded bytes go to disk in one call whose
 * failure is rethrown with the path in the message.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "patterns/export.h"
#include "store/cdsfile.h"
#include "store/error.h"

namespace patterns {

void WriteFileWhole(const std::string& path, const std::vector<char>& bytes) {
    try {
        store::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (const store::Error& e) {
        throw store::Error("Не удалось записать файл " + path + ": " + e.what());
    }
}

void WritePattern(const PartPattern& p, const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext != ".dxf" && ext != ".svg" && ext != ".pdf")
        throw store::Error("Формат файла " + path + " не поддерживается: нужен .dxf, .svg или .pdf");
    // Both refusals come before layout and writing, so a rejected call leaves an existing file at
    // path as it was.
    if (p.pieces.empty()) throw store::Error("У изделия нет деталей из листа: " + p.item);
    const Sheet s = LayOut(p);
    WriteFileWhole(path, ext == ".dxf" ? DxfBytes(s) : ext == ".svg" ? SvgBytes(s) : PdfBytes(s));
}

} // namespace patterns
