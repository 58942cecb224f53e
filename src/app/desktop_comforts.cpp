/*
 * Stands between the desktop host and the game: it sees the player's events first, draws its
 * screens and notices over the picture and has them spoken. An event is offered to the slot
 * screen, then to the backlog, then to the reader; what they decide comes back as a ReaderAction,
 * which Act turns into window messages for the game. FrameEnded leads to Act too, but from a fresh
 * look at the game, kept in view_ for the events that follow. DrawOver stamps the revisions it
 * draws, and OverlayChanged compares against them.
 */
#include "app/desktop_comforts.h"

#include <algorithm>

#include "app/desktop_keys.h"
#include "app/reader_input.h"
#include "platform/console/say_to_user.h"
#include "platform/dinput.h"
#include "platform/win32.h"
#include "reader/game_snapshot.h"
#include "reader/readable_text.h"

namespace {

// A second; the other notices here pass no length of their own.
constexpr uint32_t kCopyNoticeMs = 1000;

void PutOnClipboard(const std::string &utf8) {
  SDL_SetClipboardText(utf8.c_str());
}

TextOut MakeTextOut(const Settings &settings) {
  // Filled by the constructor on the next line, so it can only be read out after that.
  std::vector<std::string> problems;
  TextOut textOut(settings, PutOnClipboard, problems);
  for (const std::string &problem : problems)
    SayToUser(problem);
  return textOut;
}

} // namespace

namespace {

// F1's help as the voice says it: the keys and their Japanese words.
std::string SpokenHelp() {
  // Every line of the help goes in: F1's becomes "F1、このヘルプ", and one without keys begins at the
  // comma.
  std::string said;
  for (const HelpLine &line : DesktopHelp())
    said += std::string(line.keys) + "、" + line.japanese + "\n";
  return said;
}

} // namespace

DesktopComforts::DesktopComforts(ComfortHost &host, AutoTiming timing, bool autoOn,
                                 const std::string &notice,
                                 std::function<void(bool on)> autoToggled, SettingsAccess &settings,
                                 Voice &voice, std::function<void(bool on)> voiceToggled)
    : host_(host), reader_(timing, autoOn), autoToggled_(std::move(autoToggled)),
      painter_(DesktopHelp()), readMemory_([](const std::string &message) { SayToUser(message); }),
      textOut_(MakeTextOut(settings.Current())), slots_(host), voice_(voice),
      voiceToggled_(std::move(voiceToggled)), cues_(SpokenHelp()) {
  reader_.AllowSettings(settings);
  reader_.SetTextSpeed(settings.Current().textSpeed);
  if (!notice.empty())
    reader_.Notify(notice, SDL_GetTicks());
  // The pages read in earlier runs have to be known before the first frame, or they would count as
  // unread.
  reader_.Reading().Remember(readMemory_.Read(), settings.Current().skipUnread);
}

DesktopComforts::~DesktopComforts() {
  readMemory_.Write(reader_.Reading().Memory());
}

bool DesktopComforts::TakeEvent(const SDL_Event &event) {
  // While the slot screen is open, neither the reader nor the game hears of the pointer's
  // movement.
  if (event.type == SDL_MOUSEMOTION && slots_.Screen().IsOpen()) {
    const PicturePoint at = host_.PointerInPicture();
    slots_.PointerMoved(at.x, at.y);
    SayCues();
    return true;
  }
  if (event.type == SDL_MOUSEMOTION && reader_.Covering() == Cover::Backlog)
    SayPointedPage();
  // The reader follows the pointer in every case from here on, but only its settings screen keeps
  // the movement from the game.
  if (event.type == SDL_MOUSEMOTION) {
    Point();
    if (reader_.Covering() != Cover::Settings)
      return false;
    SayCues();
    return true;
  }
  // A press updates the position first, so the reader judges it by where the pointer is now and
  // not by the last movement.
  if (event.type == SDL_MOUSEBUTTONDOWN)
    Point();
  const std::optional<ReaderEvent> input = ReaderEventFor(event);
  if (!input)
    return false;
  std::optional<ReaderAction> slotAction;
  // The slots get the input before the reader, except while the reader holds the game. Handled
  // without an action counts as taken; with one, Act decides.
  if (!reader_.Holds() && slots_.Handle(input->input, reader_, view_, slotAction)) {
    const bool taken = !slotAction || Act(*slotAction);
    SayCues();
    return taken;
  }
  // Must come before the reader's own handling, which would otherwise get the Enter or click that
  // chose a line.
  if (const std::optional<size_t> line = BacklogLineChosen(input->input)) {
    slotAction = slots_.BackTo(reader_.PagesRead().PageOfLine(*line), reader_, view_);
    return !slotAction || Act(*slotAction);
  }
  const ReaderAction action = reader_.Handle(input->input, input->key, SDL_GetTicks());
  // Asked after Handle, so the listener hears the state the key led to.
  if (input->input == ReaderInput::AutoKey && autoToggled_)
    autoToggled_(reader_.AutoOn());
  // Enter on a command-bar button the arrows went to clicks it: 保存 and 読込 open the
  // slot screen as a click there does.
  if (action.answer == ReaderAnswer::Click && input->input != ReaderInput::Click &&
      slots_.Handle(ReaderInput::Click, reader_, view_, slotAction))
    return !slotAction || Act(*slotAction);
  VoiceKeys(input->input);
  const bool taken = Act(action);
  // A cover opened or scrolled holds the game: no frame ends to say it.
  SayCues();
  return taken;
}

