// What the template fuzz target is fed: its dictionary is in the format the
// fuzzer reads and names the spreadsheet XML the workbook reader looks for,
// and its mutation below the zip layer gives a package that reads back whole,
// with one part changed.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/documents/docs_fixture.h"
#include "tests/fuzz/template_mutator.h"

namespace docs_test {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The tokens of a dictionary file as the fuzzer decodes them; a line it would
// refuse is a test failure naming the line.
std::set<std::string> ReadDictionary(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::set<std::string> tokens;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const size_t open = line.find('"');
        if (open == std::string::npos || line.size() < open + 2 || line.back() != '"') {
            ADD_FAILURE() << "line " << number << " is not a quoted token: " << line;
            continue;
        }
        const std::string body = line.substr(open + 1, line.size() - open - 2);
        std::string token;
        bool ok = true;
        for (size_t i = 0; ok && i < body.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(body[i]);
            if (c < 32 || c > 126 || c == '"') {
                ok = false; // the fuzzer reads printable ASCII, a quote only escaped
            } else if (c != '\\') {
                token += static_cast<char>(c);
            } else if (i + 1 < body.size() && (body[i + 1] == '\\' || body[i + 1] == '"')) {
                token += body[++i];
            } else if (i + 3 < body.size() && body[i + 1] == 'x' && Hex(body[i + 2]) >= 0 && Hex(body[i + 3]) >= 0) {
                token += static_cast<char>(Hex(body[i + 2]) * 16 + Hex(body[i + 3]));
                i += 3;
            } else {
                ok = false;
            }
        }
        if (!ok || token.empty()) {
            ADD_FAILURE() << "line " << number << " is not a token the fuzzer reads: " << line;
            continue;
        }
        tokens.insert(token);
    }
    return tokens;
}

TEST(FuzzInputs, DictionaryNamesTheSpreadsheetXmlInTheFuzzersFormat) {
    const std::set<std::string> tokens = ReadDictionary(std::string(OZMIRA_FUZZ_DIR) + "/template.dict");
    EXPECT_GE(tokens.size(), 60u);
    for (const char* wanted : {"<sheetData>", "<row r=\"", "<c r=\"", "t=\"inlineStr\"", "<is>", "<f>",
                               "<calcPr", "fullCalcOnLoad=\"1\"", "<sheets>", "r:id=\"", "<Relationship",
                               "Target=\"", "/officeDocument", "/calcChain", "<Override", "spans=\"",
                               "customFormat=\"1\"", "<col ", "SUM(F3:F5000)", "{номер}", "{фирма}", "{дата}"})
        EXPECT_EQ(tokens.count(wanted), 1u) << wanted;
}

// A mutation that marks the start of the part it is given.
size_t Mark(uint8_t* data, size_t size, size_t maxSize) {
    const char mark[] = "MUTATED";
    const size_t n = sizeof mark - 1;
    if (maxSize < n) return size;
    std::memcpy(data, mark, n);
    return size < n ? n : size;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzInputs, MutationInsideTheZipKeepsAPackageThatReadsBackWhole) {
    TempDir scratch;
    for (docs::Document d : {docs::Document::Proposal, docs::Document::Invoice, docs::Document::Release,
                             docs::Document::WorkOrder, docs::Document::Payroll}) {
        const std::string name = docs::TemplateName(d);
        const std::string path = std::string(OZMIRA_TEMPLATES_DIR) + "/" + name + ".xlsx";
        const std::string original = FileBytes(path);
        const std::vector<docs::PackagePart> before = docs::ReadPackage(path);
        for (unsigned seed : {0u, 1u, 2u, 3u, 7u, 12u}) {
            std::vector<uint8_t> data(original.begin(), original.end());
            data.resize(original.size() + 8192);
            const size_t made = fuzz_template::MutateInsideZip(data.data(), original.size(), data.size(), seed,
                                                               Mark, scratch.path());
            ASSERT_GT(made, 0u) << name << " seed " << seed;
            {
                std::ofstream out(scratch / "back.xlsx", std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(made));
            }
            const std::vector<docs::PackagePart> after = docs::ReadPackage(scratch / "back.xlsx");
            ASSERT_EQ(after.size(), before.size()) << name;
            int changed = 0;
            for (size_t i = 0; i < after.size(); ++i) {
                EXPECT_EQ(after[i].name, before[i].name);
                if (after[i].data == before[i].data) continue;
                ++changed;
                EXPECT_EQ(after[i].data.rfind("MUTATED", 0), 0u) << name << " " << after[i].name;
                // Every other time the worksheet is the part mutated.
                if (seed & 1u) {
                    EXPECT_NE(before[i].data.find("<sheetData"), std::string::npos) << after[i].name;
                }
            }
            EXPECT_EQ(changed, 1) << name << " seed " << seed;
        }
    }
    // Bytes that are no zip, or a result that does not fit, are left to the
    // fuzzer's own mutation.
    std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'};
    EXPECT_EQ(fuzz_template::MutateInsideZip(junk.data(), junk.size(), junk.size(), 1, Mark, scratch.path()), 0u);
    EXPECT_EQ(std::string(junk.begin(), junk.end()), "not a zip");
    const std::string small = FileBytes(std::string(OZMIRA_TEMPLATES_DIR) + "/KomPr.xlsx");
    std::vector<uint8_t> data(small.begin(), small.end());
    EXPECT_EQ(fuzz_template::MutateInsideZip(data.data(), data.size(), 100, 1, Mark, scratch.path()), 0u);
}

} // namespace
} // namespace docs_test
