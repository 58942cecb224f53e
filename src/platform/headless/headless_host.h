// The headless host: input from a queue the caller fills, a virtual clock, queued
// answers for OK/Cancel boxes and a log of every box, music events, no threads and no
// sleeping. The same input gives the same frames, byte for byte.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

struct BoxRecord {
  bool owned;
  std::string text;    // Shift-JIS, as the game passed it
  std::string caption; // Shift-JIS
  UINT type;
  int answer; // IDOK or IDCANCEL; 0 when no answer was queued
};

struct MusicRecord {
  bool play; // false: a stop
  std::optional<std::string>
      name; // a play: the name the game gave the loader (UTF-8); none for no segment
};

// Thrown when an OK/Cancel box finds no queued answer.
struct NoQueuedAnswer {};

class HeadlessHost : public Host {
public:
  void Idle() override;
  DWORD Now() override { return clock; }
  bool OpenWindow(const char *title) override;
  bool HasFocus() override { return focus; }
  void ReadKeys(BYTE out[256]) override;
  int AskBox(HWND owner, const char *text, const char *caption, UINT type) override;
  void Present(const PixelView &front, bool unchanged) override;
  void AttachAudio(AudioSource *source) override { audio = source; }
  void DetachAudio() override { audio = nullptr; }
  void OnMusicPlay(const char *name) override;
  void OnMusicStop() override;
  void OnFileOpen(const char *name, bool found) override;
  void OnQuit(int code) override;

  // Pulls `frames` stereo frames of the music, silence when none is attached.
  std::vector<int16_t> RenderAudio(int frames);

  // Called by PeekMessageA whenever the queue is empty; the caller posts input or
  // decides how the loop goes on. Without it Idle does nothing.
  std::function<void()> onIdle;
  // Called when a box is shown, a music event or a file open happens (the runner logs them).
  std::function<void(const BoxRecord &)> onBox;
  std::function<void(const MusicRecord &)> onMusic;
  std::function<void(const std::string &, bool)> onOpen;
  std::function<void(int)> onQuit;

  DWORD clock = 0;
  bool focus = true;
  BYTE keys[256] = {};
  std::deque<int> answers;
  std::vector<BoxRecord> boxes;
  std::vector<MusicRecord> music;
  // The last frame presented: the host's own copy, so that it outlives the surfaces.
  std::optional<PixelView> front;
  std::string windowTitle;
  int presents = 0;
  // Of those, the frames drawn exactly as the one before.
  int unchangedPresents = 0;
  AudioSource *audio = nullptr;

private:
  std::vector<uint16_t> frontPixels_;
};
