#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/console/say_to_user.h"
#include "platform/encoding.h"
#include "platform/sdl/question_dialog.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/video_drivers.h"
#include "platform/sdl/window_identity.h"
#include "platform/sdl/x11_error_filter.h"
#include "platform/win32.h"

SdlHost::Video::~Video() {
  if (on)
    SDL_Quit();
}

SdlHost::SdlHost(const DesktopOptions &options, const std::string &gameDirectory,
                 AlwaysHooks always, ComfortsMaker makeComforts)
    : options_(options), always_(std::move(always)), makeComforts_(std::move(makeComforts)),
      gameDirectory_(std::filesystem::absolute(gameDirectory).lexically_normal().string()) {
  audio_.SetGain(options_.musicGain);
}

bool SdlHost::Start(std::string &reason) {
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The close button is the window's own event; SDL_QUIT is left to SIGTERM and SIGINT.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The game takes no typed text: Xlib's input method need not parse the locale's
  // thousands of compose sequences, which would be two thirds of SDL's start-up.
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  IgnoreBadWindowAfterWakeUps();
  SkipUnreachableWayland();
  NameTheWindowClass();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  video_.on = true;
  // A story dropped on the window opens it.
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  // Without a display SDL falls back to drivers that show nothing; those only on request.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    reason = "no X11 or Wayland display; SDL found only its " + driver + " driver";
    return false;
  }
  if (makeComforts_) {
    comforts_ = makeComforts_(*this);
    if (options_.gamePads)
      pads_.Start();
  }
  return true;
}

bool SdlHost::OpenWindow(const char *title) {
  window_ = SdlWindow::OpenGame(Cp932ToUtf8Lossy(title), options_.windowed, options_.windowSize);
  if (!window_) {
    SayToUser(std::string("cannot open a window (") + SDL_GetError() + ")");
    return false;
  }
  window_->SetOverlay([this](SDL_Renderer *renderer, const PixelRect &area) {
    volume_.Draw(renderer, area, SDL_GetTicks64());
  });
  // Typed text is not wanted, and an input method would swallow Enter.
  SDL_StopTextInput();
  return true;
}

void SdlHost::SetMusicLevel(const MusicLevel &level) {
  audio_.SetGain(level.gain);
  ShowVolume(level.volume, level.mute);
}

void SdlHost::SetFullScreen(bool fullScreen) {
  if (window_ && window_->FullScreen() != fullScreen)
    window_->ToggleFullScreen();
}

void SdlHost::SetWindowSize(PixelSize size) {
  if (window_)
    window_->Resize(size);
}

void SdlHost::SetPauseUnfocused(bool pause) {
  options_.pauseUnfocused = pause;
  audio_.Pause(pause && !HasFocus());
}

PixelSize SdlHost::Desktop() {
  return window_ ? window_->RoomOnDesktop() : kGamePicture;
}

void SdlHost::ShowVolume(int volume, bool mute) {
  volume_.Show(volume, mute, SDL_GetTicks64());
  if (window_)
    window_->Redraw();
}

void SdlHost::Idle() {
  // The messages the answer came with were all handled.
  nextAnswer_.reset();
  OpenAudioOnceHeard();
  if (window_ && volume_.JustEnded(SDL_GetTicks64()))
    window_->Redraw();
  if (closePending_ && RequestClose())
    return;
  // Asleep until the frame is due, as a flip waits for the display; what came meanwhile
  // is taken in with one look at the display connection instead of one per wake-up.
  if (const uint64_t wait = pacer_.WaitBefore(SDL_GetTicks64()))
    SDL_Delay(static_cast<Uint32>(wait));
  if (comforts_) {
    comforts_->FrameEnded();
    SleepWhileQuiet();
  }
  // Messages go first; the frame runs on the next call.
  if (TakeEvents())
    return;
  Hold();
  pacer_.FrameStarted(SDL_GetTicks64());
}

