// An archive read through libarchive from a descriptor the caller holds: its members'
// headers one after another, and the bytes of the current one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct archive;
struct ArchiveInput; // the descriptor and where libarchive reads it

// How an lzh's names are read: an lzh says nothing of their encoding; Windows wrote
// Shift-JIS, Linux tools write the locale's (UTF-8).
enum class LzhNames { ShiftJis, AsTheyAre };

class ArchiveReader {
public:
  // Reads from `descriptor` (a regular file, never changed by the reader) by offset, so
  // several readers may share it.
  ArchiveReader(int descriptor, int64_t size, LzhNames lzhNames);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader &) = delete;
  ArchiveReader &operator=(const ArchiveReader &) = delete;

  struct Header {
    std::string name;  // the bytes the archive holds (UTF-8 where it says so)
    int64_t size = -1; // what the header claims; -1 when it says nothing
    unsigned type = 0; // AE_IFREG, AE_IFDIR, ...
    bool hardLink = false;
    bool encrypted = false;
  };
  // The next member's header; false at the end, or on damage (then Error() says why).
  bool Next();
  const Header &Current() const { return current_; }
  // Whether a member's bytes can be reached without reading those before it: a zip, an
  // lzh or a tar left uncompressed. Known after the first header.
  bool ReachesMembersDirectly() const;
  bool IsLzh() const;

  // The current member's bytes, counted as they are inflated: none when they are more
  // than `maxBytes` (`tooLarge`) or cannot be read (Error()).
  std::optional<std::string> Data(size_t maxBytes, bool &tooLarge);
  // Passes the current member's bytes to `sink` a block at a time, at most `maxBytes`.
  template <typename Sink> bool Stream(size_t maxBytes, bool &tooLarge, Sink sink);

  const std::string &Error() const { return error_; }

private:
  // The next block of the current member's bytes and where in the member it lies (a
  // sparse member's holes are the gaps between blocks).
  bool Block(const void *&bytes, size_t &size, int64_t &offset, bool &end);

  std::unique_ptr<ArchiveInput> input_;
  archive *archive_ = nullptr;
  Header current_;
  std::string error_;
};

template <typename Sink> bool ArchiveReader::Stream(size_t maxBytes, bool &tooLarge, Sink sink) {
  static const char zeros[4096] = {};
  tooLarge = false;
  int64_t total = 0;
  for (;;) {
    const void *bytes = nullptr;
    size_t size = 0;
    int64_t offset = 0;
    bool end = false;
    if (!Block(bytes, size, offset, end))
      return false;
    if (end)
      return true;
    if (offset < total)
      return false;
    if (static_cast<uint64_t>(offset) + size > maxBytes) {
      tooLarge = true;
      return false;
    }
    for (; total < offset; total += std::min<int64_t>(offset - total, sizeof zeros))
      if (!sink(zeros, std::min<int64_t>(offset - total, sizeof zeros)))
        return false;
    total += static_cast<int64_t>(size);
    if (!sink(static_cast<const char *>(bytes), size))
      return false;
  }
}
