// Archives from strangers: each hostile member is passed over with one line, each
// hostile archive refused with one, and nothing is written outside the player's places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "support/archive_writer.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// 64 MiB plus 64 KiB, or 67174400 bytes.
constexpr size_t kPictureCap = (64 << 20) + (64 << 10);

// Reads the file as it is, without newline translation; a file that cannot be opened gives an
// empty string.
std::string Bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// when this returns.
void Overwrite(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The least that counts as a story: one file in a txt folder and one in a bmp folder.
std::vector<ArchivedFile> Story() {
  return {{"txt/scn01.txt", "scene one"}, {"bmp/" + Sjis("白３.bmp"), "flash picture"}};
}

class HostileArchiveTest : public ::testing::Test {
protected:
  // Data and cache homes lie in a temporary folder, so that whatever opening an archive writes
  // there can be listed by FilesWritten.
  void SetUp() override {
    InstallHost(&host);
    setenv("XDG_DATA_HOME", (places.path() + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (places.path() + "/cache").c_str(), 1);
  }
  void TearDown() override {
    // Moves the game off the archive while the temporary folders still exist, since members are
    // destroyed after TearDown.
    SetGameDirectory(places.path());
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    InstallHost(nullptr);
  }
  // Opens `path`, the members it passed over kept in `said`, a line each.
  std::string Open(const std::string &path) {
    // The lines are collected after a failed open too, so a refused archive can still tell which
    // members it passed over.
    const std::string why = OpenStory(path);
    said.clear();
    for (const std::string &line : PassedOverMembers())
      said += line + "\n";
    return why;
  }
  // Every file under the test's folders but the archives and the player's cache.
  std::vector<std::string> FilesWritten() const {
    // Cached files are recognised by "/cache/" in their path, and the archives by lying directly
    // in their folder. A file that escaped into a subfolder there, or anywhere under the data
    // home, would therefore be listed.
    std::vector<std::string> files;
    for (const std::string &root : {places.path(), archives.path()})
      for (const auto &entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory() && entry.path().string().find("/cache/") == std::string::npos &&
            entry.path().parent_path() != archives.path())
          files.push_back(entry.path().string());
    return files;
  }
  HeadlessHost host;
  TempDir places, archives;
  std::string said;
};

struct MemberCase {
  const char *name;
  std::vector<ArchivedFile> members; // besides the story's own
  const char *file;
  const char *format;
  const char *filter;
  const char *gameName; // in UTF-8
  const char *read;     // what reading it gives; "(none)" for nothing
  const char *line;     // what is said of it, passed over
};

class HostileMembers : public HostileArchiveTest,
                       public ::testing::WithParamInterface<MemberCase> {};

TEST_P(HostileMembers, ArePassedOverWithOneLine) {
  const MemberCase &kind = GetParam();
  // The hostile members go in ahead of the story's own. The duplicate cases depend on this order,
  // because the first member of a name is the one read.
  std::vector<ArchivedFile> files = kind.members;
  for (const ArchivedFile &file : Story())
    files.push_back(file);
  const std::string path = archives.path() + "/" + kind.file;
  WriteArchive(path, kind.format, files, kind.filter);
  ASSERT_EQ(Open(path), "");
  EXPECT_EQ(ReadGameFile(Sjis(kind.gameName).c_str(), kPictureCap).value_or("(none)"), kind.read);
  EXPECT_NE(said.find(kind.line), std::string::npos) << said;
  // One line break means one member was reported, so the story's own files were not passed over
  // along with it.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(FilesWritten(), std::vector<std::string>{});
}

// `line` may be just the start of the message. ClimbingOut asks for the escaping name itself,
// while the other outside paths check that the story still reads. Backslashes count as separators
// and are reported as slashes. In DuplicateInTheCache, ./txt/scn01.txt and txt/scn01.txt come down
// to one name. The two cases named for the cache repeat zip cases with a compressed tar.
const std::vector<MemberCase> kMemberCases = {
    {"ClimbingOut",
     {{"../../../../escape.txt", "out"}},
     "a.zip",
     "zip",
     "",
     "..\\..\\escape.txt",
     "(none)",
     "../../../../escape.txt: lies outside the archive's folder"},
    {"ClimbingOutOfTheCache",
     {{"../../../../escape.txt", "out"}},
     "a.tar.gz",
     "gnutar",
     "gzip",
     "txt\\scn01.txt",
     "scene one",
     "../../../../escape.txt: lies outside"},
    {"Absolute",
     {{"/tmp/escape.txt", "out"}},
     "a.zip",
     "zip",
     "",
     "txt\\scn01.txt",
     "scene one",
     "/tmp/escape.txt: lies outside"},
    {"DriveLetter",
     {{"C:/escape.txt", "out"}},
     "a.zip",
     "zip",
     "",
     "txt\\scn01.txt",
     "scene one",
     "C:/escape.txt: lies outside"},
    {"Backslashes",
     {{"..\\..\\escape.txt", "out"}},
     "a.zip",
     "zip",
     "",
     "txt\\scn01.txt",
     "scene one",
     "../../escape.txt: lies outside"},
    {"SymbolicLink",
     {{"bmp/link.bmp", "", ArchivedFile::SymbolicLink, "/etc/passwd"}},
     "a.tar",
     "gnutar",
     "",
     "bmp\\link.bmp",
     "(none)",
     "bmp/link.bmp: a symbolic link"},
    {"HardLink",
     {{"bmp/hard.bmp", "", ArchivedFile::HardLink, "/etc/passwd"}},
     "a.tar",
     "gnutar",
     "",
     "bmp\\hard.bmp",
     "(none)",
     "bmp/hard.bmp: a hard link"},
    {"Fifo",
     {{"bmp/fifo.bmp", "", ArchivedFile::Fifo}},
     "a.tar",
     "gnutar",
     "",
     "bmp\\fifo.bmp",
     "(none)",
     "bmp/fifo.bmp: not a regular file"},
    {"Device",
     {{"bmp/zero.bmp", "", ArchivedFile::Device}},
     "a.tar",
     "gnutar",
     "",
     "bmp\\zero.bmp",
     "(none)",
     "bmp/zero.bmp: not a regular file"},
    {"DuplicateName",
     {{"txt/scn01.txt", "the first"}},
     "a.zip",
     "zip",
     "",
     "txt\\scn01.txt",
     "the first",
     "txt/scn01.txt: a second member of this name (the first is read)"},
    {"DuplicateInTheCache",
     {{"./txt/scn01.txt", "the first"}},
     "a.tar.xz",
     "gnutar",
     "xz",
     "txt\\scn01.txt",
     "the first",
     "txt/scn01.txt: a second member"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileMembers, ::testing::ValuesIn(kMemberCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(HostileArchiveTest, AnEncryptedMemberIsAMissingFile) {
  const std::string path = archives.path() + "/a.zip";
  WriteArchive(path, "zip", Story(), "", "", false, "secret");
  // With the members encrypted, nothing is left that could make up a story, so the archive as a
  // whole is refused as well.
  EXPECT_EQ(Open(path), path + " holds no story (a folder with txt and bmp folders)");
  EXPECT_NE(said.find("txt/scn01.txt: encrypted"), std::string::npos) << said;
}

// A member whose header claims a few bytes but inflates to more than any file may be.
TEST_F(HostileArchiveTest, AZipBombStopsAtTheCap) {
  const std::string path = archives.path() + "/a.zip";
  // 80 MiB is well over kPictureCap. The uneven amount on top gives the size the bytes C3 A5 00
  // 05, a pattern unlikely to turn up elsewhere in the archive.
  const uint32_t size = (80u << 20) + 0xA5C3;
  std::vector<ArchivedFile> files = Story();
  files.push_back({"bmp/bomb.bmp", std::string(size, '\0')});
  WriteArchive(path, "zip", files);
  std::string bytes = Bytes(path);
  // The size's bytes in memory order, which match the zip's little-endian fields on a
  // little-endian machine.
  const std::string claimed(reinterpret_cast<const char *>(&size), 4);
  // Each place that states the size now claims 16 bytes. The replacement does not contain the
  // pattern, so searching again from the same spot moves on and the loop ends.
  for (size_t at = bytes.find(claimed); at != std::string::npos; at = bytes.find(claimed, at))
    bytes.replace(at, 4, std::string("\x10\0\0\0", 4));
  Overwrite(path, bytes);
  // The false size does not stop the archive from opening; the limit takes effect when the member
  // is read.
  ASSERT_EQ(Open(path), "");
  // Going over the limit gives nothing at all, not the part read so far.
  EXPECT_EQ(ReadGameFile("bmp\\bomb.bmp", kPictureCap), std::nullopt);
  EXPECT_EQ(ReadHostFile(GameDirectory() + "/bmp/bomb.bmp", kPictureCap).refusal,
            FileRefusal::TooLarge);
  // A refused member must leave the archive usable for the reads after it.
  EXPECT_EQ(ReadGameFile("txt\\scn01.txt", kPictureCap), "scene one");
}

TEST_F(HostileArchiveTest, AMemberOverItsKindsCapIsRefusedBeforeReading) {
  const std::string path = archives.path() + "/a.zip";
  std::vector<ArchivedFile> files = Story();
  // One byte over 64 KiB, so 65537. Unlike the bomb, this member states its true size.
  files.push_back({"save/save.txt", std::string((64 << 10) + 1, 'x')});
  WriteArchive(path, "zip", files);
  ASSERT_EQ(Open(path), "");
  EXPECT_EQ(ReadHostFile(GameDirectory() + "/save/save.txt", kMaxSaveFileBytes).refusal,
            FileRefusal::TooLarge);
}

// `make` puts something at the path it is given. It returns void because the ASSERT macros can be
// used just in functions that do. `line` is a fragment of the expected reason.
struct RefusedCase {
  const char *name;
  void (*make)(const std::string &path);
  const char *line;
};

class HostileArchives : public HostileArchiveTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(HostileArchives, AreRefusedWithOneLine) {
  const std::string path = archives.path() + "/a.zip";
  GetParam().make(path);
  const std::string why = Open(path);
  // The reason starts with the archive's path and a space, so the reader sees which file was
  // refused.
  EXPECT_EQ(why.substr(0, path.size() + 1), path + " ");
  EXPECT_NE(why.find(GetParam().line), std::string::npos) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos);
  EXPECT_EQ(FilesWritten(), std::vector<std::string>{});
}

void TooManyMembers(const std::string &path) {
  std::vector<ArchivedFile> files = Story();
  // Counting from 0 to 100000 inclusive adds 100001 members, and the story's two make 100003.
  for (int i = 0; i <= 100000; ++i)
    files.push_back({"bmp/" + std::to_string(i), ""});
  WriteArchive(path, "zip", files);
}

void Truncated(const std::string &path) {
  std::vector<ArchivedFile> files = Story();
  files.push_back({"bmp/big.bmp", std::string(1 << 20, 'x')});
  // Stored without compression, the run of x keeps its full 1 MiB. The cut at 600 KiB then falls
  // inside big.bmp and takes away the zip's directory, which stands at the end.
  WriteArchive(path, "zip", files, "", "zip:compression=store");
  ASSERT_EQ(truncate(path.c_str(), 600 << 10), 0);
}

void Corrupt(const std::string &path) {
  WriteArchive(path, "zip", Story());
  std::string bytes = Bytes(path);
  // Starts at byte 0, so the zip's opening signature is hit as well: P (50) becomes 0A.
  for (size_t i = 0; i < bytes.size(); i += 7)
    bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  Overwrite(path, bytes);
}

void Fifo(const std::string &path) {
  // Reading it would wait for a writer that never comes, so it has to be refused by its kind.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

void Device(const std::string &path) {
  // A link stands in for a device node, which ordinary users may not create. Reading /dev/zero has
  // no end, so the refusal cannot wait for the end of the file.
  ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
}

void SparseTerabyte(const std::string &path) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(file, 0);
  // Gives the file a length of 1 TiB without writing data, so it takes almost no disk space where
  // sparse files are supported. Reading it through would yield nothing but zeros for a very long
  // time.
  ASSERT_EQ(ftruncate(file, int64_t{1} << 40), 0);
  ::close(file);
}

// SparseTerabyte asks just for the word "archive", which leaves the exact reason open; the other
// cases pin down the wording.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileArchives,
    ::testing::Values(RefusedCase{"TooManyMembers", TooManyMembers, "more than 100000 members"},
                      RefusedCase{"Truncated", Truncated, "cannot be read as an archive"},
                      RefusedCase{"Corrupt", Corrupt, "cannot be read as an archive"},
                      RefusedCase{"Fifo", Fifo, "is not a folder or a regular file"},
                      RefusedCase{"Device", Device, "is not a folder or a regular file"},
                      RefusedCase{"SparseTerabyte", SparseTerabyte, "archive"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