// A still page or title needs no frame until something happens: one wake-up in half a
// second instead of sixty. SDL waits on the display connection itself, but polls every
// millisecond once a gamepad is plugged in: then the frames go on.
void SdlHost::SleepWhileQuiet() {
  if (!Quiet())
    return;
  if (const uint32_t quiet = comforts_->QuietFor())
    SDL_WaitEventTimeout(nullptr, static_cast<int>(quiet));
}

bool SdlHost::Quiet() {
  if (!stillFrame_ || closePending_ || (waitingAudio_ && musicAsked_) ||
      volume_.Showing(SDL_GetTicks64()) || SDL_NumJoysticks() > 0)
    return false;
  int count = 0;
  const Uint8 *keys = SDL_GetKeyboardState(&count);
  return std::all_of(keys, keys + count, [](Uint8 down) { return down == 0; });
}

bool SdlHost::TakeEvents() {
  SDL_Event event;
  bool posted = false;
  while (SDL_PollEvent(&event)) {
    stillFrame_ = false;
    if (!comforts_ || !ComfortsTake(event))
      posted |= Translate(event);
  }
  return posted;
}

bool SdlHost::ComfortsTake(const SDL_Event &event) {
  pads_.Watch(event);
  return comforts_->TakeEvent(event);
}

void SdlHost::Hold() {
  if (!comforts_)
    return;
  // A close request of the system (SIGTERM) goes to the game at once.
  while (comforts_->HoldsGame() && !closePosted_) {
    stillFrame_ = false;
    RefreshOverlay();
    SDL_Event event;
    // Woken now and then, for what the comforts show changing with time.
    if (!SDL_WaitEventTimeout(&event, 50))
      continue;
    do {
      if (!ComfortsTake(event))
        HeldEvent(event);
    } while (comforts_->HoldsGame() && !closePosted_ && SDL_PollEvent(&event));
  }
  RefreshOverlay();
}

void SdlHost::HeldEvent(const SDL_Event &event) {
  switch (event.type) {
  case SDL_QUIT:
  case SDL_WINDOWEVENT:
  case SDL_DROPFILE:
    Translate(event);
    return;
  case SDL_KEYDOWN:
    if (window_)
      HandleDesktopKey(event.key, *window_, window_->Shown());
    return;
  default:
    return;
  }
}

void SdlHost::RefreshOverlay() {
  if (!comforts_ || !window_ || !window_->HasShown() || !comforts_->OverlayChanged())
    return;
  const PixelView over = comforts_->DrawOver(window_->Shown());
  if (over.pixels)
    window_->ShowOver(over);
  else
    window_->Uncover();
}

// Opening the sound device can take a tenth of a second (a sound server that is not
// there, ALSA's configuration): the first picture does not wait for it. The music
// cannot start any sooner anyway, its soundfont is still loading. A story that plays
// no music never has the device's thread waking twenty times a second.
void SdlHost::AttachAudio(AudioSource *source) {
  waitingAudio_ = source;
  OpenAudioOnceHeard();
}

void SdlHost::DetachAudio() {
  waitingAudio_ = nullptr;
  audio_.Detach();
}

void SdlHost::OnFileOpen(const char *name, bool) {
  if (comforts_)
    comforts_->FileOpened(name);
}

void SdlHost::OpenAudioOnceHeard() {
  if (!waitingAudio_ || !window_ || !window_->HasShown() || !waitingAudio_->HasPlayed())
    return;
  audio_.Attach(waitingAudio_);
  waitingAudio_ = nullptr;
}

void SdlHost::ReadKeys(BYTE keys[256]) {
  int count = 0;
  const Uint8 *state = SDL_GetKeyboardState(&count);
  MapKeyLevels(options_.keys, state, HasFocus() ? count : 0, keys);
  if (comforts_)
    comforts_->AdjustKeys(keys);
}

