/*
 * Checks the desktop's key tables in two ways. The first tests look up single keys and buttons for
 * the game, the dialogs, the window and the volume, and compare the results with fixed answers.
 * The later ones walk the rows of DesktopKeys and hold them against each other, the help, the
 * backlog's hint and the README, so that a key and the texts that name it have to change together.
 */
#include "app/desktop_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One held key must give 0x80, DirectInput's pressed bit, at its own code and 0 at the other 255.
// Enter and the keypad's Enter are told apart, as 0x1C and 0x9C.
TEST(DesktopKeys, GameKeysBecomeTheirDirectInputCodes) {
  const HostKeys keys = DesktopHostKeys();
  const struct {
    SDL_Scancode key;
    int dik;
  } cases[] = {{SDL_SCANCODE_RETURN, 0x1C},
               {SDL_SCANCODE_TAB, 0x0F},
               {SDL_SCANCODE_ESCAPE, 0x01},
               {SDL_SCANCODE_KP_ENTER, 0x9C}};
  for (const auto &c : cases) {
    std::vector<Uint8> state(SDL_NUM_SCANCODES, 0);
    state[c.key] = 1;
    BYTE levels[256];
    MapKeyLevels(keys, state.data(), SDL_NUM_SCANCODES, levels);
    for (int code = 0; code < 256; ++code)
      EXPECT_EQ(levels[code], code == c.dik ? 0x80 : 0) << "scancode " << c.key << " code " << code;
  }
}

// First each scancode but the four game keys is held, then all of them with a key count of 0,
// which stands for the window without focus.
TEST(DesktopKeys, OtherKeysAndAnUnfocusedWindowGiveNothing) {
  const HostKeys keys = DesktopHostKeys();
  std::vector<Uint8> state(SDL_NUM_SCANCODES, 1);
  state[SDL_SCANCODE_RETURN] = state[SDL_SCANCODE_TAB] = state[SDL_SCANCODE_ESCAPE] = 0;
  state[SDL_SCANCODE_KP_ENTER] = 0;
  BYTE levels[256];
  MapKeyLevels(keys, state.data(), SDL_NUM_SCANCODES, levels);
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(levels[code], 0) << code;

  std::fill(state.begin(), state.end(), 1);
  MapKeyLevels(keys, state.data(), 0, levels);
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(levels[code], 0) << code;
}

// Each purpose has its own lookup: Return accepts in a dialog yet is None as a desktop key. Keys
// and buttons without a meaning give None.
TEST(DesktopKeys, DialogAndDesktopKeys) {
  const HostKeys keys = DesktopHostKeys();
  EXPECT_EQ(DialogKeyFor(keys, SDL_SCANCODE_RETURN), DialogKey::Accept);
  EXPECT_EQ(DialogKeyFor(keys, SDL_SCANCODE_KP_ENTER), DialogKey::Accept);
  EXPECT_EQ(DialogKeyFor(keys, SDL_SCANCODE_ESCAPE), DialogKey::Dismiss);
  EXPECT_EQ(DialogKeyFor(keys, SDL_SCANCODE_TAB), DialogKey::Next);
  EXPECT_EQ(DialogKeyFor(keys, SDL_SCANCODE_RIGHT), DialogKey::Next);
  EXPECT_EQ(DialogKeyFor(keys, SDL_SCANCODE_LEFT), DialogKey::Previous);
  EXPECT_EQ(DialogKeyFor(keys, SDL_SCANCODE_SPACE), DialogKey::None);
  EXPECT_EQ(DialogKeyForButton(keys, SDL_CONTROLLER_BUTTON_A), DialogKey::Accept);
  EXPECT_EQ(DialogKeyForButton(keys, SDL_CONTROLLER_BUTTON_B), DialogKey::Dismiss);
  EXPECT_EQ(DialogKeyForButton(keys, SDL_CONTROLLER_BUTTON_START), DialogKey::None);
  EXPECT_EQ(DesktopKeyFor(keys, SDL_SCANCODE_F11), DesktopKey::ToggleFullScreen);
  EXPECT_EQ(DesktopKeyFor(keys, SDL_SCANCODE_F12), DesktopKey::Screenshot);
  EXPECT_EQ(DesktopKeyFor(keys, SDL_SCANCODE_RETURN), DesktopKey::None);
}

// By what the key types, so that each keyboard's own + works.
TEST(DesktopKeys, VolumeKeys) {
  // A semicolon is louder only with Shift, an equals sign even without it, and Shift does not
  // spoil the keypad's minus.
  const struct {
    SDL_Keycode symbol;
    Uint16 modifiers;
    std::optional<VolumeKey> key;
  } cases[] = {
      {SDLK_PLUS, KMOD_NONE, VolumeKey::Louder},
      {SDLK_EQUALS, KMOD_NONE, VolumeKey::Louder},
      {SDLK_KP_PLUS, KMOD_NONE, VolumeKey::Louder},
      {SDLK_SEMICOLON, KMOD_LSHIFT, VolumeKey::Louder}, // a Japanese keyboard's +
      {SDLK_SEMICOLON, KMOD_NONE, std::nullopt},
      {SDLK_MINUS, KMOD_NONE, VolumeKey::Softer},
      {SDLK_KP_MINUS, KMOD_RSHIFT, VolumeKey::Softer},
      {SDLK_m, KMOD_NONE, VolumeKey::Mute},
      {SDLK_a, KMOD_NONE, std::nullopt},
  };
  for (const auto &c : cases) {
    // Only symbol and modifiers are set; the scancode stays 0, so the answer cannot come from the
    // key's place.
    SDL_Keysym key{};
    key.sym = c.symbol;
    key.mod = c.modifiers;
    EXPECT_EQ(VolumeKeyFor(key), c.key) << "symbol " << c.symbol << " modifiers " << c.modifiers;
  }
}

