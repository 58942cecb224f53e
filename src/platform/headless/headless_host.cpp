/*
 * Records titles, boxes, music and frames in fields the caller can read, and runs the caller's
 * hooks where they are set. Keys and box answers come from fields the caller fills, and sound is
 * rendered only when RenderAudio asks for it.
 */
#include "platform/headless/headless_host.h"

#include <cstring>

#include "platform/win32.h"

void HeadlessHost::Idle() {
  if (onIdle)
    onIdle();
}

bool HeadlessHost::OpenWindow(const char *title) {
  windowTitle = title;
  return true;
}

void HeadlessHost::ReadKeys(BYTE out[256]) {
  std::memcpy(out, keys, 256);
}

int HeadlessHost::AskBox(HWND owner, const char *text, const char *caption, UINT type) {
  // A box without the OK/Cancel bit answers IDOK and uses up no queued answer.
  BoxRecord box{owner != nullptr, text, caption, type, IDOK};
  if ((type & MB_OKCANCEL) != 0) {
    if (answers.empty()) {
      // Logged and announced before the throw, so that the caller can see which box went
      // unanswered.
      box.answer = 0;
      boxes.push_back(box);
      if (onBox)
        onBox(box);
      throw NoQueuedAnswer{};
    }
    box.answer = answers.front();
    answers.pop_front();
  }
  boxes.push_back(box);
  if (onBox)
    onBox(box);
  return box.answer;
}

void HeadlessHost::Present(const PixelView &view, bool unchanged) {
  // An unchanged frame needs no copy, unless there is none yet to keep.
  if (!unchanged || !front) {
    const size_t rowBytes = static_cast<size_t>(view.width) * sizeof(uint16_t);
    frontPixels_.resize(static_cast<size_t>(view.width) * view.height);
    // Row by row, to leave out the padding: at width 640 and pitch 704, row 1 moves from pixel 704
    // to pixel 640.
    for (int y = 0; y < view.height; ++y)
      std::memcpy(frontPixels_.data() + static_cast<ptrdiff_t>(y) * view.width,
                  view.pixels + static_cast<ptrdiff_t>(y) * view.pitch, rowBytes);
    front = PixelView{frontPixels_.data(), view.width, view.height, view.width};
  }
  ++presents;
  unchangedPresents += unchanged ? 1 : 0;
}

void HeadlessHost::OnMusicPlay(const char *name) {
  MusicRecord record{true, name ? std::optional<std::string>(name) : std::nullopt};
  music.push_back(record);
  if (onMusic)
    onMusic(record);
}

void HeadlessHost::OnMusicStop() {
  MusicRecord record{false, std::nullopt};
  music.push_back(record);
  if (onMusic)
    onMusic(record);
}

void HeadlessHost::OnFileOpen(const char *name, bool found) {
  if (onOpen)
    onOpen(name, found);
}

void HeadlessHost::OnQuit(int code) {
  if (onQuit)
    onQuit(code);
}

std::vector<int16_t> HeadlessHost::RenderAudio(int frames) {
  // Two samples a frame, zeroed: 100 frames give 200 samples.
  std::vector<int16_t> samples(static_cast<size_t>(frames) * 2, 0);
  if (audio)
    audio->Render(samples.data(), frames);
  return samples;
}
