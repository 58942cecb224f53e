/*
 * Feeds a parsed script to a running program and prints what happens as JSON lines. The
 * constructor hooks the host's callbacks, and Run calls the program, whose loop comes back through
 * OnIdle; there commands execute until a frame is due or a posted message has to be handled first.
 * Commands act by posting to the main window or by changing the host's keys, clock, focus and
 * queued answers. When the script is used up, a quit message ends the loop, while an abort is an
 * exception that unwinds through the program to Run.
 */
#include "runner/runner.h"

#include <algorithm>
#include <cstdlib>

#include "platform/console/say_to_user.h"
#include "platform/encoding.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/objects.h"
#include "platform/png/png_image.h"
#include "platform/win32.h"
#include "runner/process_resources.h"

Runner::Runner(HeadlessHost &host, RunnerProbe &probe, std::vector<ScriptCommand> script,
               std::ostream &out, bool logOpens)
    : host_(host), probe_(probe), script_(std::move(script)), out_(out) {
  host_.onIdle = [this] { OnIdle(); };
  host_.onBox = [this](const BoxRecord &box) { EmitBox(box); };
  host_.onMusic = [this](const MusicRecord &music) { EmitMusic(music); };
  host_.onQuit = [this](int code) { EmitQuit(code); };
  if (logOpens)
    host_.onOpen = [this](const std::string &name, bool found) {
      Emit(Event("open").Text("name", name).Flag("found", found));
    };
}

// The callbacks hold `this`, and the host may live longer than the runner, so they are cleared
// before the pointer goes stale.
Runner::~Runner() {
  host_.onIdle = nullptr;
  host_.onBox = nullptr;
  host_.onMusic = nullptr;
  host_.onOpen = nullptr;
  host_.onQuit = nullptr;
}

int Runner::Run(const std::function<int()> &program) {
  int code = 0;
  try {
    code = program();
  } catch (const NoQueuedAnswer &) {
    Emit(Event("abort").Text("reason", "an OK/Cancel box found no queued answer"));
    return 3;
  } catch (const RunnerAbort &abort) {
    Emit(Event("abort").Text("reason", abort.reason));
    return 3;
  }
  Emit(Event("exit").Number("code", code));
  return code;
}

// Called each time the loop is about to run a frame. The frame before it, if any, has
// ended: the clock moves on. Then commands run until one lets frames run; a command that
// posted a message returns first, so that the loop handles the message before any frame.
void Runner::OnIdle() {
  if (frameRunning_) {
    frameRunning_ = false;
    host_.clock += tick_;
    if (frameRun_)
      frameRun_->elapsed += tick_;
  }
  if (finished_)
    return;
  bool posted = false;
  for (;;) {
    if (frameRun_) {
      // With `click` then `frames 2`, the click posts and the run is set up, but this call returns
      // without counting a frame; the next call starts with `posted` false and lets the first one
      // run.
      if (posted)
        return;
      if (WantsFrame()) {
        ++frames_;
        ++frameRun_->frames;
        frameRunning_ = true;
        return;
      }
      // A finished run falls through to the next command in the same call, so `frames 0` runs no
      // frame at all.
      frameRun_.reset();
    }
    if (next_ == script_.size()) {
      End();
      return;
    }
    // Execute stands on the left of the || because the other order would skip the command once
    // something had been posted.
    posted = Execute(script_[next_++]) || posted;
  }
}

bool Runner::WantsFrame() {
  FrameRun &run = *frameRun_;
  switch (run.op) {
  case ScriptOp::Frames:
    return run.frames < run.target;
  case ScriptOp::Wait:
    // Time moves in whole ticks: at tick 16, `wait 40` runs three frames and ends with 48 ms
    // elapsed.
    if (run.elapsed >= run.target)
      return false;
    if (tick_ == 0 && run.frames >= kRunnerFrameLimit)
      throw RunnerAbort{"wait: the clock stands still (tick 0) after " +
                        std::to_string(kRunnerFrameLimit) + " frames"};
    return true;
  // The stage is looked at before the limit, so a transition that ends with the very last
  // permitted frame still settles.
  default: {
    int stage = probe_.Stage();
    if (stage == 0)
      return false;
    if (run.frames >= kRunnerFrameLimit)
      throw RunnerAbort{"settle: stage is still " + std::to_string(stage) + " after " +
                        std::to_string(kRunnerFrameLimit) + " frames"};
    return true;
  }
  }
}

