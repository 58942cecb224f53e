// One drawing operation into a surface, with everything its pixels depend on, so that
// it can be compared with the operation that drew the same place before, and drawn
// again later.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/ddraw/blit.h"
#include "platform/gdi/font_face.h"
#include "platform/win_types.h"

class IDirectDrawSurface7;

// Blt: `sourceStamp` names the source's pixels as they were when it was asked for.
struct BltStep {
  const IDirectDrawSurface7 *source;
  uint64_t sourceStamp;
  RECT to;
  RECT from;
  std::optional<KeyRange> key;
};

// TextOutA with the device context's font, colour and background mode.
struct TextStep {
  FontFace *face;
  int pixelsPerEm;
  int x;
  int y;
  std::u32string points;
  COLORREF color;
  bool opaque;
};

using DrawStep = std::variant<BltStep, TextStep>;

bool operator==(const BltStep &a, const BltStep &b);
bool operator==(const TextStep &a, const TextStep &b);

// Draws a text step (the GDI text code).
void DrawTextStep(const PixelTarget &target, const TextStep &step);
