/*
 * Finds a font file for a family name through fontconfig. One Matcher, built on first use, holds
 * the configuration and answers every query. Both public queries go through MatchJapanese, which
 * tries the named family and then asks for a face by language; only MatchFontFile goes on to
 * accept a face without Japanese. PrepareFontMatching builds the Matcher on another thread, and a
 * query that comes meanwhile waits in TheMatcher until it is ready.
 */
#include "platform/gdi/font_matching.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <mutex>

#include "platform/console/say_to_user.h"

namespace {

// No Linux configuration maps these names; the game asks for the first.
constexpr const char *kWindowsGothicNames[] = {"ＭＳ　Ｐゴシック", "ＭＳ Ｐゴシック", "MS PGothic"};
constexpr const char *kStandIn = "IPAPGothic";
// A face counts as Japanese when it has this one character, U+3042.
constexpr FcChar32 kHiraganaA = 0x3042;

std::string AliasRules() {
  std::string rules = "<?xml version=\"1.0\"?><fontconfig>";
  for (const char *name : kWindowsGothicNames)
    rules += std::string("<alias binding=\"same\"><family>") + name + "</family><prefer><family>" +
             kStandIn + "</family></prefer></alias>";
  return rules + "</fontconfig>";
}

// The system configuration plus our aliases, loaded once for the whole run.
class Matcher {
public:
  Matcher() : config_(FcInitLoadConfig()) {
    if (!config_)
      return;
    std::string rules = AliasRules();
    FcConfigParseAndLoadFromMemory(config_, reinterpret_cast<const FcChar8 *>(rules.c_str()),
                                   FcTrue);
    // FcInitLoadConfig loads no font information, so without this call there would be nothing to
    // match against.
    FcConfigBuildFonts(config_);
  }
  ~Matcher() {
    if (config_)
      FcConfigDestroy(config_);
  }
  Matcher(const Matcher &) = delete;
  Matcher &operator=(const Matcher &) = delete;

  // Takes the pattern. Only a face with Japanese, unless `anyFace`.
  std::optional<FontFile> Match(FcPattern *pattern, bool anyFace = false) {
    if (!config_ || !pattern) {
      if (pattern)
        FcPatternDestroy(pattern);
      return std::nullopt;
    }
    // FcFontMatch expects both substitutions to have been made; the first is where the aliases
    // take effect.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *font = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font)
      return std::nullopt;
    // The strings FileOf copies belong to `font`, so this must come before the destroy.
    std::optional<FontFile> file = FileOf(font, anyFace);
    FcPatternDestroy(font);
    return file;
  }

private:
  static std::optional<FontFile> FileOf(FcPattern *font, bool anyFace) {
    FcCharSet *charset = nullptr;
    FcChar8 *path = nullptr;
    const bool japanese = FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
                          FcCharSetHasChar(charset, kHiraganaA);
    if ((!japanese && !anyFace) || FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch)
      return std::nullopt;
    FontFile file{reinterpret_cast<const char *>(path), 0, ""};
    FcPatternGetInteger(font, FC_INDEX, 0, &file.index);
    FcChar8 *family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
      file.family = reinterpret_cast<const char *>(family);
    return file;
  }

  FcConfig *config_;
};

Matcher &TheMatcher() {
  static Matcher matcher;
  return matcher;
}

// Waited for, at the latest, when the program ends.
std::future<void> &Preparation() {
  static std::future<void> preparation;
  return preparation;
}

} // namespace

void PrepareFontMatching() {
  // Stored because the destructor of a future from std::async waits for its thread: discarded
  // here, it would hold up the caller.
  Preparation() = std::async(std::launch::async, [] { TheMatcher(); });
}

namespace {

FcPattern *Named(const std::string &family) {
  FcPattern *named = FcPatternCreate();
  FcPatternAddString(named, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
  return named;
}

std::optional<FontFile> MatchJapanese(const std::string &family) {
  // FcFontMatch gives the nearest face for an unknown family, so it is usually FileOf's character
  // test that sends a name on to the second query.
  if (auto file = TheMatcher().Match(Named(family)))
    return file;
  return TheMatcher().Match(FcNameParse(reinterpret_cast<const FcChar8 *>(":lang=ja")));
}

} // namespace

bool JapaneseFontInstalled() {
  // Worked out once: a font installed later in the run goes unnoticed.
  static const bool installed = MatchJapanese(kStandIn).has_value();
  return installed;
}

std::optional<FontFile> MatchFontFile(const std::string &family) {
  if (auto file = MatchJapanese(family))
    return file;
  static std::once_flag said;
  std::call_once(said, [] {
    SayToUser("no Japanese font is installed, so the story's text cannot be shown: install "
              "fonts-ipafont-gothic");
  });
  return TheMatcher().Match(Named(family), true);
}
