#include "reader/settings_table.h"

#include "platform/host.h"
#include "reader/slot_screen.h"

namespace {

constexpr const char *kVoiceReadingsNames[] = {"auto", "kana", "text"};

} // namespace

// One line a setting: its key; its kind with the field or fields it sets, the values it
// takes and its default; the comment written above it, if any.
const std::vector<SettingRow> &SettingRows() {
  // clang-format off
  static const std::vector<SettingRow> rows{
      {"fullscreen", YesNoSetting{&Settings::fullscreen, true}},
      {"window_size", SizeSetting{&Settings::windowWidth, &Settings::windowHeight, {320, 240}, 16384, {kPictureWidth, kPictureHeight}}},
      {"volume", NumberSetting{&Settings::volume, 0, 100, 100}},
      {"mute", YesNoSetting{&Settings::mute, false}},
      {"soundfont", TextSetting{&Settings::soundFont, "a file name", ""}, "empty: the first General MIDI soundfont installed"},
      {"auto", YesNoSetting{&Settings::autoAdvance, false}},
      {"auto_delay_ms", NumberSetting{&Settings::autoDelayMs, 0, 60000, 1500}},
      {"auto_per_char_ms", NumberSetting{&Settings::autoPerCharMs, 0, 1000, 60}},
      {"faithful", YesNoSetting{&Settings::faithful, false}},
      {"pause_unfocused", YesNoSetting{&Settings::pauseUnfocused, false}},
      {"text_speed", NumberSetting{&Settings::textSpeed, 0, 100, 0}, "characters a second; 0: each page whole at once, as the game shows it"},
      {"skip_unread", YesNoSetting{&Settings::skipUnread, false}, "no: Ctrl and the skip button stop at the first page not read before"},
      {"copy_text", YesNoSetting{&Settings::copyText, false}, "each page's text onto the clipboard as it appears"},
      {"text_socket", NumberSetting{&Settings::textSocket, 0, 65535, 0}, "a WebSocket on 127.0.0.1 giving each page's text (texthooker pages use 6677); 0: off"},
      {"text_log", TextSetting{&Settings::textLog, "a file name", ""}, "a file each page's text is appended to; empty: none"},
      {"slot_page", NumberSetting{&Settings::slotPage, 1, SlotScreen::kNumberedPages + 1, 1}, "the page the slot screen opens on"},
      {"voice", YesNoSetting{&Settings::voice, false}},
      {"voice_readings", TextSetting{&Settings::voiceReadings, "auto, kana or text", "auto", kVoiceReadingsNames}, "kana: kanji read through MeCab; text: as written; auto: kana for espeak-ng"},
  };
  // clang-format on
  return rows;
}

Settings::Settings() {
  for (const SettingRow &row : SettingRows())
    std::visit([this](const auto &kind) { kind.SetDefault(*this); }, row.kind);
}
