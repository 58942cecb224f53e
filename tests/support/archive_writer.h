// Archives written by a test through libarchive's writer: small fixtures of every kind a
// story comes in, names given as the bytes the archive is to hold.
#pragma once

#include <string>
#include <vector>

struct ArchivedFile {
  std::string name;  // the bytes the archive holds
  std::string bytes; // a regular file's
  enum Kind { File, Folder, SymbolicLink, HardLink, Fifo, Device } kind = File;
  std::string target = ""; // a link's
  int64_t claimed = -1;    // the size its header claims, when not its bytes'
};

// `format` and `filter` are libarchive's names ("zip", "7zip", "gnutar", "gzip"...);
// `options` its options ("zip:hdrcharset=UTF-8"). Names are told to libarchive as UTF-8
// when `utf8Names` (it marks a zip's as such, a 7z needs them so), else as bytes of no
// encoding, which a zip or a tar keeps as they are. A zip's members are encrypted with
// `passphrase` when one is given. Fails the test when it cannot.
void WriteArchive(const std::string &path, const std::string &format,
                  const std::vector<ArchivedFile> &files, const std::string &filter = "",
                  const std::string &options = "", bool utf8Names = false,
                  const std::string &passphrase = "");

// The demo story's files (`story`, a folder) as members under `top` ("" or "folder/"),
// their names in Shift-JIS.
std::vector<ArchivedFile> StoryFiles(const std::string &story, const std::string &top);
