// The heap a CSV import takes at its peak, counted by this program's own
// operator new and delete: reading a table from CSV holds the packet it
// builds and one batch of rows, not several copies of every row. A program of
// its own, so that the counting allocator serves no other test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "store/csvimport.h"
#include "store/numtext.h"

namespace {

// Bytes allocated through operator new now and at most since the last reset.
std::atomic<size_t> g_now{0};
std::atomic<size_t> g_peak{0};

// Each block carries its size in front, kept at the alignment new promises.
constexpr size_t kHead = alignof(std::max_align_t);

void* Take(size_t size) {
    void* raw = std::malloc(size + kHead);
    if (!raw) return nullptr;
    *static_cast<size_t*>(raw) = size;
    const size_t now = g_now.fetch_add(size) + size;
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(raw) + kHead;
}

void Give(void* p) {
    if (!p) return;
    void* raw = static_cast<char*>(p) - kHead;
    g_now.fetch_sub(*static_cast<size_t*>(raw));
    std::free(raw);
}

} // namespace

void* operator new(size_t size) {
    if (void* p = Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    if (void* p = Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, size_t) noexcept { Give(p); }
void operator delete[](void* p, size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }

namespace {

// 30 000 order lines, about 2,5 MB of CSV: the peak of the import beyond the
// text itself stays within three times the text (the packet it builds is
// about as large as the text). Holding every line as fields and then as rows
// took about ten times the text.
TEST(CsvImportPeak, HoldsThePacketAndOneBatchOfRows) {
    std::string csv = "NZap;Nzakaza;KodIzd;IzdName;EdIzm;CenaMat1Ed;CenaWork1ed;Stoimost;KolEd\n";
    constexpr int kLines = 30000;
    for (int i = 0; i < kLines; ++i)
        csv += std::to_string(i + 1) + ";" + std::to_string(i / 20 + 1) + ";" + std::to_string(i % 49) +
               ";Воздуховод прямошовный d=" + std::to_string(100 + i % 9) + ";шт.;" +
               store::FloatToStr(100.25 + i % 7) + ";40,5;" + store::FloatToStr(140.75 + i % 7) + ";" +
               std::to_string(1 + i % 3) + "\n";
    const size_t before = g_now.load();
    g_peak.store(before);
    const std::vector<uint8_t> packet = store::ImportCsv(csv, 1);
    const size_t peak = g_peak.load() - before;
    EXPECT_GT(packet.size(), csv.size() / 2);
    EXPECT_LT(peak, 3 * csv.size()) << "peak " << peak << " bytes for " << csv.size() << " bytes of CSV";
}

} // namespace
