// libFuzzer target: a template workbook is a file the user supplies. Any
// bytes must either be refused with DocumentError or filled and written as a
// new workbook; never a crash, a sanitizer report or a runaway allocation.
// Inputs are mostly mutated inside their zip layer (template_mutator.h), so
// that the workbook reader sees well-packed parts with damaged XML; the seeds
// are the templates the build packs, and template.dict lists the tokens of
// the spreadsheet XML.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "documents/workbook.h"
#include "tests/fuzz/template_mutator.h"

namespace {

std::string TempPath(const char* suffix) {
    static const std::string dir = [] {
        char pattern[] = "/tmp/ozmira-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made) std::abort();
        return std::string(made);
    }();
    return dir + "/" + suffix;
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// One mutation in eight goes to the zip bytes as they are, to keep the zip
// reader fuzzed too; the others go to a part inside.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    if (seed % 8 != 0) {
        static const std::string scratch = TempPath("");
        const size_t made = fuzz_template::MutateInsideZip(data, size, maxSize, seed / 8, LLVMFuzzerMutate, scratch);
        if (made) return made;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = TempPath("template.xlsx");
    const std::string out = TempPath("filled.xlsx");
    std::remove(out.c_str());
    if (FILE* f = std::fopen(in.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        std::abort();
    }
    try {
        docs::Workbook book(in);
        book.SetInteger(3, 1, 1);
        book.SetText(3, 2, "Отвод d200*90гр.R200 t 0,55");
        book.SetMoney(3, 5, store::Money::fromUnits(2500000));
        book.SetText(5003, 6, "итог");
        book.CoverRows(3, 5003);
        book.FillPlaceholders({{"номер", "12"}, {"фирма", "ООО \"Вент\""}, {"дата", "15.12.2026"}});
        book.SaveNew(out);
    } catch (const docs::DocumentError&) {
    }
    std::remove(out.c_str());
    return 0;
}