// Enter: the newest line shown; a click: the line under the pointer.
std::optional<size_t> DesktopComforts::BacklogLineChosen(ReaderInput input) {
  if (reader_.Covering() != Cover::Backlog || reader_.BacklogLines().empty())
    return std::nullopt;
  const int first = reader_.FirstBacklogLine();
  const int last = static_cast<int>(reader_.BacklogLines().size()) - 1;
  if (input == ReaderInput::Enter)
    return static_cast<size_t>(std::min(first + Reader::kBacklogRows - 1, last));
  if (input != ReaderInput::Click)
    return std::nullopt;
  const int row = painter_.BacklogRowAt(host_.PointerInPicture().y);
  if (row < 0 || row >= Reader::kBacklogRows || first + row > last)
    return std::nullopt;
  return static_cast<size_t>(first + row);
}

// V says whether it turned the voice on, then reads the page on screen.
void DesktopComforts::VoiceKeys(ReaderInput input) {
  if (input == ReaderInput::VoiceKey) {
    // Toggled before speaking, so that the page is read by a voice just turned on; the listener
    // then gets the new state.
    voice_.Toggle();
    voice_.Speak(VoiceCues::Again(reader_).text);
    if (voiceToggled_)
      voiceToggled_(voice_.On());
  } else if (input == ReaderInput::AgainKey) {
    voice_.Speak(VoiceCues::Again(reader_).text);
  }
}

// Over the backlog, the page the pointer moved onto.
void DesktopComforts::SayPointedPage() {
  const int row = painter_.BacklogRowAt(host_.PointerInPicture().y);
  if (const std::optional<Utterance> said = cues_.PointedAt(reader_, row))
    voice_.Speak(said->text, said->interrupts);
}

void DesktopComforts::Point() {
  const PicturePoint point = host_.PointerInPicture();
  reader_.PointerAt(point.x, point.y);
}

bool DesktopComforts::Act(const ReaderAction &action) {
  // Arranged before any message is posted, so the answer is waiting when the game comes to ask.
  if (action.answersOk)
    host_.AnswerNextQuestion(IDOK);
  switch (action.answer) {
  case ReaderAnswer::Pass:
    return false;
  case ReaderAnswer::Take:
    return true;
  // As the right button asks it, in the game's own question.
  case ReaderAnswer::AskLeave:
    // The slots are told first, before the game gets the button that raises its question.
    slots_.Leaving(reader_);
    host_.PostToGame(WM_RBUTTONDOWN, 0, 0);
    return true;
  // The game hears of the move at once, and the system's pointer shows it.
  case ReaderAnswer::MovePointer:
    host_.PostToGame(WM_MOUSEMOVE, action.x, action.y);
    host_.MovePointer(action.x, action.y);
    return true;
  case ReaderAnswer::Click:
    // No move goes first, unlike in ClickAt: the press is meant for where the pointer already is.
    host_.PostToGame(WM_LBUTTONDOWN, 0, 0);
    return true;
  case ReaderAnswer::PointGame:
    host_.PostToGame(WM_MOUSEMOVE, action.x, action.y);
    return true;
  case ReaderAnswer::ClickAt:
    // The move goes before the press so that the game has its pointer on the target by then;
    // PointerBack follows once the press is posted.
    host_.PostToGame(WM_MOUSEMOVE, action.x, action.y);
    host_.PostToGame(WM_LBUTTONDOWN, action.x, action.y);
    host_.PointerBack();
    return true;
  case ReaderAnswer::TwoClicksAt:
    host_.PostToGame(WM_MOUSEMOVE, action.x, action.y);
    host_.PostToGame(WM_LBUTTONDOWN, action.x, action.y);
    host_.PostToGame(WM_LBUTTONDOWN, action.x, action.y);
    host_.PointerBack();
    return true;
  case ReaderAnswer::Copy:
    Copy();
    return true;
  }
  // Reached only by a value no case names; it counts as not taken.
  return false;
}

