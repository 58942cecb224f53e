/*
 * Feeds a descriptor to libarchive through callbacks and hands out one member at a time. The
 * constructor opens the archive, Next moves to a header, and Block, on which Stream and Data rest,
 * then reads that member's bytes in order. The read position lives in ArchiveInput and is moved by
 * the callbacks. A failure to open, or one worse than a warning later, is kept in error_, after
 * which Next returns false.
 */
#include "platform/win32/archive_reader.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <locale.h>
#include <unistd.h>

// libarchive holds a plain pointer to this and reads out of `buffer`, so it must outlive the
// archive handle. The destructor's body frees the handle before input_ goes.
struct ArchiveInput {
  int descriptor;
  int64_t size;
  int64_t offset = 0;
  char buffer[64 << 10] = {};
};

namespace {

// libarchive gives names in the current locale's encoding, converting those an archive
// says are UTF-8 (or UTF-16, in a 7z): in a UTF-8 locale they stay UTF-8, and names with
// no encoding said (a zip's Shift-JIS bytes) come as they are.
class Utf8Locale {
public:
  // uselocale changes the calling thread only, and the destructor puts the former locale back, so
  // the rest of the program keeps its own.
  Utf8Locale() : previous_(uselocale(Locale())) {}
  ~Utf8Locale() { uselocale(previous_); }

private:
  static locale_t Locale() {
    // Made once and shared by every reader. Where the system has no such locale, the thread uses
    // the global one.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return utf8 ? utf8 : LC_GLOBAL_LOCALE;
  }
  locale_t previous_;
};

using Input = ArchiveInput;

la_ssize_t ReadInput(archive *, void *data, const void **buffer) {
  auto *in = static_cast<Input *>(data);
  *buffer = in->buffer;
  for (;;) {
    // pread leaves the descriptor's own position alone. Its results, 0 at the end and -1 on
    // failure, are also what libarchive expects from this callback.
    const ssize_t n = pread(in->descriptor, in->buffer, sizeof in->buffer, in->offset);
    if (n < 0 && errno == EINTR)
      continue;
    if (n > 0)
      in->offset += n;
    return n;
  }
}

la_int64_t SeekInput(archive *, void *data, la_int64_t offset, int whence) {
  auto *in = static_cast<Input *>(data);
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? in->offset : in->size;
  const int64_t to = base + offset;
  // The end itself is a valid place, but nothing beyond it: with 100 bytes, SEEK_END with -10
  // gives 90 and with +1 fails, leaving the offset as it was.
  if (to < 0 || to > in->size)
    return ARCHIVE_FATAL;
  in->offset = to;
  return to;
}

la_int64_t SkipInput(archive *, void *data, la_int64_t request) {
  auto *in = static_cast<Input *>(data);
  // Cut off at the end of the file: at 90 of 100 bytes, a request for 50 skips 10.
  const int64_t skipped = std::min<int64_t>(request, in->size - in->offset);
  in->offset += skipped;
  return skipped;
}

// The formats stories come in, and the filters built into libarchive (never one that
// runs another program).
void SupportStoryFormats(archive *reader, LzhNames lzhNames) {
  archive_read_support_format_zip(reader);
  archive_read_support_format_lha(reader);
  archive_read_support_format_7zip(reader);
  archive_read_support_format_tar(reader);
  archive_read_support_format_rar(reader);
  archive_read_support_format_rar5(reader);
  archive_read_support_filter_gzip(reader);
  archive_read_support_filter_bzip2(reader);
  archive_read_support_filter_xz(reader);
  archive_read_support_filter_lzma(reader);
  archive_read_support_filter_zstd(reader);
  // The "lha:" prefix limits the option to that format, so the names in a zip or 7z are not
  // touched by it.
  if (lzhNames == LzhNames::ShiftJis)
    archive_read_set_options(reader, "lha:hdrcharset=CP932");
}

// Never empty, because an empty error_ means that nothing went wrong.
std::string ErrorOf(archive *reader) {
  const char *text = archive_error_string(reader);
  return text && *text ? text : "damaged";
}

} // namespace

ArchiveReader::ArchiveReader(int descriptor, int64_t size, LzhNames lzhNames)
    : input_(new ArchiveInput{descriptor, size}) {
  Utf8Locale locale;
  archive_ = archive_read_new();
  SupportStoryFormats(archive_, lzhNames);
  archive_read_set_callback_data(archive_, input_.get());
  archive_read_set_read_callback(archive_, ReadInput);
  archive_read_set_seek_callback(archive_, SeekInput);
  archive_read_set_skip_callback(archive_, SkipInput);
  // A failed open is not thrown; it shows when the first Next returns false.
  if (archive_read_open1(archive_) != ARCHIVE_OK)
    error_ = ErrorOf(archive_);
}

ArchiveReader::~ArchiveReader() {
  archive_read_free(archive_);
}

bool ArchiveReader::Next() {
  if (!error_.empty())
    return false;
  Utf8Locale locale;
  archive_entry *entry = nullptr;
  const int result = archive_read_next_header(archive_, &entry);
  if (result == ARCHIVE_EOF)
    return false;
  // Codes fall as they get worse, so a mere warning passes and its header is used.
  if (result < ARCHIVE_WARN) {
    error_ = ErrorOf(archive_);
    return false;
  }
  const char *name = archive_entry_pathname(entry);
  // The name is null when it cannot be put into the locale's encoding; the UTF-8 form is then
  // tried, and after that an empty name is used.
  if (!name)
    name = archive_entry_pathname_utf8(entry);
  // Copied out, because libarchive reuses the entry for the next header.
  current_ = {name ? name : "", archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1,
              archive_entry_filetype(entry), archive_entry_hardlink(entry) != nullptr,
              archive_entry_is_encrypted(entry) != 0};
  return true;
}

bool ArchiveReader::ReachesMembersDirectly() const {
  // A tar.gz stops here: its gzip filter means that earlier bytes must be inflated first.
  if (archive_filter_code(archive_, 0) != ARCHIVE_FILTER_NONE)
    return false;
  // The mask drops the variant, so the different kinds of tar compare equal.
  const int format = archive_format(archive_) & ARCHIVE_FORMAT_BASE_MASK;
  return format == ARCHIVE_FORMAT_ZIP || format == ARCHIVE_FORMAT_LHA ||
         format == ARCHIVE_FORMAT_TAR;
}

bool ArchiveReader::IsLzh() const {
  return (archive_format(archive_) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_LHA;
}

bool ArchiveReader::Block(const void *&bytes, size_t &size, int64_t &offset, bool &end) {
  Utf8Locale locale;
  la_int64_t at = 0;
  const int result = archive_read_data_block(archive_, &bytes, &size, &at);
  offset = at;
  // The end of the member is a success with `end` set; false is left for damage.
  end = result == ARCHIVE_EOF;
  if (result < ARCHIVE_WARN) {
    error_ = ErrorOf(archive_);
    return false;
  }
  return true;
}

std::optional<std::string> ArchiveReader::Data(size_t maxBytes, bool &tooLarge) {
  std::string bytes;
  // The claimed size only saves reallocations and is capped at `maxBytes`; a claim of -1 reserves
  // nothing.
  if (current_.size > 0)
    bytes.reserve(std::min<uint64_t>(current_.size, maxBytes));
  if (!Stream(maxBytes, tooLarge, [&](const char *block, size_t size) {
        bytes.append(block, size);
        return true;
      }))
    return std::nullopt;
  return bytes;
}
