// The slot screen over the picture: 60 slots on five pages of twelve (and, to load, a
// page of the quick and the automatic slot), each with its picture, the date and time
// and the page's first line. A slot is chosen by the pointer, the arrows or the d-pad.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reader/slot_record.h"

enum class SlotScreenMode { Save, Load };

struct SlotCell {
  std::string slot; // the slot's name, its files' stem
  std::string label;
  std::optional<SlotInfo> info;  // none for an empty slot
  std::vector<uint16_t> picture; // 160 x 120, empty when there is none to show
};

class SlotScreen {
public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 3;
  static constexpr int kPerPage = kColumns * kRows;
  static constexpr int kNumberedPages = 5; // 60 slots
  // Where cell `index` of a page lies in the picture; its picture's top left.
  static constexpr int kCellLeft = 30;
  static constexpr int kCellTop = 56;
  static constexpr int kCellWidth = 190;
  static constexpr int kCellHeight = 170;

  enum class Move { Left, Right, Up, Down, PageBack, PageOn };

  void Open(SlotScreenMode mode, int page);
  void Close() { open_ = false; }
  bool IsOpen() const { return open_; }
  SlotScreenMode Mode() const { return mode_; }
  int Page() const { return page_; }
  int Pages() const;
  // The page's slots, read when the page was turned to.
  const std::vector<SlotCell> &Cells() const { return cells_; }
  int Selected() const { return selected_; }
  const SlotCell *SelectedCell() const;

  void Go(Move move);
  // The pointer over (x, y) of the picture: the cell there chosen, if any; true when over one.
  bool PointAt(int x, int y);
  // Changes with everything the screen shows.
  uint64_t Revision() const { return revision_; }

private:
  void Turn(int page, int selected);
  void ReadPage();

  bool open_ = false;
  SlotScreenMode mode_ = SlotScreenMode::Load;
  int page_ = 0;
  int selected_ = 0;
  std::vector<SlotCell> cells_;
  uint64_t revision_ = 0;
};

// The numbered slot `number` (from 1): "slot-01".
std::string NumberedSlot(int number);
// A slot read for the screen: what of it can be read.
SlotCell ReadSlotCell(const std::string &slot, const std::string &label);
