// Slots, quick saves and going back, around the game's one save: to save in a slot the
// game is let save (a click on 保存, its question answered OK) and its save file copied;
// to load one, or to go back to a page read, the save text is put in the game's save file
// and the game is let load (読込, or つづきから on the title). Going back puts the
// reader's save file back as it was once the game has loaded.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "reader/backlog.h"
#include "reader/game_view.h"
#include "reader/reader.h"

class SlotKeeper {
public:
  // What the reader is to do; nothing when the game cannot save or load now (a page
  // turning, a picture-only page, a hidden window), or the slot cannot be read.
  std::optional<ReaderAction> Save(const std::string &slot, const GameView &view);
  std::optional<ReaderAction> Load(const std::string &slot, const GameView &view);
  // Back to the page `index` of the backlog.
  std::optional<ReaderAction> Back(size_t index, const GameView &view, const Backlog &backlog);
  // A slot written without the game, from the save text kept for the page on screen
  // (the automatic slot, when the game is about to end).
  bool Keep(const std::string &slot, const Backlog &backlog, const PixelView &picture);
  void FileOpened(const std::string &utf8Name);

  struct Outcome {
    std::optional<ReaderAction> action; // the next step
    std::string notice;                 // UTF-8, for a second
  };
  // After each frame, after the reader's: the save copied into its slot, the backlog as
  // it was at the page loaded.
  Outcome FrameEnded(const GameView &view, Reader &reader, const PixelView &picture);
  bool Busy() const { return pending_.has_value(); }

  // A slot's files.
  static std::string SaveName(const std::string &slot) { return slot + ".txt"; }
  static std::string PictureName(const std::string &slot) { return slot + ".png"; }
  static std::string InfoName(const std::string &slot) { return slot + ".info"; }
  static std::string BacklogName(const std::string &slot) { return slot + ".log"; }

private:
  enum class Step { Save, Load, Back };
  struct Pending {
    Step step;
    std::string slot;
    std::vector<BacklogPage> pages;  // the backlog at the page loaded
    std::optional<std::string> keep; // the reader's save file, put back after the load
    bool titleClickDue = false;      // the pointer is on つづきから, the click to follow
  };
  std::optional<ReaderAction> StartLoad(Pending pending, const std::string &saveText,
                                        const GameView &view);
  Outcome Finish(const GameView &view, Reader &reader, const PixelView &picture);
  // The game's save file as a slot left it, and the backlog there.
  void KeepAsLast(const std::string &saveText, const Backlog &backlog);
  void LoadedByTheGame(Reader &reader);
  bool WriteSlot(const std::string &slot, const std::string &saveText, const Backlog &backlog,
                 const PixelView &picture);

  std::optional<Pending> pending_;
  int waited_ = 0;      // frames the title has had to take the pointer
  bool opened_ = false; // the game opened its save file since the step began
};

// Whether the game's command bar saves and loads now.
bool BarWorks(const GameView &view);
