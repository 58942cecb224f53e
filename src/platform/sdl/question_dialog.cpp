/*
 * Draws a question box with one or two buttons into an off-screen 16-bit surface and hands the
 * pixels back as a view. The constructor creates the surface, its DC and the fonts, measures the
 * texts and settles the layout; Paint then redraws everything from that layout. Filled shapes go
 * through Canvas straight into the pixels, texts through the DC on the same surface, so each text
 * must follow the fill beneath it. The button faces depend on what input_ reports at the time of
 * painting.
 */
#include "platform/sdl/question_dialog.h"

#include <algorithm>

#include "platform/encoding.h"
#include "platform/gdi/font_matching.h"

namespace {

constexpr int kTextHeight = 22;
constexpr int kSmallHeight = 18;
constexpr int kShadow = 5;

struct Rgb {
  int r, g, b;
  // Keeps the top 5, 6 and 5 bits of the channels: {52, 92, 168} gives 6, 23 and 21, packed as
  // 0x32F5.
  uint16_t To565() const {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  }
  COLORREF ToColorref() const { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }
};

constexpr Rgb kBackdrop{52, 54, 60};
constexpr Rgb kPanel{246, 246, 243};
constexpr Rgb kFrame{70, 74, 88};
constexpr Rgb kCaptionBar{44, 62, 104};
constexpr Rgb kCaptionText{255, 255, 255};
constexpr Rgb kText{26, 26, 30};
// OK, the default button, and Cancel: normal, under the pointer, held down.
constexpr Rgb kOkFace[3] = {{52, 92, 168}, {72, 116, 196}, {36, 66, 124}};
constexpr Rgb kOkLabel{255, 255, 255};
constexpr Rgb kCancelFace[3] = {{226, 226, 224}, {238, 238, 236}, {200, 200, 198}};
constexpr Rgb kCancelBorder{150, 150, 156};
constexpr Rgb kCancelLabel{26, 26, 30};

// Text that cannot be converted becomes an empty string, so a caller gets no error.
std::string Cp932(const char *utf8) {
  return Utf8ToCp932(utf8).value_or("");
}

// Without a Japanese font the labels are drawn in a face without katakana: the button
// must still say what it does.
std::string CancelLabel() {
  return JapaneseFontInstalled() ? Cp932("キャンセル") : "Cancel";
}

HFONT GameFont(int height) {
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN,
                     Cp932("ＭＳ　Ｐゴシック").c_str());
}

// Draws into pixels it does not own. The pitch counts pixels, not bytes, and Each cuts every
// rectangle to the canvas size, so callers may pass one that hangs over an edge.
class Canvas {
public:
  Canvas(uint16_t *pixels, int pitch, PixelSize size) : p_(pixels), pitch_(pitch), size_(size) {}
  void Fill(PixelRect r, Rgb color) {
    Each(r, [v = color.To565()](uint16_t &p) { p = v; });
  }
  // Half brightness: the picture behind a dialog, and the box's shadow.
  void Dim(PixelRect r) {
    // The shift pushes each channel's lowest bit into its neighbour; the mask clears those bits.
    // White, 0xFFFF, becomes 0x7FFF and then 0x7BEF, which is 15, 31 and 15.
    Each(r, [](uint16_t &p) { p = static_cast<uint16_t>((p >> 1) & 0x7BEF); });
  }
  void Frame(PixelRect r, Rgb color) {
    Fill({r.x, r.y, r.width, 1}, color);
    Fill({r.x, r.y + r.height - 1, r.width, 1}, color);
    Fill({r.x, r.y, 1, r.height}, color);
    Fill({r.x + r.width - 1, r.y, 1, r.height}, color);
  }

private:
  template <typename F> void Each(PixelRect r, F f) {
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.width, size_.width);
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.height, size_.height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        f(p_[y * pitch_ + x]);
  }
  uint16_t *p_;
  int pitch_;
  PixelSize size_;
};

} // namespace