void SdlHost::Present(const PixelView &front, bool unchanged) {
  stillFrame_ = unchanged;
  if (!window_)
    return;
  if (!comforts_) {
    window_->Show(front, unchanged);
    return;
  }
  // The same picture under the same overlay, or under none: nothing to show anew.
  if (unchanged && window_->HasShown() && !comforts_->OverlayChanged())
    return;
  const PixelView over = comforts_->DrawOver(front);
  if (over.pixels)
    window_->ShowWith(front, over);
  else
    window_->Show(front, unchanged);
}

bool SdlHost::Translate(const SDL_Event &event) {
  switch (event.type) {
  case SDL_QUIT:
    terminating_ = true;
    return RequestClose();
  case SDL_WINDOWEVENT:
    return TranslateWindowEvent(event.window);
  case SDL_MOUSEMOTION:
    return PostPointer(WM_MOUSEMOVE, event.motion.x, event.motion.y);
  case SDL_MOUSEBUTTONDOWN:
    if (event.button.button == SDL_BUTTON_LEFT)
      return PostPointer(WM_LBUTTONDOWN, event.button.x, event.button.y);
    if (event.button.button == SDL_BUTTON_RIGHT)
      return PostPointer(WM_RBUTTONDOWN, event.button.x, event.button.y);
    return false;
  case SDL_KEYDOWN:
    if (window_)
      HandleDesktopKey(event.key, *window_, window_->Shown());
    return false;
  case SDL_DROPFILE:
    StoryDropped(event.drop.file);
    return false;
  default:
    return false;
  }
}

bool SdlHost::TranslateWindowEvent(const SDL_WindowEvent &event) {
  if (!window_ || event.windowID != window_->Id())
    return false;
  switch (event.event) {
  case SDL_WINDOWEVENT_CLOSE:
    return RequestClose();
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    FocusChanged(true);
    return PostToMainWindow(WM_ACTIVATE, WA_ACTIVE, 0);
  case SDL_WINDOWEVENT_FOCUS_LOST:
    FocusChanged(false);
    return PostToMainWindow(WM_ACTIVATE, WA_INACTIVE, 0);
  case SDL_WINDOWEVENT_ENTER:
    return PostPointerWhereItIs();
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    WindowResized();
    window_->Redraw();
    return false;
  case SDL_WINDOWEVENT_EXPOSED:
    window_->Redraw();
    return false;
  default:
    return false;
  }
}

void SdlHost::FocusChanged(bool focused) {
  if (options_.pauseUnfocused)
    audio_.Pause(!focused);
}

void SdlHost::WindowResized() {
  if (always_.windowResized && window_ && !window_->FullScreen())
    always_.windowResized(window_->WindowSize());
}

