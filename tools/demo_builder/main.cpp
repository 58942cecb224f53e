// demo_builder SCENARIO_DIR STORY_DIR: writes the whole demo story into STORY_DIR -
// pictures, music and the Shift-JIS scenario files - and checks it.
// demo_builder --icon FILE.png SIZE: draws the program's icon.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bmp_file.h"
#include "character.h"
#include "midi_file.h"
#include "music.h"
#include "pictures.h"
#include "png_file.h"
#include "scenario.h"
#include "story_check.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and encoded text byte for byte. The stream does not throw by itself,
// so its state is checked after writing.
void WriteBytes(const fs::path &path, const std::string &bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file)
    throw std::runtime_error("cannot write " + path.string());
}

// Writes every picture under a fixed name. Pictures with see-through areas go through
// WriteKeyedBmp, full backgrounds through WriteOpaqueBmp. One Lettering serves all the pictures
// with text, so the font is looked up and opened once.
void WritePictures(const fs::path &bmp) {
  const Lettering lettering;
  WriteKeyedBmp(bmp / "MW.bmp", PaintMessageWindow(lettering));
  WriteOpaqueBmp(bmp / "title.bmp", PaintTitle(lettering));
  WriteKeyedBmp(bmp / "bar.bmp", PaintChoiceBar());
  WriteOpaqueBmp(bmp / "black.bmp", PaintPlain(800, 600, {}));
  WriteKeyedBmp(bmp / "titlemsg.bmp", PaintTitleMenu(lettering));
  WriteKeyedBmp(bmp / "white1.bmp", PaintFlashVeil(0.5f));
  WriteKeyedBmp(bmp / "white2.bmp", PaintFlashVeil(0.75f));
  // Never drawn, but required and keyed: wholly key-black.
  WriteKeyedBmp(bmp / "black2.bmp", Image(800, 600, {}, 0));
  WriteKeyedBmp(bmp / "black3.bmp", Image(800, 600, {}, 0));
  WriteOpaqueBmp(bmp / "白３.bmp", PaintPlain(800, 600, Rgb(255, 255, 255)));

  WriteOpaqueBmp(bmp / "sky.bmp", PaintSkyHill());
  WriteOpaqueBmp(bmp / "room.bmp", PaintRoom());
  WriteOpaqueBmp(bmp / "sea.bmp", PaintSunsetCape());
  WriteOpaqueBmp(bmp / "street.bmp", PaintFestivalStreet());
  WriteOpaqueBmp(bmp / "hanabi.bmp", PaintFireworks());
  WriteOpaqueBmp(bmp / "end.bmp", PaintEndCard());

  // Pairs each figure's file name with what to paint. A new pose needs only a new row; the two
  // outfits do not share the same set of expressions.
  const struct {
    const char *file;
    Outfit outfit;
    Expression expression;
  } figures[] = {{"hinata_gentle.bmp", Outfit::Dress, Expression::Gentle},
                 {"hinata_happy.bmp", Outfit::Dress, Expression::Happy},
                 {"hinata_surprised.bmp", Outfit::Dress, Expression::Surprised},
                 {"yukata_gentle.bmp", Outfit::Yukata, Expression::Gentle},
                 {"yukata_happy.bmp", Outfit::Yukata, Expression::Happy},
                 {"yukata_sad.bmp", Outfit::Yukata, Expression::Sad}};
  for (const auto &f : figures)
    WriteKeyedBmp(bmp / f.file, PaintHinata(f.outfit, f.expression));
}

void WriteMusic(const fs::path &midi) {
  WriteBytes(midi / "title.mid", EncodeMidiFile(ComposeTitleTheme()));
  WriteBytes(midi / "classic.MIDI", EncodeMidiFile(ComposeOldMinuet()));
  WriteBytes(midi / "natsu.mid", EncodeMidiFile(ComposeSummerDay()));
  WriteBytes(midi / "umi.mid", EncodeMidiFile(ComposeSunsetSea()));
  WriteBytes(midi / "yoru.mid", EncodeMidiFile(ComposeFestivalNight()));
}

// All four files are read and handed to CheckStory before the first is written, so an exception
// from either step leaves the txt folder as it was.
void WriteScenarios(const fs::path &sources, const fs::path &story) {
  std::vector<Scenario> files;
  for (const char *name : {"scn01.txt", "scn02.txt", "scn03.txt", "scn04.txt"})
    files.push_back(ReadScenario((sources / name).string()));
  CheckStory(files, story.string());
  for (const Scenario &s : files)
    WriteBytes(story / "txt" / s.name, s.cp932);
}

} // namespace

int main(int argc, char **argv) {
  // Returns 0 on success, 1 when an exception stopped the work and 2 for a wrong number of
  // arguments. The icon form needs exactly three arguments, the story form two.
  const bool icon = argc == 4 && std::string(argv[1]) == "--icon";
  if (argc != 3 && !icon) {
    std::fprintf(stderr, "usage: demo_builder SCENARIO_DIR STORY_DIR\n"
                         "       demo_builder --icon FILE.png SIZE\n");
    return 2;
  }
  try {
    if (icon) {
      // std::stoi throws when SIZE does not start with a number; the handler below reports that
      // and returns 1.
      WritePng(argv[2], PaintIcon(Lettering(), std::stoi(argv[3])));
      return 0;
    }
    const fs::path story = argv[2];
    // The folders must exist before anything is written, since opening a file does not create
    // them. Ones already there are no error, so the tool can run again over an old story. Nothing
    // here writes to `save`.
    for (const char *dir : {"bmp", "midi", "txt", "save"})
      fs::create_directories(story / dir);
    // The scenarios come last because CheckStory is given the story folder, which by then holds
    // the new pictures and music. If a step throws, what earlier steps wrote stays on disk.
    WritePictures(story / "bmp");
    WriteMusic(story / "midi");
    WriteScenarios(argv[1], story);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "demo_builder: %s\n", e.what());
    return 1;
  }
  return 0;
}
