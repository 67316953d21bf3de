// ozmira-pack-xlsx: packs the parts of a workbook kept as files in the
// repository into an .xlsx file. The build runs it for every template.
//   ozmira-pack-xlsx OUT.xlsx DIR...
// The parts are the files under the folders given; a file of a later folder
// replaces the one of the same name in an earlier one. Every part must be
// well-formed XML. The content types come first in the package, as
// spreadsheet applications expect.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "documents/workbook.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ozmira-pack-xlsx OUT.xlsx DIR...\n");
        return 2;
    }
    try {
        std::map<std::string, std::string> files; // part name -> path
        for (int i = 2; i < argc; ++i) {
            const fs::path root(argv[i]);
            for (const auto& e : fs::recursive_directory_iterator(root))
                if (e.is_regular_file())
                    files[fs::relative(e.path(), root).generic_string()] = e.path().string();
        }
        std::vector<docs::PackagePart> parts;
        for (const auto& [name, path] : files) {
            std::ifstream in(path, std::ios::binary);
            std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            pugi::xml_document doc;
            const pugi::xml_parse_result r = doc.load_buffer(data.data(), data.size());
            if (!r) throw docs::DocumentError(path + ": " + r.description());
            parts.push_back({name, std::move(data)});
        }
        std::stable_partition(parts.begin(), parts.end(), [](const docs::PackagePart& p) {
            return p.name == "[Content_Types].xml";
        });
        const std::string out = argv[1];
        const std::string temp = out + ".tmp";
        fs::remove(temp);
        docs::WritePackage(temp, parts);
        fs::rename(temp, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ozmira-pack-xlsx: %s\n", e.what());
        return 1;
    }
    return 0;
}
