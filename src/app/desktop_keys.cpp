/*
 * Keeps the desktop's keys as rows of one constant table and answers questions about a key by
 * searching it. ActionFor wants both the input and the type of action to match, so one key can
 * play several parts at once: Enter is a game key, an answer to a question box and a reader input,
 * and each caller finds only its own. DesktopHostKeys instead sorts rows into the lists the host
 * works from. The help lines are separate constants because rows point to them while the list F1
 * shows holds copies.
 */
#include "app/desktop_keys.h"

#include "platform/dinput.h"

namespace {

// F1's help, line by line: the keys as it names them, then Japanese and English.
constexpr HelpLine kNextPageLine{"Enter / Space / ↓", "次のページ（押すたびに一ページ）",
                                 "Next page, one per press"};
// The key's row and the wheel's both point here, each giving its own half of the keys as helpName.
constexpr HelpLine kPageDownLine{"PageDown / ホイール下", "次のページ", "Next page"};
// Left and right Ctrl have a row each, with the same input and the same name.
constexpr HelpLine kReadOnLine{"Ctrl（押したまま）", "既読を読み進める", "Read on over pages read"};
constexpr HelpLine kClickLine{"左クリック", "次のページ・選択肢を選ぶ",
                              "Next page, take an answer"};
// Three rows lead here with three different reader inputs, so the reader can still tell the arrow,
// the key and the wheel apart.
constexpr HelpLine kBacklogLine{"↑ / PageUp / ホイール上", "バックログ", "Backlog"};
constexpr HelpLine kAutoLine{"A", "オート（自動で進む）", "Auto-advance on/off"};
constexpr HelpLine kLeaveLine{"Esc / 右クリック", "終了しますか？", "Ask to leave"};
// Apart from Esc and the right button, though the question is the same: Tab's row is a game key
// and stays in faithful play, while the rows behind that line are reader inputs and do not.
constexpr HelpLine kTabLine{"Tab", "終了しますか？", "Ask to leave"};
constexpr HelpLine kHelpLine{"F1", "このヘルプ", "This help"};
constexpr HelpLine kFullScreenLine{"F11", "全画面の切り替え", "Full screen on/off"};
constexpr HelpLine kScreenshotLine{"F12", "スクリーンショット", "Screenshot"};
// Seven rows point here: four ways to type +, two for - and one for M.
constexpr HelpLine kVolumeLine{"+ / - / M", "音量を上げる・下げる・消音", "Volume up, down, mute"};
// Up and Down have two reader rows each, one pointing here and one to the backlog or next-page
// line. Both rows give the same input, so it does not matter which one a lookup meets first.
constexpr HelpLine kArrowsLine{"← → ↑ ↓", "ボタン・選択肢へ移動（Enterで決定）",
                               "To a button or answer, Enter acts"};
constexpr HelpLine kHideLine{"H / 中ボタン", "メッセージを隠す・戻す", "Hide or show the messages"};
// Its rows hold DialogKey actions, found apart from the reader's, so Left and Right can choose a
// button here and still be the reader's arrows elsewhere.
constexpr HelpLine kQuestionLine{"← → / Tab（質問）", "ボタンを選ぶ（Enterで決定）",
                                 "In a question: to a button"};
constexpr HelpLine kCopyLine{"C", "文をクリップボードへコピー", "Copy the page's text"};
constexpr HelpLine kSlotsLine{"S / L", "セーブ・ロード（スロット）", "Save or load in a slot"};
constexpr HelpLine kQuickLine{"F5 / F9", "クイックセーブ・クイックロード",
                              "Quick save, quick load"};
constexpr HelpLine kBackLine{"BackSpace / LB", "一ページ戻る", "One page back"};
// One line for three buttons, so each row's helpName quotes only its own part, such as "B: バックログ".
constexpr HelpLine kPadLine{"ゲームパッド", "A: Enter  B: バックログ  Start: ヘルプ",
                            "A: Enter, B: backlog, Start: help"};
// F2 is a DesktopKey row, but Start gives MenuButton in both of its rows, this line's and the pad
// line's; the table does not tell a long press from a short one.
constexpr HelpLine kSettingsLine{"F2 / Start長押し", "設定画面", "Settings"};

// What reading aloud needs, as the README tells at length.
constexpr HelpLine kVoiceLine{"V", "読み上げ（espeak-ng・MeCab）", "Read aloud: speech-dispatcher"};
constexpr HelpLine kAgainLine{"R", "もう一度読み上げる", "Read the page again"};

// In the order F1 shows them and the voice reads them. The entries written out here have no row
// pointing to them; an empty first field carries on the line above or sets off the closing hint. A
// new constant has to be added here too, or rows would name a line that is not shown.
constexpr HelpLine kHelp[] = {
    kNextPageLine,
    kPageDownLine,
    kReadOnLine,
    kClickLine,
    kBacklogLine,
    kAutoLine,
    kLeaveLine,
    kTabLine,
    // The game's own command bar, which the mouse or the arrows reach.
    {"右の六つのボタン", "隠す・セーブ・ロード・スキップ", "Hide, save, load, skip,"},
    {"", "タイトルへ・終了", "to the title, leave"},
    kHelpLine,
    kFullScreenLine,
    kScreenshotLine,
    kVolumeLine,
    kArrowsLine,
    kHideLine,
    kQuestionLine,
    kPadLine,
    kCopyLine,
    kSlotsLine,
    kQuickLine,
    kBackLine,
    kVoiceLine,
    kAgainLine,
    kSettingsLine,
    {"", "", ""},
    {"", "何かキーを押すと閉じます", "Any key or click closes this"},
};

using Kind = KeyInput::Kind;

// By place on the keyboard, so a row stays on the same physical key whatever the layout prints
// there.
constexpr KeyInput Key(SDL_Scancode scancode) {
  return {Kind::Scancode, scancode};
}
// By what the key types, so the volume keys move with the layout.
constexpr KeyInput Typed(SDL_Keycode symbol) {
  return {Kind::Symbol, symbol};
}
constexpr KeyInput Pad(SDL_GameControllerButton button) {
  return {Kind::PadButton, button};
}
// SDL counts a turn away from the user as positive. The code is compared exactly, so a turn of
// several notches has to arrive here as 1 or -1.
constexpr KeyInput kWheelAway{Kind::Wheel, 1};
constexpr KeyInput kWheelTowards{Kind::Wheel, -1};
constexpr KeyInput kLeftButton{Kind::Mouse, SDL_BUTTON_LEFT};
constexpr KeyInput kRightButton{Kind::Mouse, SDL_BUTTON_RIGHT};
constexpr KeyInput kMiddleButton{Kind::Mouse, SDL_BUTTON_MIDDLE};

// No lookup in this file reads this column. Faithful play goes without the comforts because
// Comforts in desktop_main.cpp then makes no DesktopComforts; in the table, the ReaderInput rows
// have kComfort and all others kFaithful.
constexpr bool kFaithful = true; // on in faithful play too
constexpr bool kComfort = false; // off in faithful play

// clang-format off
constexpr KeyRow kKeys[] = {
    // The keys the game reads: in faithful play Enter turns a page each frame while held
    // and Escape leaves at once; otherwise the reader sets Enter's level and hides Escape's.
    {Key(SDL_SCANCODE_RETURN), GameKey{DIK_RETURN}, kFaithful, nullptr, nullptr, "Enter"},
    {Key(SDL_SCANCODE_KP_ENTER), GameKey{DIK_NUMPADENTER}, kFaithful, nullptr, nullptr, nullptr},
    {Key(SDL_SCANCODE_ESCAPE), GameKey{DIK_ESCAPE}, kFaithful, nullptr, nullptr, "Escape"},
    {Key(SDL_SCANCODE_TAB), GameKey{DIK_TAB}, kFaithful, &kTabLine, "Tab", "Tab"},

    // A question box's answers.
    {Key(SDL_SCANCODE_RETURN), DialogKey::Accept, kFaithful, nullptr, nullptr, nullptr},
    {Key(SDL_SCANCODE_KP_ENTER), DialogKey::Accept, kFaithful, nullptr, nullptr, nullptr},
    {Key(SDL_SCANCODE_ESCAPE), DialogKey::Dismiss, kFaithful, nullptr, nullptr, nullptr},
    {Pad(SDL_CONTROLLER_BUTTON_A), DialogKey::Accept, kFaithful, nullptr, nullptr, nullptr},
    {Pad(SDL_CONTROLLER_BUTTON_B), DialogKey::Dismiss, kFaithful, nullptr, nullptr, nullptr},
    {Key(SDL_SCANCODE_LEFT), DialogKey::Previous, kFaithful, &kQuestionLine, "←", "in a question box"},
    {Key(SDL_SCANCODE_RIGHT), DialogKey::Next, kFaithful, &kQuestionLine, "→", "in a question box"},
    {Key(SDL_SCANCODE_TAB), DialogKey::Next, kFaithful, &kQuestionLine, "Tab", "in a question box"},
    {Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), DialogKey::Previous, kFaithful, nullptr, nullptr, nullptr},
    {Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), DialogKey::Next, kFaithful, nullptr, nullptr, nullptr},

    // The desktop's own.
    {Key(SDL_SCANCODE_F11), DesktopKey::ToggleFullScreen, kFaithful, &kFullScreenLine, "F11", "F11"},
    {Key(SDL_SCANCODE_F12), DesktopKey::Screenshot, kFaithful, &kScreenshotLine, "F12", "F12"},
    // Faithful play keeps the settings screen, to turn faithful play off again.
    {Key(SDL_SCANCODE_F2), DesktopKey::Settings, kFaithful, &kSettingsLine, "F2", "F2"},

    // The music's volume, by what the key types: a Japanese keyboard's + is Shift and ;.
    {Typed(SDLK_PLUS), VolumeKey::Louder, kFaithful, &kVolumeLine, "+", "+"},
    {Typed(SDLK_EQUALS), VolumeKey::Louder, kFaithful, &kVolumeLine, "+", "+"},
    {Typed(SDLK_KP_PLUS), VolumeKey::Louder, kFaithful, &kVolumeLine, "+", "the keypad's"},
    {{Kind::ShiftedSymbol, SDLK_SEMICOLON}, VolumeKey::Louder, kFaithful, &kVolumeLine, "+", "+"},
    {Typed(SDLK_MINUS), VolumeKey::Softer, kFaithful, &kVolumeLine, "-", "-"},
    {Typed(SDLK_KP_MINUS), VolumeKey::Softer, kFaithful, &kVolumeLine, "-", "the keypad's"},
    {Typed(SDLK_m), VolumeKey::Mute, kFaithful, &kVolumeLine, "M", "M"},

    // The reader comforts.
    {Key(SDL_SCANCODE_RETURN), ReaderInput::Enter, kComfort, &kNextPageLine, "Enter", "Enter"},
    {Key(SDL_SCANCODE_SPACE), ReaderInput::Space, kComfort, &kNextPageLine, "Space", "Space"},
    {Key(SDL_SCANCODE_DOWN), ReaderInput::Down, kComfort, &kNextPageLine, "↓", "↓"},
    {Key(SDL_SCANCODE_PAGEDOWN), ReaderInput::PageDown, kComfort, &kPageDownLine, "PageDown", "Page Down"},
    {kWheelTowards, ReaderInput::WheelDown, kComfort, &kPageDownLine, "ホイール下", "wheel down"},
    {Key(SDL_SCANCODE_LCTRL), ReaderInput::CtrlDown, kComfort, &kReadOnLine, "Ctrl", "Ctrl"},
    {Key(SDL_SCANCODE_RCTRL), ReaderInput::CtrlDown, kComfort, &kReadOnLine, "Ctrl", "Ctrl"},
    {kLeftButton, ReaderInput::Click, kComfort, &kClickLine, "左クリック", "left click"},
    {Key(SDL_SCANCODE_UP), ReaderInput::Up, kComfort, &kBacklogLine, "↑", "↑"},
    {Key(SDL_SCANCODE_PAGEUP), ReaderInput::PageUp, kComfort, &kBacklogLine, "PageUp", "Page Up"},
    {kWheelAway, ReaderInput::WheelUp, kComfort, &kBacklogLine, "ホイール上", "wheel up"},
    {Key(SDL_SCANCODE_A), ReaderInput::AutoKey, kComfort, &kAutoLine, "A", "A"},
    {Key(SDL_SCANCODE_ESCAPE), ReaderInput::Escape, kComfort, &kLeaveLine, "Esc", "Escape"},
    {kRightButton, ReaderInput::RightClick, kComfort, &kLeaveLine, "右クリック", "right button"},
    {Key(SDL_SCANCODE_H), ReaderInput::HideKey, kComfort, &kHideLine, "H", "H"},
    {kMiddleButton, ReaderInput::HideKey, kComfort, &kHideLine, "中ボタン", "middle button"},
    {Key(SDL_SCANCODE_F1), ReaderInput::HelpKey, kComfort, &kHelpLine, "F1", "F1"},
    // Up and down move the pointer too, on the title and among a choice's answers.
    {Key(SDL_SCANCODE_LEFT), ReaderInput::Left, kComfort, &kArrowsLine, "←", "←"},
    {Key(SDL_SCANCODE_RIGHT), ReaderInput::Right, kComfort, &kArrowsLine, "→", "→"},
    {Key(SDL_SCANCODE_UP), ReaderInput::Up, kComfort, &kArrowsLine, "↑", "↑"},
    {Key(SDL_SCANCODE_DOWN), ReaderInput::Down, kComfort, &kArrowsLine, "↓", "↓"},
    {Pad(SDL_CONTROLLER_BUTTON_A), ReaderInput::Enter, kComfort, &kPadLine, "A: Enter", "A is Enter"},
    {Pad(SDL_CONTROLLER_BUTTON_B), ReaderInput::BacklogButton, kComfort, &kPadLine, "B: バックログ", "B the backlog"},
    {Pad(SDL_CONTROLLER_BUTTON_START), ReaderInput::MenuButton, kComfort, &kPadLine, "Start: ヘルプ", "Start the help"},
    {Pad(SDL_CONTROLLER_BUTTON_START), ReaderInput::MenuButton, kComfort, &kSettingsLine, "Start長押し", "Start held"},
    {Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), ReaderInput::Up, kComfort, nullptr, nullptr, "the d-pad"},
    {Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), ReaderInput::Down, kComfort, nullptr, nullptr, "the d-pad"},
    {Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), ReaderInput::Left, kComfort, nullptr, nullptr, "the d-pad"},
    {Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), ReaderInput::Right, kComfort, nullptr, nullptr, "the d-pad"},
    {Key(SDL_SCANCODE_C), ReaderInput::CopyKey, kComfort, &kCopyLine, "C", "C"},

    // The slots, around the game's one save.
    {Key(SDL_SCANCODE_S), ReaderInput::SaveSlots, kComfort, &kSlotsLine, "S", "S"},
    {Key(SDL_SCANCODE_L), ReaderInput::LoadSlots, kComfort, &kSlotsLine, "L", "L"},
    {Key(SDL_SCANCODE_F5), ReaderInput::QuickSave, kComfort, &kQuickLine, "F5", "F5"},
    {Key(SDL_SCANCODE_F9), ReaderInput::QuickLoad, kComfort, &kQuickLine, "F9", "F9"},
    {Key(SDL_SCANCODE_BACKSPACE), ReaderInput::PageBack, kComfort, &kBackLine, "BackSpace", "Backspace"},
    {Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), ReaderInput::PageBack, kComfort, &kBackLine, "LB", "the left shoulder"},

    // Self-voicing.
    {Key(SDL_SCANCODE_V), ReaderInput::VoiceKey, kComfort, &kVoiceLine, "V", "V"},
    {Key(SDL_SCANCODE_R), ReaderInput::AgainKey, kComfort, &kAgainLine, "R", "R"},
};
// clang-format on