bool SdlHost::PostPointer(UINT message, int windowX, int windowY) {
  if (!window_)
    return false;
  const PicturePoint point = window_->ToPicture(windowX, windowY);
  return PostToMainWindow(message, 0,
                          MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void SdlHost::PostToGame(UINT message, int x, int y) {
  PostToMainWindow(message, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

void SdlHost::MovePointer(int x, int y) {
  if (window_)
    window_->WarpPointer({x, y});
}

PicturePoint SdlHost::PointerInPicture() {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  return window_ ? window_->ToPicture(x, y) : PicturePoint{0, 0};
}

bool SdlHost::PostPointerWhereItIs() {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  return PostPointer(WM_MOUSEMOVE, x, y);
}

// The window's close button, SIGTERM and SIGINT: the system's close request, once.
// Before the game has its window, it waits for the window.
bool SdlHost::RequestClose() {
  if (closePosted_)
    return false;
  closePosted_ = PostToMainWindow(WM_CLOSE, 0, 0);
  closePending_ = !closePosted_;
  return closePosted_;
}

// The player starts again on a story dropped on the window once the game has ended,
// asked first in a game; what is not a story is said, and play goes on.
void SdlHost::StoryDropped(char *file) {
  const std::string path = file ? file : "";
  SDL_free(file);
  if (!always_.storyDropped || !window_ || path.empty() || !storyToOpen_.empty() || closePosted_)
    return;
  const StoryDrop drop = always_.storyDropped(path);
  if (!drop.notice.empty()) {
    SayToUser(drop.notice);
    if (comforts_)
      comforts_->Notify(drop.notice);
    return;
  }
  static const std::string question = Utf8ToCp932("新しい物語を開きますか？").value_or("");
  static const std::string caption = Utf8ToCp932("物語を開く").value_or("");
  if (drop.ask && AskBox(nullptr, question.c_str(), caption.c_str(), MB_OKCANCEL) != IDOK)
    return;
  storyToOpen_ = path;
  RequestClose();
}

void SdlHost::HandleDesktopKey(const SDL_KeyboardEvent &event, SdlWindow &window,
                               const PixelView &onScreen) {
  if (event.repeat)
    return;
  if (always_.musicKey) {
    if (const std::optional<MusicLevel> level = always_.musicKey(event.keysym)) {
      audio_.SetGain(level->gain);
      ShowVolume(level->volume, level->mute);
      return;
    }
  }
  switch (DesktopKeyFor(options_.keys, event.keysym.scancode)) {
  case DesktopKey::ToggleFullScreen:
    if (&window == window_.get()) {
      window.ToggleFullScreen();
      if (always_.fullScreenToggled)
        always_.fullScreenToggled(window.FullScreen());
    }
    return;
  case DesktopKey::Screenshot:
    if (!onScreen.pixels || onScreen.width <= 0)
      return;
    if (const std::optional<std::string> path = SaveScreenshot(gameDirectory_, onScreen)) {
      SayToUser("screenshot " + *path);
      if (comforts_)
        comforts_->Notify("スクリーンショット: " +
                          std::filesystem::path(*path).filename().string());
    } else
      SayToUser("cannot write a screenshot in " + gameDirectory_ + "/screenshots");
    return;
  case DesktopKey::Settings:
    if (comforts_ && !asking_)
      comforts_->SettingsKey();
    return;
  case DesktopKey::None:
    return;
  }
}

int SdlHost::Ask(const std::string &text, const std::string &caption) {
  return AskBox(nullptr, text.c_str(), caption.c_str(), MB_OKCANCEL);
}

PixelView SdlHost::Presented() {
  if (!window_ || !window_->HasShown())
    return {nullptr, 0, 0, 0};
  return window_->Shown();
}

int SdlHost::AskBox(HWND, const char *text, const char *caption, UINT type) {
  if (nextAnswer_)
    return *std::exchange(nextAnswer_, std::nullopt);
  const bool withCancel = (type & 0xF) == MB_OKCANCEL;
  const bool plain = !window_;
  const std::string captionUtf8 = Cp932ToUtf8Lossy(caption);
  if (plain)
    SayToUser(captionUtf8 + ": " + Cp932ToUtf8Lossy(text));
  QuestionDialog dialog(text, caption, withCancel, plain);
  // Once the system asked the program to end, every box answers as its close would.
  if (terminating_)
    return dialog.Input().CloseAnswer();
  if (plain) {
    std::unique_ptr<SdlWindow> own = SdlWindow::OpenPlain(captionUtf8, dialog.Area());
    return own ? RunDialog(dialog, *own, nullptr) : dialog.Input().CloseAnswer();
  }
  // Before the game's first picture the window is black.
  std::vector<uint16_t> black;
  PixelView behind = window_->Shown();
  if (!window_->HasShown()) {
    black.assign(static_cast<size_t>(kGamePicture.width) * kGamePicture.height, 0);
    behind = {black.data(), kGamePicture.width, kGamePicture.height, kGamePicture.width};
  }
  asking_ = true;
  const int answer = RunDialog(dialog, *window_, &behind);
  asking_ = false;
  window_->Uncover();
  PostPointerWhereItIs();
  if (comforts_)
    comforts_->QuestionAnswered();
  return answer;
}

int SdlHost::RunDialog(QuestionDialog &dialog, SdlWindow &window, const PixelView *behind) {
  int hovered = -2, highlighted = -2, held = -2;
  PixelView shown{nullptr, 0, 0, 0};
  for (;;) {
    DialogInput &input = dialog.Input();
    if (input.Hovered() != hovered || input.Highlighted() != highlighted || input.Held() != held) {
      if (input.Highlighted() != highlighted)
        TellQuestion(dialog, window, highlighted == -2);
      hovered = input.Hovered();
      highlighted = input.Highlighted();
      held = input.Held();
      shown = dialog.Paint(behind);
      window.ShowOver(shown);
    }
    SDL_Event event;
    if (!SDL_WaitEvent(&event))
      continue;
    if (const std::optional<int> answer = DialogEvent(dialog, window, shown, event))
      return *answer;
  }
}

// The comforts hear of a question over the game, and of each move of its highlight.
void SdlHost::TellQuestion(QuestionDialog &dialog, SdlWindow &window, bool opening) {
  if (!comforts_ || &window != window_.get())
    return;
  const int highlighted = dialog.Input().Highlighted();
  const std::string &label = dialog.Label(highlighted < 0 ? kOkButton : highlighted);
  comforts_->QuestionShown(opening ? Cp932ToUtf8Lossy(dialog.Text()) : std::string(),
                           Cp932ToUtf8Lossy(label));
}

std::optional<int> SdlHost::DialogEvent(QuestionDialog &dialog, SdlWindow &window,
                                        const PixelView &shown, const SDL_Event &event) {
  DialogInput &input = dialog.Input();
  const bool gameWindow = &window == window_.get();
  switch (event.type) {
  case SDL_QUIT:
    terminating_ = true;
    RequestClose();
    return input.CloseAnswer();
  case SDL_WINDOWEVENT:
    if (event.window.windowID != window.Id())
      return std::nullopt;
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
      if (gameWindow)
        RequestClose();
      return input.CloseAnswer();
    }
    if (gameWindow && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      PostToMainWindow(WM_ACTIVATE, WA_ACTIVE, 0);
    if (gameWindow && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      PostToMainWindow(WM_ACTIVATE, WA_INACTIVE, 0);
    if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      window.Redraw();
    return std::nullopt;
  case SDL_MOUSEMOTION:
    input.PointerMoved(window.ToPicture(event.motion.x, event.motion.y));
    return std::nullopt;
  case SDL_MOUSEBUTTONDOWN:
    if (event.button.button == SDL_BUTTON_LEFT)
      input.PointerPressed(window.ToPicture(event.button.x, event.button.y));
    return std::nullopt;
  case SDL_MOUSEBUTTONUP:
    if (event.button.button != SDL_BUTTON_LEFT)
      return std::nullopt;
    return input.PointerReleased(window.ToPicture(event.button.x, event.button.y));
  case SDL_KEYDOWN:
    HandleDesktopKey(event.key, window, shown);
    if (!event.key.repeat)
      input.KeyPressed(DialogKeyFor(options_.keys, event.key.keysym.scancode));
    return std::nullopt;
  case SDL_KEYUP:
    return input.KeyReleased(DialogKeyFor(options_.keys, event.key.keysym.scancode));
  case SDL_CONTROLLERBUTTONDOWN:
    input.KeyPressed(DialogKeyForButton(options_.keys, event.cbutton.button));
    return std::nullopt;
  case SDL_CONTROLLERBUTTONUP:
    return input.KeyReleased(DialogKeyForButton(options_.keys, event.cbutton.button));
  case SDL_DROPFILE:
    SDL_free(event.drop.file);
    return std::nullopt;
  default:
    return std::nullopt;
  }
}
