#pragma once
// Mutation of a workbook below its zip layer, for the template fuzz target:
// the package is unpacked, one of its parts is changed by the fuzzer's own
// mutator, and the parts are packed again. A mutation of the zip bytes
// themselves almost always breaks a checksum or the compressed stream and
// stops in the zip reader; this way the XML inside reaches the workbook
// reader, whatever the compression of the seed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "documents/workbook.h"

namespace fuzz_template {

// Changes a buffer of `size` bytes in place within `maxSize` and returns its
// new size, as libFuzzer's LLVMFuzzerMutate does.
using PartMutator = size_t (*)(uint8_t* data, size_t size, size_t maxSize);

// Unpacks the workbook in `data`, lets `mutate` change one part (picked by
// `seed`: the worksheet with sheetData every other time, any part else) and
// packs it again into `data`. Returns the new size, or 0 when `data` is not a
// package that can be read or the packed result is larger than `maxSize`;
// the caller then mutates the bytes as they are. `scratch` is a folder for
// the two files the zip library reads and writes.
inline size_t MutateInsideZip(uint8_t* data, size_t size, size_t maxSize, unsigned seed,
                              PartMutator mutate, const std::string& scratch) {
    const std::string in = scratch + "/mutate-in.xlsx";
    const std::string out = scratch + "/mutate-out.xlsx";
    {
        std::ofstream f(in, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!f) return 0;
    }
    std::vector<docs::PackagePart> parts;
    try {
        parts = docs::ReadPackage(in);
    } catch (const docs::DocumentError&) {
        return 0;
    }
    std::vector<size_t> files, sheets;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].name.empty() && parts[i].name.back() == '/') continue;
        files.push_back(i);
        if (parts[i].data.find("<sheetData") != std::string::npos) sheets.push_back(i);
    }
    if (files.empty()) return 0;
    const std::vector<size_t>& pool = (seed & 1u) && !sheets.empty() ? sheets : files;
    docs::PackagePart& part = parts[pool[(seed >> 1) % pool.size()]];
    const size_t room = part.data.size() + 1024;
    std::vector<uint8_t> buf(room);
    if (!part.data.empty()) std::memcpy(buf.data(), part.data.data(), part.data.size());
    const size_t made = mutate(buf.data(), part.data.size(), room);
    part.data.assign(reinterpret_cast<const char*>(buf.data()), made < room ? made : room);
    std::remove(out.c_str());
    try {
        docs::WritePackage(out, parts);
    } catch (const docs::DocumentError&) {
        return 0;
    }
    std::ifstream f(out, std::ios::binary);
    const std::string packed{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (packed.empty() || packed.size() > maxSize) return 0;
    std::memcpy(data, packed.data(), packed.size());
    return packed.size();
}

} // namespace fuzz_template
