#include "reader/speech_dispatcher.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

// libspeechd's C API, the few functions used, as its documentation gives them.
constexpr int kSingleMode = 0; // SPD_MODE_SINGLE
// A text stops the text being said and waits for messages; a message stops a text and
// waits its turn among messages.
constexpr int kMessagePriority = 2; // SPD_MESSAGE
constexpr int kTextPriority = 3;    // SPD_TEXT

struct Library {
  void *(*open)(const char *client, const char *connection, const char *user, int mode,
                const void *address, int autospawn, char **error) = nullptr;
  int (*say)(void *connection, int priority, const char *text) = nullptr;
  int (*setLanguage)(void *connection, const char *language) = nullptr;
  char *(*outputModule)(void *connection) = nullptr;
  void (*close)(void *connection) = nullptr;
};

template <typename Function> bool Find(void *library, const char *name, Function &function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Opened once and kept to the end.
const Library *Speechd() {
  static const Library *const speechd = []() -> const Library * {
    void *library = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
      return nullptr;
    static Library found;
    const bool all = Find(library, "spd_open2", found.open) &&
                     Find(library, "spd_say", found.say) &&
                     Find(library, "spd_set_language", found.setLanguage) &&
                     Find(library, "spd_get_output_module", found.outputModule) &&
                     Find(library, "spd_close", found.close);
    return all ? &found : nullptr;
  }();
  return speechd;
}

// The output module the server speaks through; empty when it does not say.
std::string ModuleOf(const Library &speechd, void *connection) {
  char *module = speechd.outputModule(connection);
  const std::string name = module ? module : "";
  std::free(module);
  return name;
}

// libspeechd's reason, which may run over several lines, as one.
std::string OneLine(const char *error) {
  std::string line;
  for (const char *c = error; c && *c; ++c)
    if (*c != '\n' || (c[1] && !line.empty()))
      line += *c == '\n' ? ' ' : *c;
  return line.empty() ? line : ": " + line;
}

} // namespace

SpeechDispatcher::~SpeechDispatcher() {
  if (connection_)
    Speechd()->close(connection_);
}

bool SpeechDispatcher::Open(std::string &why) {
  const Library *speechd = Speechd();
  if (!speechd) {
    why = "no voice: speech-dispatcher (libspeechd2) is not installed";
    return false;
  }
  char *error = nullptr;
  connection_ = speechd->open("vnplayer", "voice", nullptr, kSingleMode, nullptr, 1, &error);
  if (!connection_) {
    why = "no voice: speech-dispatcher does not answer" + OneLine(error);
    std::free(error);
    return false;
  }
  speechd->setLanguage(connection_, "ja");
  ChooseReadings(why);
  return true;
}

void SpeechDispatcher::ChooseReadings(std::string &why) {
  if (readings_ == VoiceReadings::Text)
    return;
  if (readings_ == VoiceReadings::Auto && ModuleOf(*Speechd(), connection_) != "espeak-ng")
    return;
  std::string missing;
  kana_ = KanaReadings::Open(missing);
  if (!kana_ && readings_ == VoiceReadings::Kana)
    why = "kanji are read as written: " + missing;
}

void SpeechDispatcher::Say(const Utterance &utterance) {
  const Library &speechd = *Speechd();
  const std::string said = kana_ ? kana_->Read(utterance.text) : utterance.text;
  // The server's priorities stop and order what is said: a cancel of our own before a
  // text would race with it and may stop that text too.
  speechd.say(connection_, utterance.interrupts ? kTextPriority : kMessagePriority, said.c_str());
}
