#include "app/desktop_comforts.h"

#include "app/reader_input.h"
#include "platform/dinput.h"
#include "platform/win32.h"
#include "reader/game_snapshot.h"

bool DesktopComforts::TakeEvent(const SDL_Event &event) {
  const std::optional<ReaderEvent> input = ReaderEventFor(event);
  if (!input)
    return false;
  switch (reader_.Handle(input->input, input->key, SDL_GetTicks())) {
  case ReaderAnswer::Pass:
    return false;
  case ReaderAnswer::Take:
    return true;
  case ReaderAnswer::AskLeave:
    AskLeaveQuestion();
    return true;
  }
  return false;
}

// As the right button asks it, in the game's own question.
void DesktopComforts::AskLeaveQuestion() {
  if (HWND window = MainHostWindow())
    PostMessageA(window, WM_RBUTTONDOWN, 0, 0);
}

void DesktopComforts::AdjustKeys(BYTE keys[256]) {
  keys[DIK_RETURN] = reader_.EnterDown(SDL_GetTicks()) ? 0x80 : 0;
  keys[DIK_ESCAPE] = 0;
}

void DesktopComforts::FrameEnded() {
  reader_.FrameEnded(TakeGameView(), SDL_GetTicks());
}

void DesktopComforts::Notify(const std::string &utf8) {
  reader_.Notify(utf8, SDL_GetTicks());
}

bool DesktopComforts::OverlayChanged() {
  reader_.Tick(SDL_GetTicks());
  return reader_.Revision() != drawn_;
}

PixelView DesktopComforts::DrawOver(const PixelView &picture) {
  drawn_ = reader_.Revision();
  return painter_.Paint(picture, reader_);
}
