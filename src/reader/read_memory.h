// The pages a reader has read in a story, kept across runs: each page known by its
// scenario file and its record there, held as runs of consecutive records, so that a
// story read from its start to a choice is one run. Whether a page was read, nothing more.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct PageId {
  int scenario = 0; // the game's file number, 0 for txt\scn01.txt
  int record = 0;
  bool operator==(const PageId &) const = default;
};

class ReadMemory {
public:
  bool Has(PageId page) const;
  // True when the page had not been read.
  bool Mark(PageId page);
  // Every page of `other` too.
  void Add(const ReadMemory &other);
  // Every record from `first` to `last` of a file.
  void AddRun(int scenario, int first, int last);
  // Changes whenever pages are added.
  uint64_t Revision() const { return revision_; }
  size_t RunCount() const;

  // The file's text: its first line names it, then one run a line, "FILE FIRST LAST".
  std::string Text() const;

private:
  // For each scenario file, the first record of each run and its last.
  std::map<int, std::map<int, int>> runs_;
  uint64_t revision_ = 0;
};

struct ParsedReadMemory {
  ReadMemory memory;
  bool recognised = false; // the first line names the file
  int ignoredLines = 0;    // lines after it that are not a run
};

ParsedReadMemory ParseReadMemory(std::string_view text);