void DesktopComforts::Copy() {
  // The page on screen is the text unless the backlog is open and its row under the pointer has a
  // page, which then replaces it.
  std::string text = ReadableText(reader_.LastView());
  if (reader_.Covering() == Cover::Backlog) {
    const int row = painter_.BacklogRowAt(host_.PointerInPicture().y);
    if (const BacklogPage *page = reader_.BacklogPageAtRow(row))
      text = ReadablePage(page->Shown());
  }
  if (text.empty())
    return;
  // SDL returns 0 for success and a negative number for failure.
  const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
  reader_.Notify(copied ? "コピーしました" : "コピーできませんでした", SDL_GetTicks(),
                 kCopyNoticeMs);
}

void DesktopComforts::AdjustKeys(BYTE keys[256]) {
  // 0x80 is the bit DirectInput sets for a key held down. The reader decides Enter's level, so the
  // game sees the key only when the reader lets it.
  keys[DIK_RETURN] = reader_.EnterDown(SDL_GetTicks()) ? 0x80 : 0;
  // Hidden from the game altogether; Escape reaches the reader as an event and can come back as
  // AskLeave.
  keys[DIK_ESCAPE] = 0;
}

void DesktopComforts::FrameEnded() {
  // Kept until the next frame ends, since QuietFor reports 0 unless the game stood still.
  gameStill_ = watch_.Look();
  view_ = TakeGameView();
  if (const std::optional<ReaderAction> action = reader_.FrameEnded(view_, SDL_GetTicks()))
    Act(*action);
  readMemory_.Keep(reader_.Reading().Memory(), SDL_GetTicks());
  // Comes after the reader's FrameEnded, whose LastView it passes on.
  if (const std::optional<std::string> problem = textOut_.FrameEnded(reader_.LastView()))
    SayToUser(*problem);
  if (const std::optional<ReaderAction> action = slots_.FrameEnded(view_, reader_, SDL_GetTicks()))
    Act(*action);
  SayCues();
  TellVoiceTrouble();
}

void DesktopComforts::FileOpened(const char *utf8Name) {
  reader_.FileOpened(utf8Name);
  slots_.FileOpened(utf8Name);
}

void DesktopComforts::SayCues() {
  for (const Utterance &cue : cues_.NewCues(reader_))
    voice_.Speak(cue.text, cue.interrupts);
  if (const std::optional<Utterance> slot = cues_.SlotCue(slots_.Screen()))
    voice_.Speak(slot->text, slot->interrupts);
}

void DesktopComforts::TellVoiceTrouble() {
  // `mute` picks the notice: no voice at all, or a voice that leaves kanji unread; the reason
  // itself goes to SayToUser.
  if (const std::optional<SpeechTrouble> trouble = voice_.TakeTrouble()) {
    SayToUser(trouble->why);
    reader_.Notify(trouble->mute ? "読み上げできません（speech-dispatcher）"
                                 : "読み上げ: 漢字はそのまま（MeCab なし）",
                   SDL_GetTicks());
  }
}

void DesktopComforts::QuestionShown(const std::string &utf8Text, const std::string &utf8Button) {
  voice_.Speak(utf8Text.empty() ? utf8Button : utf8Text + "\n" + utf8Button);
}

void DesktopComforts::Notify(const std::string &utf8) {
  reader_.Notify(utf8, SDL_GetTicks());
}

bool DesktopComforts::OverlayChanged() {
  // Ticked before comparing, so that a change due by the clock alone is seen in the same call.
  reader_.Tick(SDL_GetTicks());
  return reader_.Revision() != drawn_ || slots_.Screen().Revision() != slotsDrawn_ ||
         slots_.Screen().IsOpen() != slotsShown_;
}

PixelView DesktopComforts::DrawOver(const PixelView &picture) {
  // The frame that brings a page shows it coming already.
  reader_.Presenting(TakeGameView(), SDL_GetTicks());
  // Stamped after Presenting, whose own change is in this drawing; stamped earlier, it would ask
  // for another one.
  drawn_ = reader_.Revision();
  slotsDrawn_ = slots_.Screen().Revision();
  slotsShown_ = slots_.Screen().IsOpen();
  const PixelView over = painter_.Paint(picture, reader_);
  if (!slotsShown_)
    return over;
  // Without pixels the reader's painter made no picture of its own, so the slot screen goes over
  // the game's.
  return slotPainter_.Paint(over.pixels ? over : picture, slots_.Screen());
}

// Not over the slot screen: one screen at a time.
void DesktopComforts::SettingsKey() {
  if (slots_.Screen().IsOpen())
    return;
  reader_.SettingsKey();
  SayCues();
}