QuestionDialog::QuestionDialog(const std::string &text, const std::string &caption, bool withCancel,
                               bool plain)
    : text_(text), caption_(caption), labels_{Cp932("OK"), CancelLabel()}, plain_(plain),
      area_(kGamePicture), layout_{}, input_(layout_) {
  DirectDrawCreateEx(nullptr, reinterpret_cast<void **>(&directDraw_), IID_IDirectDraw7, nullptr);
  if (directDraw_) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = kGamePicture.width;
    desc.dwHeight = kGamePicture.height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    directDraw_->CreateSurface(&desc, &surface_, nullptr);
  }
  // The DC has to exist before the texts are measured below. Without a surface dc_ stays null,
  // Measure returns 0x0, and the layout is still made.
  if (surface_)
    surface_->GetDC(&dc_);
  textFont_ = GameFont(kTextHeight);
  smallFont_ = GameFont(kSmallHeight);
  // A plain dialog is a window of its own: the window's title bar shows the caption.
  const DialogTexts texts{Measure(textFont_, text_),
                          plain ? PixelSize{0, 0} : Measure(smallFont_, caption_),
                          Measure(smallFont_, labels_[0]), Measure(smallFont_, labels_[1])};
  layout_ = LayOutDialog(area_, texts, withCancel);
  // The first layout, in the full game picture, only tells how large the box is. The area then
  // shrinks to the box plus a margin on each side, and a second layout places everything in it.
  if (plain) {
    area_ = {layout_.box.width + 2 * kDialogMargin, layout_.box.height + 2 * kDialogMargin};
    layout_ = LayOutDialog(area_, texts, withCancel);
  }
  // The initializer list could give input_ only the empty layout, so it is replaced once the final
  // one is known.
  input_ = DialogInput(layout_);
}

// Teardown runs from user to owner: the DC goes back before the fonts that were selected into it
// are deleted and before its surface is released, and the surface goes before directDraw_.
QuestionDialog::~QuestionDialog() {
  if (dc_)
    surface_->ReleaseDC(dc_);
  DeleteObject(textFont_);
  DeleteObject(smallFont_);
  if (surface_)
    surface_->Release();
  if (directDraw_)
    directDraw_->Release();
}

PixelSize QuestionDialog::Measure(HFONT font, const std::string &text) {
  SIZE size{0, 0};
  if (dc_) {
    SelectObject(dc_, font);
    GetTextExtentPoint32A(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  }
  return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

void QuestionDialog::DrawText(HFONT font, COLORREF color, PicturePoint at,
                              const std::string &text) {
  // The DC keeps the font of the last call, and two fonts take turns, so each call selects its
  // own. Callers check dc_ first.
  SelectObject(dc_, font);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, color);
  TextOutA(dc_, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
}

// The surface keeps the game picture's size even for a smaller plain dialog, so the view is
// narrowed to area_ while its pitch stays that of the surface.
PixelView QuestionDialog::View() const {
  PixelView view = surface_->View();
  view.width = area_.width;
  view.height = area_.height;
  return view;
}

PixelView QuestionDialog::Paint(const PixelView *behind) {
  if (!surface_)
    return {nullptr, 0, 0, 0};
  uint16_t *pixels = surface_->Pixels();
  const int pitch = surface_->Width();
  Canvas canvas(pixels, pitch, area_);
  // The picture behind is copied afresh on each paint: dimming what the last paint left would
  // darken it further every time. A picture of another size is not scaled but replaced by the flat
  // colour.
  if (behind && behind->width == area_.width && behind->height == area_.height) {
    for (int y = 0; y < area_.height; ++y)
      std::copy_n(behind->pixels + static_cast<size_t>(y) * behind->pitch, area_.width,
                  pixels + static_cast<size_t>(y) * pitch);
    canvas.Dim({0, 0, area_.width, area_.height});
  } else {
    canvas.Fill({0, 0, area_.width, area_.height}, plain_ ? kPanel : kBackdrop);
  }
  if (!plain_) {
    const PixelRect &box = layout_.box;
    // The shadow dims a whole box shifted by kShadow, and the panel then covers all but a 5-pixel
    // strip at the right and bottom. The frame comes last, so the caption bar cannot cover it.
    canvas.Dim({box.x + kShadow, box.y + kShadow, box.width, box.height});
    canvas.Fill(box, kPanel);
    canvas.Fill(layout_.captionBar, kCaptionBar);
    canvas.Frame(box, kFrame);
  }
  if (dc_) {
    if (!plain_)
      DrawText(smallFont_, kCaptionText.ToColorref(), layout_.captionAt, caption_);
    DrawText(textFont_, kText.ToColorref(), layout_.textAt, text_);
  }
  for (int i = 0; i < layout_.buttonCount; ++i)
    DrawButton(i);
  return View();
}

void QuestionDialog::DrawButton(int index) {
  Canvas canvas(surface_->Pixels(), surface_->Width(), area_);
  // Held wins over hovered, since a pressed button usually has the pointer on it too. The result
  // indexes the face tables: 2 held, 1 hovered, 0 normal.
  const int look = input_.Held() == index ? 2 : input_.Hovered() == index ? 1 : 0;
  const PixelRect &button = layout_.buttons[index];
  const bool ok = index == kOkButton;
  canvas.Fill(button, ok ? kOkFace[look] : kCancelFace[look]);
  if (!ok)
    canvas.Frame(button, kCancelBorder);
  if (dc_)
    DrawText(smallFont_, (ok ? kOkLabel : kCancelLabel).ToColorref(), layout_.labelAt[index],
             labels_[index]);
}
