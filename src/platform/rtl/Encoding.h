#pragma once
// Text encodings. Text inside the program is UTF-8; files and 8-bit layouts are UTF-8,
// Windows-1252 or ISO-8859-1.
//
// Encoding into an 8-bit code page never fails: a character the code page lacks becomes its
// closest Latin form, one character for one ("–" -> "-", "ő" -> "o", "€" -> "E" in ISO-8859-1),
// else "?" (emoji, CJK, a byte that is not UTF-8). The character count is kept, so texts padded
// to a width keep their width.
//
// Decoding never fails either: teAuto takes valid UTF-8 as UTF-8 and anything else as
// Windows-1252. A leading UTF-8 byte-order mark is always dropped, and the text after it is read
// as UTF-8 when it is valid UTF-8, whatever encoding was asked. With teAuto a UTF-16 byte-order
// mark makes the text UTF-16. With teUTF8, bytes that are not UTF-8 become U+FFFD. The five byte values Windows-1252 leaves undefined decode to the control
// characters of the same number, as the platform does, so they survive a round trip.

#include <string>
#include <string_view>

namespace escrita {

enum TTextEncoding : int { teAuto, teUTF8, teWindows1252, teISO88591 };

// One character of UTF-8 text at prPos, moving prPos past it. A byte that does not start a
// valid sequence is one character: it answers cInvalidUtf8 and moves one byte.
inline constexpr char32_t cInvalidUtf8 = 0xFFFD;
char32_t NextUtf8Char(std::string_view prText, size_t& prPos);
void AppendUtf8(std::string& prText, char32_t prChar);
// Characters of UTF-8 text (as NextUtf8Char counts them).
int Utf8Length(std::string_view prText);
// Byte offset of the character numbered prIndex (0-based); prText.size() past the end.
size_t Utf8Offset(std::string_view prText, int prIndex);

bool IsValidUtf8(std::string_view prText);
// No byte of the text at or above 0x80 (plain ASCII: the same in UTF-8 and the 8-bit code pages).
bool IsAscii(std::string_view prText);
// Text as it was read, made to count its characters as the 8-bit files and the database will hold
// them: a letter followed by a separate combining accent (decomposed text) becomes the one accented
// letter; an accent that has no accented form with its letter, and the invisible characters (byte-order
// mark, zero-width spaces and joiners), are dropped, as the 8-bit conversion drops them. Other text is
// unchanged.
std::string NormalizaTexto(std::string_view prUtf8);
// False when NormalizaTexto would return the text unchanged (no accent or invisible character can
// be in it): a caller holding the text can then keep it without a copy.
bool PodeMudarAoNormalizar(std::string_view prUtf8);
bool HasUtf8Bom(std::string_view prBytes);

// UTF-8 text -> bytes of the encoding (teAuto and teUTF8 keep UTF-8; invalid UTF-8 bytes become "?").
std::string EncodeText(std::string_view prUtf8, TTextEncoding prEncoding);
// Bytes of the encoding -> UTF-8 text (see the rules above).
std::string DecodeText(std::string_view prBytes, TTextEncoding prEncoding = teAuto);
// The encoding DecodeText(prBytes, teAuto) reads prBytes with (teUTF8 or teWindows1252;
// teUTF8 also for UTF-16 text, which decodes to UTF-8).
TTextEncoding DetectEncoding(std::string_view prBytes);

std::string Utf8ToWin1252(std::string_view prUtf8);
std::string Win1252ToUtf8(std::string_view prBytes);
// UTF-8 text keeping only the characters Windows-1252 defines, as a WIN1252 database stores them:
// every other character (the five code points the code page leaves undefined included) becomes its
// closest Latin form, else "?".
std::string Utf8SomenteWin1252(std::string_view prUtf8);
// Whether Utf8SomenteWin1252 gives the text back as it is: every character one Windows-1252 defines.
bool Utf8JaWin1252(std::string_view prUtf8);
// The characters of the text (as Utf8Length counts them) when Utf8JaWin1252 holds, else -1: both
// answers in one pass, for a text checked against a column's size.
int Utf8CaracteresWin1252(std::string_view prUtf8);
std::string Utf8ToLatin1(std::string_view prUtf8);
std::string Latin1ToUtf8(std::string_view prBytes);

// UTF-8 text -> 7-bit ASCII, each character replaced by its closest Latin form ("ção" -> "cao",
// "º" -> "o", "“" -> "\""), else "?". Used for accent removal.
std::string Utf8ToAscii(std::string_view prUtf8);

// Reads a whole file as bytes; raises Exception naming the file when it cannot be read.
std::string ReadFileBytes(const std::string& prFileName);
// Writes (replaces) a whole file; raises Exception naming the file when it cannot be written.
void WriteFileBytes(const std::string& prFileName, std::string_view prBytes);

}  // namespace escrita
