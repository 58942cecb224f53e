/*
 * Checks the settings file from its text up: ParseSettings and FormatSettings on strings first,
 * then SettingsFile on real folders under a TempDir. Part of the cases are written out; the rest
 * come from SettingRows(), where Varied and Bad derive good and bad values from a row's kind, so a
 * new row of a known kind is covered without a case of its own. A line that is refused leaves its
 * setting alone and is reported in ignored, while the lines around it still count. A settings file
 * that cannot be used gives the defaults and a message, not a failure.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "reader/settings.h"
#include "reader/settings_table.h"
#include "support/case_name.h"
#include "support/quoted_text.h"
#include "support/temp_dir.h"

namespace {

struct LineCase {
  std::string text;
  // Working on the defaults lets a case name just the fields its text sets; a field changed by
  // mistake still fails, as the whole Settings are compared.
  std::function<void(Settings &)> expected; // applied to the defaults
  size_t ignored;
  friend void PrintTo(const LineCase &c, std::ostream *out) { *out << QuotedText(c.text); }
};

class SettingsLineTest : public testing::TestWithParam<LineCase> {};

// A # opens a comment only at the start of a line, so "volume = 50 # quieter" is a bad value. Of
// two good lines for one key the last counts, without a message. The case with a zero byte passes
// its length, 18, as the string would otherwise end at that byte.
TEST_P(SettingsLineTest, GivesTheValuesAndIgnoresTheRest) {
  const ParsedSettings parsed = ParseSettings(GetParam().text);
  Settings expected;
  GetParam().expected(expected);
  EXPECT_EQ(parsed.settings, expected);
  EXPECT_EQ(parsed.ignored.size(), GetParam().ignored);
}

// Stands for "the defaults", both for texts that set nothing and for lines that are refused.
const auto same = [](Settings &) {};

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLineTest,
    testing::Values(LineCase{"", same, 0}, LineCase{"# volume = 5\n\n   \n", same, 0},
                    LineCase{"volume = 40", [](Settings &s) { s.volume = 40; }, 0},
                    LineCase{"  volume=0  \r\n", [](Settings &s) { s.volume = 0; }, 0},
                    LineCase{"volume = -5", same, 1}, LineCase{"volume = 1e99", same, 1},
                    LineCase{"volume = 101", same, 1},
                    LineCase{"volume = 99999999999999999999", same, 1},
                    LineCase{"volume = 50 # quieter", same, 1}, LineCase{"volume =", same, 1},
                    LineCase{"mute = YES\nfullscreen = off",
                             [](Settings &s) {
                               // YES counts like yes, and off like no. Keys are stricter: "Volume
                               // = 10" is an ignored line.
                               s.mute = true;
                               s.fullscreen = false;
                             },
                             0},
                    LineCase{"mute = maybe", same, 1},
                    LineCase{"window_size = 1024x768",
                             [](Settings &s) {
                               // One line fills two fields, so a size with one side missing or too
                               // small has to leave both at their defaults.
                               s.windowWidth = 1024;
                               s.windowHeight = 768;
                             },
                             0},
                    LineCase{"window_size = 10x10", same, 1},
                    LineCase{"window_size = 1024", same, 1},
                    LineCase{"soundfont = /home/me/My Fonts/a=b.sf3",
                             [](Settings &s) { s.soundFont = "/home/me/My Fonts/a=b.sf3"; }, 0},
                    LineCase{"soundfont = a\x01z", same, 1},
                    LineCase{"auto = yes\nauto_delay_ms = 900\nauto_per_char_ms = 0",
                             [](Settings &s) {
                               s.autoAdvance = true;
                               s.autoDelayMs = 900;
                               // 0 is the lowest value allowed here and must not be taken for a
                               // missing one.
                               s.autoPerCharMs = 0;
                             },
                             0},
                    LineCase{"auto_delay_ms = 60001\nauto_per_char_ms = -1", same, 2},
                    LineCase{"faithful = true\npause_unfocused = 1",
                             [](Settings &s) {
                               s.faithful = true;
                               s.pauseUnfocused = true;
                             },
                             0},
                    LineCase{"voice = yes\nvoice_readings = text",
                             [](Settings &s) {
                               s.voice = true;
                               s.voiceReadings = "text";
                             },
                             0},
                    LineCase{"voice_readings = kanji", same, 1},
                    LineCase{"volume = 10\nvolume = 20", [](Settings &s) { s.volume = 20; }, 0},
                    LineCase{"Volume = 10\ncolour = red\njust words", same, 3},
                    LineCase{std::string("vol\0ume = 3\n\xff\xfe = \x80", 18), same, 2}),
    NameBy(&LineCase::text));

TEST(SettingsText, ReadsBackWhatItWrites) {
  Settings changed;
  // Each value set here differs from its default; one equal to it would read back right even if
  // its line were never written.
  changed.fullscreen = false;
  changed.windowWidth = 1280;
  changed.windowHeight = 960;
  changed.volume = 70;
  changed.mute = true;
  changed.soundFont = "/usr/share/sounds/sf3/default-GM.sf3";
  changed.autoAdvance = true;
  changed.autoDelayMs = 2000;
  changed.autoPerCharMs = 45;
  changed.faithful = true;
  changed.pauseUnfocused = true;
  changed.voice = true;
  changed.voiceReadings = "kana";
  for (const Settings &settings : {Settings{}, changed}) {
    const ParsedSettings parsed = ParseSettings(FormatSettings(settings));
    EXPECT_EQ(parsed.settings, settings);
    EXPECT_TRUE(parsed.ignored.empty());
  }
}

// Players' files hold this text: it changes only with a new setting.
TEST(SettingsText, WritesTheDefaultsAsPlayersFilesHoldThem) {
  // Compares the whole text, so a reworded comment or a moved row fails just as a changed default
  // does.
  EXPECT_EQ(
      FormatSettings(Settings{}),
      "# vnplayer's settings, rewritten whenever one changes. Lines are \"key = value\";\n"
      "# a line starting with # is a comment.\n"
      "fullscreen = yes\n"
      "window_size = 800x600\n"
      "volume = 100\n"
      "mute = no\n"
      "# empty: the first General MIDI soundfont installed\n"
      "soundfont = \n"
      "auto = no\n"
      "auto_delay_ms = 1500\n"
      "auto_per_char_ms = 60\n"
      "faithful = no\n"
      "pause_unfocused = no\n"
      "# characters a second; 0: each page whole at once, as the game shows it\n"
      "text_speed = 0\n"
      "# no: Ctrl and the skip button stop at the first page not read before\n"
      "skip_unread = no\n"
      "# each page's text onto the clipboard as it appears\n"
      "copy_text = no\n"
      "# a WebSocket on 127.0.0.1 giving each page's text (texthooker pages use 6677); 0: off\n"
      "text_socket = 0\n"
      "# a file each page's text is appended to; empty: none\n"
      "text_log = \n"
      "# the page the slot screen opens on\n"
      "slot_page = 1\n"

      "voice = no\n"
      "# kana: kanji read through MeCab; text: as written; auto: kana for espeak-ng\n"
      "voice_readings = auto\n");
}

// Joins several lambdas into one visitor, whose call operator std::visit picks by the kind held. A
// kind with no matching lambda does not compile. The types are deduced from the braces without a
// deduction guide, which needs C++20.
template <class... Visitors> struct Overloaded : Visitors... { using Visitors::operator()...; };

// Settings that differ from the defaults in the row's setting only: its kind's bounds and
// a value in between.
std::vector<Settings> Varied(const SettingRow &row) {
  std::vector<Settings> varied;
  // Starts from fresh defaults at each call, so changes never add up, and drops a result equal to
  // the defaults. For volume, 0 to 100 with default 100, the bound 100 is dropped while 0 and 51
  // stay.
  auto with = [&](auto set) {
    Settings settings;
    set(settings);
    if (!(settings == Settings{}))
      varied.push_back(settings);
  };
  std::visit(
      Overloaded{
          [&](const YesNoSetting &k) { with([&](Settings &s) { s.*k.field = !k.byDefault; }); },
          [&](const NumberSetting &k) {
            // The value in between is one above the middle: (0 + 100) / 2 + 1 = 51 for volume.
            for (int n : {k.lowest, k.highest, (k.lowest + k.highest) / 2 + 1})
              with([&](Settings &s) { s.*k.field = n; });
          },
          [&](const SizeSetting &k) {
            // Both sides are set in one call, as the row writes and reads them as one value.
            with([&](Settings &s) {
              s.*k.width = k.least.width;
              s.*k.height = k.least.height;
            });
            // most is a single limit that holds for the width and the height alike.
            with([&](Settings &s) { s.*k.width = s.*k.height = k.most; });
          },
          [&](const TextSetting &k) {
            for (const char *text : k.choices)
              with([&](Settings &s) { s.*k.field = text; });
            // A row with a list of choices refuses other texts, so the free ones below are not for
            // it. This leaves only the lambda; Varied still returns what was gathered.
            if (!k.choices.empty())
              return;
            // Spaces, = and # inside a value have to survive the trip through the file.
            for (const char *text :
                 {"/usr/share/sounds/sf3/default-GM.sf3", "/home/me/My Fonts/a = b #2.sf3", "x"})
              with([&](Settings &s) { s.*k.field = text; });
          },
      },
      row.kind);
  return varied;
}

// Values of the row's kind that are no value of it.
std::vector<std::string> Bad(const SettingRow &row) {
  return std::visit(
      Overloaded{
          [](const YesNoSetting &) {
            // 1 is read as yes, so 2 is the nearest number that has to fail.
            return std::vector<std::string>{"maybe", "2", ""};
          },
          [](const NumberSetting &k) {
            // One step outside each bound, -1 and 101 for volume, then forms a lenient number
            // parser would let through.
            return std::vector<std::string>{std::to_string(k.lowest - 1),
                                            std::to_string(k.highest + 1), "7x", "0x10", ""};
          },
          [](const SizeSetting &k) {
            const std::string least =
                std::to_string(k.least.width) + "x" + std::to_string(k.least.height);
            // With a least size of 320x240 this gives 319x240 and 320x239, each with just one side
            // too small, then a width one over the limit, a third number, and a width alone.
            return std::vector<std::string>{
                std::to_string(k.least.width - 1) + "x" + std::to_string(k.least.height),
                std::to_string(k.least.width) + "x" + std::to_string(k.least.height - 1),
                std::to_string(k.most + 1) + "x" + std::to_string(k.most),
                least + "x1",
                std::to_string(k.least.width),
                ""};
          },
          [](const TextSetting &k) {
            // Where there are choices, the empty text is bad unless listed; a free text may be
            // empty, so only control characters are bad there.
            if (!k.choices.empty())
              return std::vector<std::string>{"a\tb", "kanji", ""};
            return std::vector<std::string>{"a\tb", "a\x01z"};
          },
      },
      row.kind);
}

TEST(SettingsTable, EveryRowReadsBackWhatItWrites) {
  for (const SettingRow &row : SettingRows()) {
    const std::vector<Settings> varied = Varied(row);
    // Without this a row for which Varied finds nothing would pass with no check made.
    EXPECT_FALSE(varied.empty()) << row.key << " has values besides its default";
    for (const Settings &settings : varied) {
      const std::string text = FormatSettings(settings);
      const ParsedSettings parsed = ParseSettings(text);
      EXPECT_EQ(parsed.settings, settings) << text;
      EXPECT_TRUE(parsed.ignored.empty()) << text;
    }
  }
}

TEST(SettingsTable, EveryRowRejectsWhatItsKindCannotBe) {
  for (const SettingRow &row : SettingRows()) {
    for (const std::string &value : Bad(row)) {
      const ParsedSettings parsed = ParseSettings(std::string(row.key) + " = " + value);
      EXPECT_EQ(parsed.settings, Settings{}) << row.key << " = " << value;
      // Has to stop the test when it fails, as ignored[0] is read below.
      ASSERT_EQ(parsed.ignored.size(), 1u) << row.key << " = " << value;
      std::string shown = value;
      // Messages show control characters as ?, so the value "a\tb" is expected as "a?b".
      for (char &c : shown)
        c = c < 0x20 ? '?' : c;
      EXPECT_EQ(parsed.ignored[0], "line 1: bad " + std::string(row.key) + " \"" + shown + "\" (" +
                                       row.Expected() + "), ignored");
    }
  }
}

TEST(SettingsTable, TellsWhatABadValueShouldHaveBeen) {
  // The messages are spelled out in full here, while the test above takes the allowed values from
  // row.Expected() and so cannot notice a wrong wording there.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"fullscreen = maybe", "line 1: bad fullscreen \"maybe\" (yes or no), ignored"},
      {"window_size = 10x10",
       "line 1: bad window_size \"10x10\" (WIDTHxHEIGHT, at least 320x240), ignored"},
      {"volume = 101", "line 1: bad volume \"101\" (0 to 100), ignored"},
      {"soundfont = a\x01z", "line 1: bad soundfont \"a?z\" (a file name), ignored"},
      {"auto_delay_ms = -1", "line 1: bad auto_delay_ms \"-1\" (0 to 60000), ignored"},
      {"auto_per_char_ms = 1001", "line 1: bad auto_per_char_ms \"1001\" (0 to 1000), ignored"},
  };
  for (const auto &[line, message] : cases)
    EXPECT_EQ(ParseSettings(line).ignored, std::vector<std::string>{message});
}

TEST(SettingsText, RandomBytesGiveTheDefaultsAndAFewMessages) {
  std::string noise;
  // A fixed seed gives the same bytes in each run, so a failure can be repeated.
  uint32_t seed = 12345;
  for (int i = 0; i < 60000; ++i) {
    seed = seed * 1103515245 + 12345;
    // Takes the byte from bits 23 to 30, as the low bits of such a generator repeat after short
    // cycles.
    noise += static_cast<char>(seed >> 23);
  }
  const ParsedSettings parsed = ParseSettings(noise);
  EXPECT_EQ(parsed.settings, Settings{});
  // However many lines are bad, the list stays short: its last message stands for those not
  // listed.
  EXPECT_LE(parsed.ignored.size(), 11u);
  EXPECT_NE(parsed.ignored.back().find("more lines ignored"), std::string::npos);
  // Bytes from the file must not reach a message raw; only printable ASCII may.
  for (const std::string &message : parsed.ignored)
    for (char c : message)
      EXPECT_TRUE(c >= 0x20 && c < 0x7F) << message;
}

TEST(SettingsFolder, FollowsXdgThenHome) {
  EXPECT_EQ(SettingsFolder("/x/conf", "/home/me"), "/x/conf/vnplayer");
  // A relative first path counts as unset, as the XDG rules ask, and an empty or null one does
  // too.
  EXPECT_EQ(SettingsFolder("relative/conf", "/home/me"), "/home/me/.config/vnplayer");
  EXPECT_EQ(SettingsFolder("", "/home/me"), "/home/me/.config/vnplayer");
  EXPECT_EQ(SettingsFolder(nullptr, "/home/me"), "/home/me/.config/vnplayer");
  // With no home either there is no folder at all, which SettingsFile accepts as nullopt.
  EXPECT_EQ(SettingsFolder(nullptr, nullptr), std::nullopt);
  EXPECT_EQ(SettingsFolder(nullptr, ""), std::nullopt);
}

TEST(SettingsFile, WritesTheFolderAndReadsItBack) {
  TempDir home;
  SettingsFile file(home.path() + "/conf/vnplayer");
  std::vector<std::string> messages;
  // The folder does not exist yet: a missing file is the normal first start and gives no message.
  EXPECT_EQ(file.Read(messages), Settings{});
  EXPECT_TRUE(messages.empty());
  Settings louder;
  louder.volume = 80;
  std::string message;
  // Has to make both conf and vnplayer before it can write the file.
  ASSERT_TRUE(file.Write(louder, message)) << message;
  // Nothing but the file itself is left in the folder.
  size_t entries = 0;
  for (const auto &entry : std::filesystem::directory_iterator(home.path() + "/conf/vnplayer")) {
    EXPECT_EQ(entry.path().filename(), "settings.conf");
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
  // A second object has to take the values from the disk, not from anything the first one kept.
  SettingsFile again(home.path() + "/conf/vnplayer");
  EXPECT_EQ(again.Read(messages), louder);
  EXPECT_TRUE(messages.empty());
}

TEST(SettingsFile, BadFilesGiveTheDefaultsWithOneMessage) {
  TempDir home;
  const std::string folder = home.path() + "/vnplayer";
  // Makes a folder with the file's name, which can be found but not read as a file.
  std::filesystem::create_directories(folder + "/settings.conf");
  std::vector<std::string> messages;
  EXPECT_EQ(SettingsFile(folder).Read(messages), Settings{});
  EXPECT_EQ(messages.size(), 1u);

  std::filesystem::remove(folder + "/settings.conf");
  // A plain open of a FIFO for reading waits until something writes to it, so Read must refuse it
  // without waiting or this test hangs.
  ASSERT_EQ(mkfifo((folder + "/settings.conf").c_str(), 0600), 0);
  messages.clear();
  EXPECT_EQ(SettingsFile(folder).Read(messages), Settings{});
  EXPECT_EQ(messages.size(), 1u);

  std::filesystem::remove(folder + "/settings.conf");
  // The first line is good, but the text after it is 10 << 20 = 10485760 bytes long. The file is
  // refused as a whole, so volume must not become 5.
  home.Write("vnplayer/settings.conf", "volume = 5\n" + std::string(10 << 20, '#'));
  messages.clear();
  EXPECT_EQ(SettingsFile(folder).Read(messages), Settings{});
  EXPECT_EQ(messages.size(), 1u);
}

TEST(SettingsFile, AFolderThatCannotBeMadeIsAMessage) {
  TempDir home;
  // A plain file now has the name of the parent folder, so vnplayer cannot be made below it.
  home.Write("config", "a file where the folder would go");
  SettingsFile file(home.path() + "/config/vnplayer");
  std::string message;
  EXPECT_FALSE(file.Write(Settings{}, message));
  EXPECT_NE(message.find("cannot write"), std::string::npos);
  EXPECT_EQ(home.Read("config"), "a file where the folder would go");
  EXPECT_FALSE(SettingsFile(std::nullopt).Write(Settings{}, message));
  // Nothing is made further up than the folder's parent.
  EXPECT_FALSE(SettingsFile(home.path() + "/a/b/vnplayer").Write(Settings{}, message));
  // Both a and b are missing. Only b is the folder's parent, so the write has to fail without
  // making a.
  EXPECT_FALSE(home.Exists("a"));
}

} // namespace