bool Is(const KeyRow &row, KeyInput input) {
  // The kind has to match as well, because the numbers overlap: 1 is the pad's B button, a wheel
  // notch away and the left mouse button.
  return row.input.kind == input.kind && row.input.code == input.code;
}

// The first matching row wins, so the table's order counts where an input has two rows of one
// type. For Escape, asking for a ReaderInput passes over its GameKey and DialogKey rows and gives
// ReaderInput::Escape; asking for a DesktopKey gives nothing.
template <typename Action> std::optional<Action> ActionFor(KeyInput input) {
  for (const KeyRow &row : kKeys)
    if (const Action *action = std::get_if<Action>(&row.action); action && Is(row, input))
      return *action;
  return std::nullopt;
}

// Only for rows of Kind::Scancode: the cast does not check, and a pad button's number would come
// out as some unrelated key.
SDL_Scancode ScancodeOf(const KeyRow &row) {
  return static_cast<SDL_Scancode>(row.input.code);
}

// Volume and reader rows fit no branch and are left out; those are looked up through VolumeKeyFor
// and ReaderInputFor. The game and desktop branches take every row to be a scancode, which holds
// for the table as it stands, so a pad button given such an action would need a branch of its own.
void AddToHost(const KeyRow &row, HostKeys &keys) {
  if (const GameKey *game = std::get_if<GameKey>(&row.action))
    keys.game.push_back({ScancodeOf(row), game->dik});
  else if (const DesktopKey *desktop = std::get_if<DesktopKey>(&row.action))
    keys.desktop.push_back({ScancodeOf(row), *desktop});
  else if (const DialogKey *dialog = std::get_if<DialogKey>(&row.action)) {
    // Question boxes are the one part of the host's lists that the pad reaches, so its buttons get
    // a list apart from the keys. Anything else is taken for a scancode.
    if (row.input.kind == Kind::PadButton)
      keys.dialogButtons.push_back({static_cast<Uint8>(row.input.code), *dialog});
    else
      keys.dialogKeys.push_back({ScancodeOf(row), *dialog});
  }
}

} // namespace