// Faithful play is the desktop without its comforts: it keeps every row but the reader's.
TEST(DesktopKeys, FaithfulPlayKeepsAllButTheReadersRows) {
  for (const KeyRow &row : DesktopKeys()) {
    // The equality works both ways: a reader's row marked faithful fails, and so does any other
    // row left unmarked.
    EXPECT_EQ(row.faithful, !std::holds_alternative<ReaderInput>(row.action))
        << (row.readmeName ? row.readmeName : "a row with no name");
  }
}

// Two rows of one input may list it in two places, but not give it two meanings.
TEST(DesktopKeys, NoInputMeansTwoThingsOfOneKind) {
  const std::span<const KeyRow> rows = DesktopKeys();
  for (const KeyRow &a : rows)
    for (const KeyRow &b : rows) {
      // index() tells which kind of action a row holds. One input may carry actions of different
      // kinds, but two of the same kind must be equal. Each row also meets itself, which does no
      // harm.
      if (a.input.kind == b.input.kind && a.input.code == b.input.code &&
          a.action.index() == b.action.index()) {
        EXPECT_TRUE(a.action == b.action) << a.input.code;
      }
    }
}

// Compares the texts, not the addresses, so a row's help need not point into the span DesktopHelp
// returns. None of the strings may be null.
bool SameLine(const HelpLine &a, const HelpLine &b) {
  return std::strcmp(a.keys, b.keys) == 0 && std::strcmp(a.japanese, b.japanese) == 0 &&
         std::strcmp(a.english, b.english) == 0;
}

TEST(DesktopKeys, EachRowOfTheHelpIsOneOfItsLinesAndNamesTheInput) {
  const std::span<const HelpLine> help = DesktopHelp();
  for (const KeyRow &row : DesktopKeys()) {
    // Both pointers or neither: once help is set, helpName goes to find below, which must not get
    // a null pointer.
    ASSERT_EQ(row.help == nullptr, row.helpName == nullptr);
    if (!row.help)
      continue;
    // Exactly 1, so that a line missing from the help and a line listed twice both fail.
    EXPECT_EQ(std::count_if(help.begin(), help.end(),
                            [&](const HelpLine &line) { return SameLine(line, *row.help); }),
              1)
        << row.helpName;
    const std::string line =
        std::string(row.help->keys) + " " + row.help->japanese + " " + row.help->english;
    EXPECT_NE(line.find(row.helpName), std::string::npos) << row.helpName << " in " << line;
  }
}

// The backlog's hint lives with the reader, which cannot see this table; the keys that
// scroll and close the backlog stand in it as the help names them (the wheel and the
// click it names together, as ホイール and クリック).
TEST(DesktopKeys, TheBacklogsHintNamesItsKeysAsTheHelpDoes) {
  const std::string hint = kBacklogHint;
  // Wrapping the input in a KeyAction lets it be compared with a row's action of whatever kind;
  // rows without a helpName are passed over.
  for (ReaderInput input : {ReaderInput::Up, ReaderInput::Down, ReaderInput::PageUp,
                            ReaderInput::PageDown, ReaderInput::Escape})
    for (const KeyRow &row : DesktopKeys())
      if (row.action == KeyAction{input} && row.helpName) {
        EXPECT_NE(hint.find(row.helpName), std::string::npos) << row.helpName << " in " << hint;
      }
}

// README.md's key table, a line a row.
std::vector<std::string> ReadmeKeyTable() {
  // A file that does not open gives no rows, which the size check in the test below catches.
  std::ifstream file(VN_README);
  std::vector<std::string> rows;
  bool inTable = false;
  // Rows count only after the exact heading. The rule |---|---| does not begin with "| " and would
  // end the table if it were not let through; the first other line does end it.
  for (std::string line; std::getline(file, line);) {
    if (line == "| key, button | does |")
      inTable = true;
    else if (inTable && line.rfind("| ", 0) == 0)
      rows.push_back(line);
    else if (inTable && line != "|---|---|")
      break;
  }
  return rows;
}

TEST(DesktopKeys, TheReadmesTableNamesEveryKeyAndOnlyTheTablesKeys) {
  const std::vector<std::string> readme = ReadmeKeyTable();
  ASSERT_GT(readme.size(), 5u);
  // A null name matches nothing and is tested before find can see it. The match is by substring,
  // so one line may name several keys.
  auto names = [](const std::string &line, const char *name) {
    return name && line.find(name) != std::string::npos;
  };
  // One direction: each row with a README name must turn up in some line of the table.
  for (const KeyRow &row : DesktopKeys()) {
    if (!row.readmeName)
      continue;
    EXPECT_TRUE(std::any_of(readme.begin(), readme.end(), [&](const std::string &line) {
      return names(line, row.readmeName);
    })) << row.readmeName;
  }
  // The other direction: a line that names no row, such as one left behind for a removed key,
  // fails.
  for (const std::string &line : readme) {
    const std::span<const KeyRow> rows = DesktopKeys();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const KeyRow &row) {
      return names(line, row.readmeName);
    })) << line;
  }
}

} // namespace
