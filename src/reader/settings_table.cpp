/*
 * Holds the one table from which the defaults, the settings file and the settings screen all work.
 * The rows are built at the first call of SettingRows and the same vector is returned each time,
 * so callers may keep pointers to them. Rows name their fields by member pointers, which need no
 * Settings object; the constructor of Settings can therefore walk the table without the table
 * needing a Settings first. The order of the rows is also their order in the file and on the
 * screen.
 */
#include "reader/settings_table.h"

#include "platform/host.h"
#include "reader/slot_screen.h"

namespace {

// The row for voice_readings keeps only a span over this array, so it has to outlive the table.
// The row's default and its text for a bad line's message repeat these names and change with them.
constexpr const char *kVoiceReadingsNames[] = {"auto", "kana", "text"};

} // namespace

// One line a setting: its key; its kind with the field or fields it sets, the values it
// takes and its default; the comment written above it, if any.
const std::vector<SettingRow> &SettingRows() {
  // clang-format off
  static const std::vector<SettingRow> rows{
      {"fullscreen", YesNoSetting{&Settings::fullscreen, true}, nullptr, "全画面"},
      {"window_size", SizeSetting{&Settings::windowWidth, &Settings::windowHeight, {320, 240}, 16384, {kPictureWidth, kPictureHeight}}, nullptr, "ウィンドウの大きさ"},
      {"volume", NumberSetting{&Settings::volume, 0, 100, 100, 10, "%"}, nullptr, "音量"},
      {"mute", YesNoSetting{&Settings::mute, false}, nullptr, "消音"},
      {"soundfont", TextSetting{&Settings::soundFont, "a file name", ""}, "empty: the first General MIDI soundfont installed", "サウンドフォント"},
      {"auto", YesNoSetting{&Settings::autoAdvance, false}, nullptr, "オート"},
      {"auto_delay_ms", NumberSetting{&Settings::autoDelayMs, 0, 60000, 1500, 250, "ms"}, nullptr, "オートの待ち時間"},
      {"auto_per_char_ms", NumberSetting{&Settings::autoPerCharMs, 0, 1000, 60, 10, "ms"}, nullptr, "オートの一文字ごと"},
      {"faithful", YesNoSetting{&Settings::faithful, false}, nullptr, "原作どおりの操作"},
      {"pause_unfocused", YesNoSetting{&Settings::pauseUnfocused, false}, nullptr, "他の窓の間は音を止める"},
      {"text_speed", NumberSetting{&Settings::textSpeed, 0, 100, 0, 5, "字/秒"}, "characters a second; 0: each page whole at once, as the game shows it", "文字の速さ"},
      {"skip_unread", YesNoSetting{&Settings::skipUnread, false}, "no: Ctrl and the skip button stop at the first page not read before", "未読も読み進める"},
      {"copy_text", YesNoSetting{&Settings::copyText, false}, "each page's text onto the clipboard as it appears", "文をクリップボードへ"},
      {"text_socket", NumberSetting{&Settings::textSocket, 0, 65535, 0}, "a WebSocket on 127.0.0.1 giving each page's text (texthooker pages use 6677); 0: off", "文を送るポート"},
      {"text_log", TextSetting{&Settings::textLog, "a file name", ""}, "a file each page's text is appended to; empty: none", "文を書き足すファイル"},
      {"slot_page", NumberSetting{&Settings::slotPage, 1, SlotScreen::kNumberedPages + 1, 1}, "the page the slot screen opens on", "スロット画面の最初のページ"},
      {"voice", YesNoSetting{&Settings::voice, false}, nullptr, "読み上げ"},
      {"voice_readings", TextSetting{&Settings::voiceReadings, "auto, kana or text", "auto", kVoiceReadingsNames}, "kana: kanji read through MeCab; text: as written; auto: kana for espeak-ng", "読み上げの読み方"},
  };
  // clang-format on
  return rows;
}

// A new Settings thus holds usable values before a line is read, such as volume 100, and
// SettingsFile::Read can return an empty initializer to mean the defaults.
Settings::Settings() {
  // The generic lambda is compiled for each kind in the variant, so a new kind without SetDefault
  // does not build.
  for (const SettingRow &row : SettingRows())
    std::visit([this](const auto &kind) { kind.SetDefault(*this); }, row.kind);
}
