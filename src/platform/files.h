// Game files: the names the game gives (Shift-JIS, backslashes, relative to the game
// directory) mapped to host paths, and opened as the game expects.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The largest files of each kind a story may hold; a larger one is refused as broken
// (a sparse file can claim a terabyte).
inline constexpr size_t kMaxScenarioFileBytes = 64 << 20;
inline constexpr size_t kMaxSaveFileBytes = 64 << 10;
inline constexpr size_t kMaxMusicFileBytes = 16 << 20;

// The scenario files every story has (ASCII, so the same bytes in Shift-JIS), for the
// checker and the layer; the game keeps its own table.
inline constexpr const char *kScenarioFileNames[] = {"txt\\scn01.txt", "txt\\scn02.txt",
                                                     "txt\\scn03.txt", "txt\\scn04.txt"};

// Called by the checker, and through EnterGameDirectory by the app and the runner: the
// story at `path`, a folder or an archive (.zip, .lzh, .7z, .tar and its compressed
// kinds, .rar), becomes the one every game name is relative to. An archive is read
// straight where it can be, else its story is unpacked once into the player's cache; its
// saves go to a place of their own (ChooseWritablePlace). Empty when it opens, else one
// line saying why not.
std::string OpenStory(const std::string &path);
// Called by the checker and the layer: the archive the story was opened from; empty for a
// folder.
const std::string &StoryArchivePath();
// Called by the checker and EnterGameDirectory: the members the last archive opened passed
// over ("NAME: why": a link, a name climbing out, a second of a name...), whether it
// opened or not; none for a folder.
const std::vector<std::string> &PassedOverMembers();
// Called by the app and the runner before WinMain: OpenStory, a folder also becoming the
// working directory. False, after a message on standard error, when it fails.
bool EnterGameDirectory(const std::string &directory);
// Called by tests and the checker: the directory every game name is relative to, without
// entering it.
void SetGameDirectory(const std::string &directory);
const std::string &GameDirectory();
// Where the story's saves and screenshots go, the game's `save\` names included: the
// game directory, unless the desktop chose another place for them.
const std::string &WritablePlace();
// Called by the desktop after EnterGameDirectory: the game directory when its save folder
// can be written (or, with none, the directory itself); else a folder of the story's own,
// $XDG_DATA_HOME/vnplayer/stories/NAME-ID, NAME the story folder's and ID a hash of its
// scenario files, so that the same story found elsewhere finds its saves. It is made at the
// first save. The runner and the checker keep the game directory, as the game had it.
void ChooseWritablePlace();

// The host path of a game name: backslash to slash, CP932 to UTF-8, each component
// matched exactly, then ignoring case, then as unpackers leave Shift-JIS names (raw
// bytes, or mojibake of code page 437 or 1252). Nothing for an absolute name, one that
// climbs out of the game directory, or one that does not decode. A missing last
// component keeps its own spelling (a file about to be written).
std::optional<std::string> MapGamePath(const char *name);

// Why a file is not read. Stories come from strangers: only a regular file that lies
// inside the game directory (after symbolic links) and is no larger than its kind can
// need is read, and opening it never waits (a FIFO).
enum class FileRefusal { None, Missing, NotRegular, Outside, TooLarge };

struct HostFile {
  std::optional<std::string> bytes; // the whole file; none when refused
  FileRefusal refusal = FileRefusal::None;
  // errno when the file did not open (Missing), or when a read failed part way (then
  // `bytes` holds what was read before).
  int error = 0;
};

// Called by the layer and the story checker: a host path read as the game reads it.
HostFile ReadHostFile(const std::string &path, size_t maxBytes);
// Called by the checker: whether a host path the layer made names a regular file.
bool IsRegularHostFile(const std::string &path);
// Called by the settings: a regular file of at most `maxBytes`, wherever its links lead;
// opening it never waits (a FIFO, a device).
HostFile ReadSmallFile(const std::string &path, size_t maxBytes);

