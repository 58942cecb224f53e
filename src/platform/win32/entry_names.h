// What a directory entry's name stands for. Stories were made on Windows, where names
// are Shift-JIS bytes, and unpackers on Linux leave them three ways besides UTF-8: as
// the raw bytes, or as mojibake from reading the bytes as code page 437 or 1252.
#pragma once

#include <string>
#include <vector>

// How an entry's name was written, best first: where two entries stand for one name,
// the better kind wins.
enum class EntrySpelling { Utf8, RawCp932, Cp437Mojibake, Cp1252Mojibake };

struct EntryMeaning {
  std::string utf8; // the Shift-JIS name it stands for, in UTF-8
  EntrySpelling spelling;
};

// Every name the entry may stand for; none for a name that is none of the four.
std::vector<EntryMeaning> MeaningsOf(const std::string &entryName);

// The form names are compared in: ASCII letters folded, as Windows compares them.
std::string FoldedName(const std::string &utf8);
