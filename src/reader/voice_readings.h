// How kanji reach the synthesizer: as MeCab's kana readings, or as written for a voice
// that reads kanji itself; `Auto` takes kana when MeCab and its dictionary are installed
// and the voice is espeak-ng's, which says each kanji as a "Chinese letter".
#pragma once

#include <string_view>

enum class VoiceReadings { Auto, Kana, Text };

// As the settings file writes them; anything else is Auto.
inline VoiceReadings VoiceReadingsNamed(std::string_view name) {
  if (name == "kana")
    return VoiceReadings::Kana;
  return name == "text" ? VoiceReadings::Text : VoiceReadings::Auto;
}