// Returns whether a message was posted.
bool Runner::Execute(const ScriptCommand &command) {
  switch (command.op) {
  case ScriptOp::Move:
    // The position is remembered because later clicks carry none of their own; MAKELPARAM packs it
    // as two 16-bit halves.
    pointerX_ = static_cast<WORD>(command.number);
    pointerY_ = static_cast<WORD>(command.y);
    return PostToMainWindow(WM_MOUSEMOVE, 0, MAKELPARAM(pointerX_, pointerY_));
  case ScriptOp::Click:
    return PostToMainWindow(WM_LBUTTONDOWN, 0, MAKELPARAM(pointerX_, pointerY_));
  case ScriptOp::RightClick:
    return PostToMainWindow(WM_RBUTTONDOWN, 0, MAKELPARAM(pointerX_, pointerY_));
  case ScriptOp::KeyDown:
    // The high bit is DirectInput's mark for a held key. It stays set until KeyUp clears it, and
    // no message is posted.
    host_.keys[command.key] = 0x80;
    return false;
  case ScriptOp::KeyUp:
    host_.keys[command.key] = 0;
    return false;
  case ScriptOp::Frames:
  case ScriptOp::Wait:
  case ScriptOp::Settle:
    frameRun_ = FrameRun{command.op, command.number};
    return false;
  case ScriptOp::Tick:
    tick_ = command.number;
    return false;
  case ScriptOp::Clock:
    host_.clock = command.number;
    return false;
  case ScriptOp::Answer:
    host_.answers.push_back(command.ok ? IDOK : IDCANCEL);
    return false;
  case ScriptOp::Activate:
    // Focus changes at once, the message is handled when the loop reaches it.
    host_.focus = command.number != 0;
    return PostToMainWindow(WM_ACTIVATE, command.number != 0 ? WA_ACTIVE : WA_INACTIVE, 0);
  case ScriptOp::Close:
    return PostToMainWindow(WM_CLOSE, 0, 0);
  case ScriptOp::Shot:
    WriteShot(command.name, host_.front);
    return false;
  case ScriptOp::ShotBack:
    WriteShot(command.name, probe_.BackView());
    return false;
  case ScriptOp::State: {
    JsonLine line = Event("state");
    probe_.AddState(line);
    Emit(line);
    return false;
  }
  case ScriptOp::Resources:
    Emit(Event("resources")
             .Number("openFiles", OpenDescriptorCount())
             .Number("gameFiles", OpenGameFileCount())
             .Number("platformObjects", LivePlatformObjects())
             .Number("gdiObjects", LiveGdiObjects())
             .Number("residentKiB", ResidentKiB()));
    return false;
  case ScriptOp::Audio:
    EmitAudio(command.number);
    return false;
  case ScriptOp::Fail:
  case ScriptOp::Heal:
    SetFault(command.name, command.op == ScriptOp::Fail);
    return false;
  }
  return false;
}

// Nothing shown yet is a black screen.
void Runner::WriteShot(const std::string &file, std::optional<PixelView> view) {
  // PixelView is given a bare pointer to these pixels, so they have to outlive it. A failed write
  // is reported and the script goes on.
  static const std::vector<uint16_t> black(kPictureWidth * kPictureHeight, 0);
  if (!WritePng(file, view.value_or(
                          PixelView{black.data(), kPictureWidth, kPictureHeight, kPictureWidth})))
    SayToUser("cannot write " + file);
}

// The script has run out: the loop ends as on a quit request, after the messages still
// waiting.
void Runner::End() {
  // Both flags are set before the quit is posted, so that EmitQuit stays silent about it and
  // OnIdle runs nothing more.
  finished_ = true;
  ownQuit_ = true;
  Emit(Event("end"));
  PostQuitMessage(0);
}

JsonLine Runner::Event(const char *event) const {
  JsonLine line;
  // frames_ is raised before a frame runs, so a box opened during the first frame carries 1 and
  // anything during start-up carries 0.
  line.Text("event", event).Number("frame", static_cast<int64_t>(frames_));
  return line;
}

void Runner::Emit(const JsonLine &line) {
  // Flushed line by line, so that what was reported is not lost if the process dies.
  out_ << line.str() << '\n' << std::flush;
}

void Runner::EmitBox(const BoxRecord &box) {
  JsonLine line = Event("box");
  // The game's text is in code page 932, while JsonLine accepts nothing but valid UTF-8.
  line.Text("caption", Cp932ToUtf8Lossy(box.caption))
      .Text("text", Cp932ToUtf8Lossy(box.text))
      .Number("type", box.type)
      .Flag("owned", box.owned);
  if (box.answer == IDOK)
    line.Text("answer", "ok");
  else if (box.answer == IDCANCEL)
    line.Text("answer", "cancel");
  else
    line.Null("answer");
  Emit(line);
}

void Runner::EmitMusic(const MusicRecord &music) {
  JsonLine line = Event("music");
  if (!music.play)
    line.Text("op", "stop");
  else if (music.name)
    line.Text("op", "play").Text("name", *music.name);
  else
    line.Text("op", "play").Null("name");
  Emit(line);
}

// The music as a sound device would pull it, in the desktop's blocks, from a soundfont
// fully loaded; the peak tells sound from silence.
void Runner::EmitAudio(uint32_t ms) {
  constexpr int kBlockFrames = 1024;
  // Widened first, as the product passes 32 bits from 97392 ms on. For 1000 ms it gives 44100
  // frames: 43 full blocks and one of 68.
  int64_t frames = int64_t{ms} * 44100 / 1000;
  // Without a ready synth nothing is rendered, and the line says so with a peak of 0.
  bool ready = host_.audio && host_.audio->WaitUntilReady();
  int peak = 0;
  for (; ready && frames > 0; frames -= kBlockFrames)
    for (int16_t sample :
         host_.RenderAudio(static_cast<int>(std::min<int64_t>(frames, kBlockFrames))))
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
  Emit(Event("audio").Number("ms", ms).Flag("synth", ready).Number("peak", peak));
}

void Runner::EmitQuit(int code) {
  if (ownQuit_)
    return;
  // The program asked to quit by itself, so the commands left in the script are dropped.
  finished_ = true;
  Emit(Event("quit").Number("code", code));
}
