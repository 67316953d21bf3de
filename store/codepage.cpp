// UTF-8 <-> Windows-1251 through iconv, and case folding for comparisons.
//
// iconv is asked once, at first use, what each of the 128 upper bytes of
// Windows-1251 is in UTF-8; the answers are kept in two small tables so that
// loading a table of a hundred thousand rows does not pay an iconv call per
// string. Every mapping therefore comes from the system's converter.
#include "store/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "store/error.h"

namespace store {

namespace {

constexpr char32_t kBad = 0xFFFFFFFF;

// Decodes one UTF-8 character at s[i]; advances i. A broken sequence yields
// kBad and consumes one byte.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) { ++i; return b0; }
    int len;
    char32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; cp = b0 & 0x1F; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; cp = b0 & 0x0F; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; cp = b0 & 0x07; }
    else { ++i; return kBad; }
    if (i + static_cast<size_t>(len) > s.size()) { ++i; return kBad; }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) { ++i; return kBad; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are broken too.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kBad;
    }
    i += static_cast<size_t>(len);
    return cp;
}

void EncodeUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

struct Cp1251Tables {
    std::array<char32_t, 128> upper{};                    // byte 0x80+i -> code point (kBad: unassigned)
    std::array<std::array<char, 4>, 128> utf8{};          // byte 0x80+i -> its UTF-8 bytes, [3] = length
    std::array<std::pair<char32_t, unsigned char>, 128> back{}; // sorted by code point
    size_t backCount = 0;

    Cp1251Tables() {
        iconv_t cd = iconv_open("UTF-8", "CP1251");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw Error(std::string("Windows-1251 conversion is not available: ") + std::strerror(errno));
        for (int i = 0; i < 128; ++i) {
            char in[1] = {static_cast<char>(0x80 + i)};
            char out[8] = {};
            char* inp = in;
            char* outp = out;
            size_t inLeft = 1, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
            char32_t cp = kBad;
            if (r != static_cast<size_t>(-1) && inLeft == 0) {
                std::string_view u(out, sizeof out - outLeft);
                size_t k = 0;
                if (!u.empty()) cp = DecodeUtf8(u, k);
                if (k != u.size()) cp = kBad;
            }
            upper[static_cast<size_t>(i)] = cp;
            if (cp != kBad) back[backCount++] = {cp, static_cast<unsigned char>(0x80 + i)};
            std::string enc;
            if (cp == kBad) enc = "?";
            else EncodeUtf8(cp, enc);
            auto& slot = utf8[static_cast<size_t>(i)];
            for (size_t k = 0; k < enc.size() && k < 3; ++k) slot[k] = enc[k];
            slot[3] = static_cast<char>(std::min<size_t>(enc.size(), 3));
        }
        iconv_close(cd);
        std::sort(back.begin(), back.begin() + static_cast<std::ptrdiff_t>(backCount));
    }

    int ToByte(char32_t cp) const {
        if (cp < 0x80) return static_cast<int>(cp);
        auto first = back.begin(), last = back.begin() + static_cast<std::ptrdiff_t>(backCount);
        auto it = std::lower_bound(first, last, std::make_pair(cp, static_cast<unsigned char>(0)));
        if (it != last && it->first == cp) return it->second;
        return -1;
    }
};

const Cp1251Tables& Tables() {
    static const Cp1251Tables tables;
    return tables;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    const Cp1251Tables& t = Tables();
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, i);
        const int b = cp == kBad ? -1 : t.ToByte(cp);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);
    const Cp1251Tables& t = Tables();
    size_t length = 0;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        length += b < 0x80 ? 1 : static_cast<size_t>(t.utf8[b - 0x80][3]);
    }
    std::string out(length, '\0');
    char* o = out.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *o++ = c;
        } else {
            const auto& enc = t.utf8[b - 0x80];
            for (int k = 0; k < enc[3]; ++k) *o++ = enc[static_cast<size_t>(k)];
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();)
        if (DecodeUtf8(utf8, i) == kBad) return false;
    return true;
}

size_t Utf8Length(std::string_view utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size(); ++n) DecodeUtf8(utf8, i);
    return n;
}

std::string_view Utf8Left(std::string_view utf8, size_t chars) {
    size_t i = 0;
    for (size_t n = 0; n < chars && i < utf8.size(); ++n) DecodeUtf8(utf8, i);
    return utf8.substr(0, i);
}

std::string FitToField(std::string_view utf8, int width) {
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const std::string_view cut = Utf8Left(utf8, w);
    // Text the file cannot hold unchanged is normalised now, not at the save.
    if (IsAscii(cut)) return std::string(cut);
    return Cp1251ToUtf8(Utf8ToCp1251(cut));
}

char32_t FoldChar(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ѐ..Џ (Ё, Ђ, Ѓ, Є, Ѕ, І, Ї, Ј, Љ, Њ, Ћ, Ќ, Ў, Џ)
    if (c >= 0x460 && c <= 0x4BF && (c & 1) == 0) return c + 1; // Ѡ..Ҿ pairs, Ґ among them
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;   // Latin-1 capitals
    return c;
}

std::string FoldCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const char32_t cp = DecodeUtf8(utf8, i);
        if (cp == kBad) out.append(utf8.substr(start, i - start));
        else EncodeUtf8(FoldChar(cp), out);
    }
    return out;
}

namespace {

// A broken byte compares as itself shifted above every code point, so that
// comparisons stay a total order.
char32_t NextForCompare(std::string_view s, size_t& i, bool fold) {
    const size_t start = i;
    const char32_t cp = DecodeUtf8(s, i);
    if (cp == kBad) return 0x110000 + static_cast<unsigned char>(s[start]);
    return fold ? FoldChar(cp) : cp;
}

} // namespace

int CompareText(std::string_view a, std::string_view b, bool caseInsensitive) {
    if (!caseInsensitive) {
        const int r = a.compare(b); // byte order is code point order for UTF-8
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = NextForCompare(a, i, true);
        const char32_t cb = NextForCompare(b, j, true);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool StartsWithText(std::string_view text, std::string_view prefix, bool caseInsensitive) {
    if (!caseInsensitive) return text.substr(0, prefix.size()) == prefix;
    size_t i = 0, j = 0;
    while (j < prefix.size()) {
        if (i >= text.size()) return false;
        if (NextForCompare(text, i, true) != NextForCompare(prefix, j, true)) return false;
    }
    return true;
}

} // namespace store