// A view of the constant table itself, so it stays valid for the whole run.
std::span<const KeyRow> DesktopKeys() {
  return kKeys;
}

std::span<const HelpLine> DesktopHelp() {
  return kHelp;
}

// Built anew on each call, in the table's order: four game keys, three desktop keys, and six keys
// and four pad buttons for question boxes.
HostKeys DesktopHostKeys() {
  HostKeys keys;
  for (const KeyRow &row : kKeys)
    AddToHost(row, keys);
  return keys;
}

// SDL's `sym` does not take Shift into account, so a shifted key is tried as ShiftedSymbol first.
// Shift and ; finds Louder that way, while ; alone finds nothing. Shift and = has no shifted row
// and falls through to the plain one, which is Louder too.
std::optional<VolumeKey> VolumeKeyFor(const SDL_Keysym &key) {
  if (key.mod & KMOD_SHIFT)
    if (const std::optional<VolumeKey> shifted =
            ActionFor<VolumeKey>({Kind::ShiftedSymbol, key.sym}))
      return shifted;
  return ActionFor<VolumeKey>({Kind::Symbol, key.sym});
}

// Faithful play is not considered here: a comfort's input is returned whenever its row matches.
std::optional<ReaderInput> ReaderInputFor(KeyInput input) {
  return ActionFor<ReaderInput>(input);
}

// True for F2 as well, whose row opens the settings.
bool IsDesktopKey(SDL_Scancode scancode) {
  return ActionFor<DesktopKey>(Key(scancode)).has_value();
}

// Variants are equal only when they hold the same type and the same value, so DialogKey::Accept
// does not match ReaderInput::Enter. HideKey gives "H", its first row, and not the middle button;
// Accept gives an empty string, since none of its rows has a name.
std::string ReadmeNameOf(const KeyAction &action) {
  for (const KeyRow &row : kKeys)
    if (row.action == action && row.readmeName)
      return row.readmeName;
  return "";
}
