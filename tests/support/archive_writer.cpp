/*
 * Builds an archive on disk through libarchive from a list of members held in memory. WriteArchive
 * sets the writer up, passes each member to WriteEntry and closes; StoryFiles makes such a list
 * from a folder. Format, filter, options and passphrase have to be set before the file is opened.
 * The thread's locale is switched for as long as the writer lives, since libarchive reads the
 * names by it.
 */
#include "support/archive_writer.h"

#include <archive.h>
#include <archive_entry.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <locale.h>
#include <sstream>

#include "support/sjis.h"

namespace {

// Warnings pass, as ARCHIVE_WARN lies above the failed and fatal codes. ASSERT_GE returns from
// Check alone: the test is marked failed, yet the caller runs on to its clean-up.
void Check(archive *writer, int result) {
  ASSERT_GE(result, ARCHIVE_WARN) << archive_error_string(writer);
}

unsigned TypeOf(ArchivedFile::Kind kind) {
  switch (kind) {
  case ArchivedFile::Folder:
    return AE_IFDIR;
  case ArchivedFile::SymbolicLink:
    return AE_IFLNK;
  case ArchivedFile::Fifo:
    return AE_IFIFO;
  case ArchivedFile::Device:
    return AE_IFCHR;
  default:
    return AE_IFREG;
  }
}

void WriteEntry(archive *writer, const ArchivedFile &file) {
  archive_entry *entry = archive_entry_new();
  archive_entry_copy_pathname(entry, file.name.c_str());
  archive_entry_set_filetype(entry, TypeOf(file.kind));
  archive_entry_set_perm(entry, file.kind == ArchivedFile::Folder ? 0755 : 0644);
  archive_entry_set_mtime(entry, 1700000000, 0);
  if (file.kind == ArchivedFile::SymbolicLink)
    archive_entry_copy_symlink(entry, file.target.c_str());
  if (file.kind == ArchivedFile::HardLink)
    archive_entry_copy_hardlink(entry, file.target.c_str());
  // Only File members get a size and data; a hard link is of the regular type with a target and no
  // body. A claimed size of 0 is taken as given, since only a negative one falls back to the byte
  // count.
  if (file.kind == ArchivedFile::File)
    archive_entry_set_size(entry, file.claimed >= 0 ? file.claimed
                                                    : static_cast<int64_t>(file.bytes.size()));
  Check(writer, archive_write_header(writer, entry));
  if (file.kind == ArchivedFile::File && !file.bytes.empty())
    archive_write_data(writer, file.bytes.data(), file.bytes.size());
  archive_entry_free(entry);
}

} // namespace

void WriteArchive(const std::string &path, const std::string &format,
                  const std::vector<ArchivedFile> &files, const std::string &filter,
                  const std::string &options, bool utf8Names, const std::string &passphrase) {
  const locale_t names = newlocale(LC_CTYPE_MASK, utf8Names ? "C.UTF-8" : "C", nullptr);
  const locale_t previous = uselocale(names);
  archive *writer = archive_write_new();
  Check(writer, archive_write_set_format_by_name(writer, format.c_str()));
  if (!filter.empty())
    Check(writer, archive_write_add_filter_by_name(writer, filter.c_str()));
  if (!options.empty())
    Check(writer, archive_write_set_options(writer, options.c_str()));
  if (!passphrase.empty()) {
    Check(writer, archive_write_set_options(writer, "zip:encryption=zipcrypt"));
    Check(writer, archive_write_set_passphrase(writer, passphrase.c_str()));
  }
  Check(writer, archive_write_open_filename(writer, path.c_str()));
  for (const ArchivedFile &file : files)
    WriteEntry(writer, file);
  Check(writer, archive_write_close(writer));
  archive_write_free(writer);
  // The old locale goes back first, because a locale still in use must not be freed.
  uselocale(previous);
  freelocale(names);
}

// Folders get no member of their own, and the order is whatever the directory iterator gives. With
// top "folder/", the file bg/a.bmp becomes folder/bg/a.bmp.
std::vector<ArchivedFile> StoryFiles(const std::string &story, const std::string &top) {
  std::vector<ArchivedFile> files;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(story)) {
    if (!entry.is_regular_file())
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string relative = std::filesystem::relative(entry.path(), story).string();
    files.push_back({top + Sjis(relative), bytes.str()});
  }
  return files;
}
