/*
 * Feeds FreeType a font file through positioned reads on a descriptor kept inside the stream
 * record. Open accepts the file and measures it once, the constructor fills in the record, Args
 * lends FreeType a pointer to it, and ReadAt then serves each request until the destructor closes
 * the descriptor.
 */
#include "platform/gdi/font_file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

int DescriptorOf(FT_Stream stream) {
  return static_cast<int>(stream->descriptor.value);
}

// FreeType's read: `count` bytes at `offset`, giving how many it got; a count of 0 is a
// seek, which fails (non-zero) only past the end.
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char *buffer,
                     unsigned long count) {
  if (count == 0)
    return offset > stream->size ? 1 : 0;
  unsigned long done = 0;
  while (done < count) {
    // pread takes its offset as an argument, so no file position has to be kept between calls;
    // after a short read, `done` moves buffer and offset on together.
    const ssize_t got =
        pread(DescriptorOf(stream), buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR)
      continue;
    // End of file or a real error stops here, and the bytes already read still count.
    if (got <= 0)
      break;
    done += static_cast<unsigned long>(got);
  }
  return done;
}

} // namespace

std::unique_ptr<FontFileStream> FontFileStream::Open(const std::string &path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0)
    return nullptr;
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<FontFileStream>(
      new FontFileStream(descriptor, static_cast<unsigned long>(info.st_size)));
}

FontFileStream::FontFileStream(int descriptor, unsigned long size) {
  stream_.size = size;
  stream_.descriptor.value = descriptor;
  stream_.read = ReadAt;
}

FontFileStream::~FontFileStream() {
  close(DescriptorOf(&stream_));
}

FT_Open_Args FontFileStream::Args() {
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &stream_;
  return args;
}
