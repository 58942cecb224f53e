// The game for the fuzz targets: a story directory written once per process, and the
// game brought up in it on the headless host and torn down again for every input, so
// that no input sees what another left behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/headless/headless_host.h"
#include "support/temp_dir.h"

// The fixed pictures (small, so that a start-up costs little), two pictures and a piece
// of music for the records to name, a save directory and four one-record scenario files.
class FuzzStory {
public:
  FuzzStory();
  const std::string &path() const { return dir_.path(); }
  void Write(const std::string &relative, std::string_view bytes) const;

private:
  TempDir dir_;
};

// The headless host without its copy of each frame: no target looks at the frames, and
// copying every one took a third of each input.
class FuzzHost : public HeadlessHost {
public:
  void Present(const PixelView &, bool) override {}
};

// One input's run of the game. The music stays off: loading the soundfont takes longer
// than a whole input, and the reader, the records and the pages are what is fuzzed.
class FuzzGame {
public:
  explicit FuzzGame(const FuzzStory &story);
  ~FuzzGame();
  FuzzGame(const FuzzGame &) = delete;
  FuzzGame &operator=(const FuzzGame &) = delete;

  // As WinMain brings the game up, without the loop; false when a step failed.
  bool StartUp();
  // The message loop for `frames` frames.
  void RunFrames(int frames);
  // The messages waiting, and no frame.
  void HandleMessages();
  // Frames until no transition runs, at most `limit`.
  void Settle(int limit);

  FuzzHost host;
};