// A file written whole or not at all, never through a planted link. Replacing, the bytes
// go to a new temporary file beside the target, locked while it is written, which takes
// the target's place only once every byte is on the disk: a failed or interrupted write
// never loses the old file. A new file is made in its place, never over another. What a
// failure leaves is removed.
class WholeFileWrite {
public:
  WholeFileWrite() = default;
  ~WholeFileWrite();
  WholeFileWrite(const WholeFileWrite &) = delete;
  WholeFileWrite &operator=(const WholeFileWrite &) = delete;

  // Called by the game's save stream: the temporary for `name` in the folder `directory`,
  // a descriptor the write takes over; with the mode of the file it replaces, else `mode`
  // less the umask.
  bool Replace(int directory, const std::string &name, unsigned mode);
  // Called by the settings: the same for a path.
  bool Replace(const std::string &target, unsigned mode);
  // Called by the screenshots: `name` itself in the folder `directory`, a descriptor the
  // write takes over; `name` must not exist yet (EEXIST).
  bool Create(int directory, const std::string &name);
  bool Write(std::string_view bytes);
  // Replacing: synced, closed and renamed over the target, if `beforeRename` (given the
  // folder's descriptor and the target's name) agrees. A new file, which has no old one
  // to lose, is only closed.
  bool Commit(bool (*beforeRename)(int, const std::string &) = nullptr);
  // errno of the step that failed.
  int Error() const { return error_; }

private:
  bool Fail();
  bool OpenFolderOf(const std::string &path);

  int directory_ = -1; // the folder of the files below
  int descriptor_ = -1;
  std::string written_; // the file being written, in that folder
  std::string target_;  // the file it replaces; empty for a new file
  bool committed_ = false;
  int error_ = 0;
};

// Called by the screenshots: the folder `name` of `folder`, made when missing, opened as a
// descriptor (O_PATH) the caller owns, never through a link; -1 when it cannot be had.
int OwnSubfolder(const std::string &folder, const std::string &name);
// Called by the reader's slots: the same beneath the folder descriptor `folder`, which the
// caller keeps.
int OwnSubfolder(int folder, const std::string &name);
// Called by the reader's slots: `name` in the folder descriptor `folder`, read as
// ReadHostFile reads, no link followed.
HostFile ReadFileIn(int folder, const std::string &name, size_t maxBytes);

// Called by the checker: the entries of a game name's folder that stand for the same
// name as the one MapGamePath chose, spelt in another way (case, raw bytes, mojibake),
// as host paths.
std::vector<std::string> OtherSpellings(const char *name);

// Called by the checker: a short English phrase for a refusal ("is not a regular file").
const char *RefusalText(FileRefusal refusal);

// The game's formatted file input and output. Reading is text mode: a stream over the
// file's bytes up to the first 0x1A; a file over `maxBytes` is not opened. Writing ("w")
// goes to a new temporary file in the same directory (which must lie inside the game
// directory) that replaces the old file only when it is closed after every byte was
// written, so that a failed or interrupted write never loses the old file; a read-only
// file is not replaced, and one this run could not read (too large, or not to be opened)
// is renamed `NAME.bad-YYYYMMDD-HHMMSS` first. The first open of a name removes the
// temporaries of that name left by a run that was killed before this one started.
FILE *OpenGameFile(const char *name, const char *mode, size_t maxBytes = kMaxScenarioFileBytes);

// Called by the loaders of pictures and music: the whole file, or nothing.
std::optional<std::string> ReadGameFile(const char *name, size_t maxBytes);

// Called by the comforts: `bytes` as the whole of the game file `name` (a `save\` name),
// replacing it as a save replaces save.txt; false when it could not be written.
bool WriteGameFile(const char *name, std::string_view bytes);

// Called by tests and the runner: the game's streams opened and not yet closed.
int OpenGameFileCount();
// Called by main once the program has ended: closes the streams the game left open (the
// scenario file), as the C runtime does at exit.
void CloseGameFiles();
