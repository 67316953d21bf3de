#pragma once
// Texts are UTF-8 inside the program and Windows-1251 in table files.
// Conversions go through iconv; a character Windows-1251 cannot hold becomes
// "?", and so does every byte of a broken UTF-8 sequence. String widths count
// characters (code points), which is also the byte count in Windows-1251.
#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// UTF-8 -> Windows-1251 bytes; unrepresentable characters become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
// Windows-1251 bytes -> UTF-8; the one unassigned byte (0x98) becomes '?'.
std::string Cp1251ToUtf8(std::string_view bytes);

// True when every byte of the text belongs to a well-formed UTF-8 sequence
// (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view utf8);
// Number of characters of a UTF-8 text (a broken byte counts as one).
size_t Utf8Length(std::string_view utf8);
// The first `chars` characters of a UTF-8 text.
std::string_view Utf8Left(std::string_view utf8, size_t chars);
// What a string field of `width` characters keeps of a text: cut to the width
// and passed through Windows-1251, so memory holds exactly what the file will.
std::string FitToField(std::string_view utf8, int width);

// Case folding for case-insensitive comparison: Latin and Cyrillic letters
// (including Ё and the other Cyrillic letters of Windows-1251) to lower case.
char32_t FoldChar(char32_t c);
std::string FoldCase(std::string_view utf8);
// Three-way comparison of two UTF-8 texts by code point, optionally folded.
int CompareText(std::string_view a, std::string_view b, bool caseInsensitive);
bool StartsWithText(std::string_view text, std::string_view prefix, bool caseInsensitive);

} // namespace store
