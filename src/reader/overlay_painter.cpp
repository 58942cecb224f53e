#include "reader/overlay_painter.h"

#include <algorithm>

#include "display/screen_layout.h"
#include "platform/encoding.h"

namespace {

constexpr int kSmallHeight = 16;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// Text that has no Shift-JIS form (a path in another script) is shown as ASCII.
std::string Cp932(const std::string &utf8) {
  if (std::optional<std::string> text = Utf8ToCp932(utf8))
    return *text;
  std::string ascii = utf8;
  for (char &c : ascii)
    if (static_cast<unsigned char>(c) >= 0x80)
      c = '?';
  return ascii;
}

HFONT GameFont(int height) {
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN,
                     Cp932("ＭＳ　Ｐゴシック").c_str());
}

} // namespace

OverlayPainter::OverlayPainter(std::span<const HelpLine> help) : help_(help) {
  DirectDrawCreateEx(nullptr, reinterpret_cast<void **>(&directDraw_), IID_IDirectDraw7, nullptr);
  if (directDraw_) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = kPictureWidth;
    desc.dwHeight = kPictureHeight;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    directDraw_->CreateSurface(&desc, &surface_, nullptr);
  }
  const ScreenLayout layout = MakeLayout();
  pageFont_ = GameFont(layout.fontHeight);
  smallFont_ = GameFont(kSmallHeight);
  pageColour_ =
      static_cast<COLORREF>(layout.textRed | layout.textGreen << 8 | layout.textBlue << 16);
  lineHeight_ = std::max<int>(layout.lineHeight, layout.fontHeight + 4);
}

OverlayPainter::~OverlayPainter() {
  DeleteObject(pageFont_);
  DeleteObject(smallFont_);
  if (surface_)
    surface_->Release();
  if (directDraw_)
    directDraw_->Release();
}

bool OverlayPainter::HasAnything(const Reader &reader) {
  return reader.Covering() != Cover::None || reader.ShowsAutoMark() || !reader.Notice().empty();
}

PixelView OverlayPainter::Paint(const PixelView &picture, const Reader &reader) {
  if (!surface_ || !HasAnything(reader) || picture.width != kPictureWidth ||
      picture.height != kPictureHeight)
    return {nullptr, 0, 0, 0};
  uint16_t *pixels = surface_->Pixels();
  const int pitch = surface_->Width();
  for (int y = 0; y < kPictureHeight; ++y)
    std::copy_n(picture.pixels + static_cast<size_t>(y) * picture.pitch, kPictureWidth,
                pixels + static_cast<size_t>(y) * pitch);
  if (reader.Covering() == Cover::Backlog)
    PaintBacklog(reader);
  if (reader.Covering() == Cover::Help)
    PaintHelp();
  if (reader.ShowsAutoMark())
    PaintAutoMark();
  if (!reader.Notice().empty())
    PaintNotice(reader.Notice());
  return surface_->View();
}

// Each colour channel shifted down: 1 halves the brightness, 2 quarters it.
void OverlayPainter::Darken(int left, int top, int right, int bottom, int shift) {
  const uint16_t mask = shift == 1 ? 0x7BEF : 0x39E7;
  uint16_t *pixels = surface_->Pixels();
  const int pitch = surface_->Width();
  for (int y = std::max(top, 0); y < std::min(bottom, kPictureHeight); ++y)
    for (int x = std::max(left, 0); x < std::min(right, kPictureWidth); ++x) {
      uint16_t &p = pixels[y * pitch + x];
      p = static_cast<uint16_t>((p >> shift) & mask);
    }
}

void OverlayPainter::Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932,
                          bool shadow) {
  HDC dc = nullptr;
  if (!font || FAILED(surface_->GetDC(&dc)))
    return;
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const int length = static_cast<int>(cp932.size());
  if (shadow) {
    SetTextColor(dc, kBlack);
    TextOutA(dc, x + 1, y + 1, cp932.c_str(), length);
  }
  SetTextColor(dc, colour);
  TextOutA(dc, x, y, cp932.c_str(), length);
  SelectObject(dc, previous);
  surface_->ReleaseDC(dc);
}

void OverlayPainter::PaintBacklog(const Reader &reader) {
  Darken(0, 0, kPictureWidth, kPictureHeight, 2);
  const std::vector<std::string> &lines = reader.BacklogLines();
  const int first = reader.FirstBacklogLine();
  const int top = 40;
  for (int row = 0; row < Reader::kBacklogRows; ++row) {
    const size_t index = static_cast<size_t>(first + row);
    if (index >= lines.size())
      break;
    Text(pageFont_, pageColour_, 60, top + row * lineHeight_, lines[index], true);
  }
  Text(smallFont_, kWhite, 60, 12, Cp932(kBacklogTitle), true);
  Text(smallFont_, kWhite, 60, kPictureHeight - 28, Cp932(kBacklogHint), true);
}

void OverlayPainter::PaintHelp() {
  Darken(0, 0, kPictureWidth, kPictureHeight, 2);
  int y = 24;
  for (const HelpLine &line : help_) {
    Text(smallFont_, kWhite, 48, y, Cp932(line.keys), true);
    Text(smallFont_, kWhite, 250, y, Cp932(line.japanese), true);
    Text(smallFont_, kWhite, 530, y, Cp932(line.english), true);
    y += 22;
  }
}

void OverlayPainter::PaintAutoMark() {
  Darken(722, 6, 794, 28, 1);
  Text(smallFont_, kWhite, 732, 9, Cp932("AUTO"), true);
}

void OverlayPainter::PaintNotice(const std::string &utf8) {
  Darken(0, 566, kPictureWidth, 594, 1);
  Text(smallFont_, kWhite, 10, 571, Cp932(utf8), true);
}
