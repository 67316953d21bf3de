// libFuzzer target: a template workbook is a file the user supplies. Any
// bytes must either be refused with DocumentError or filled and written as a
// new workbook; never a crash, a sanitizer report or a runaway allocation.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "docs/workbook.h"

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
        book.SaveNew(out);
    } catch (const docs::DocumentError&) {
    }
    std::remove(out.c_str());
    return 0;
}
