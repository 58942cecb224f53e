/*
 * Measures the texts, lays out the box and paints it with its buttons into an off-screen canvas.
 * The constructor settles fonts, area and layout; each Paint then redraws the whole area from
 * these and from the state in input_, so what reaches Input() shows at the next Paint. One button
 * index runs through the layout, the labels and the input state.
 */
#include "platform/sdl/question_dialog.h"

#include "platform/encoding.h"
#include "platform/gdi/font_matching.h"

namespace {

constexpr int kTextHeight = 22;
constexpr int kSmallHeight = 18;
constexpr int kShadow = 5;

struct Rgb {
  int r, g, b;
  uint16_t To565() const {
    // Keeps the top 5, 6 and 5 bits: {52, 92, 168} becomes 6, 23 and 21, packed as 0x32F5.
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  }
  // COLORREF has red in the low byte, the opposite end from To565.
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
// The ring round the button the keys moved to, as a system box shows its focus.
constexpr Rgb kCancelRing{20, 40, 90};

std::string Cp932(const char *utf8) {
  // A text that cannot be converted becomes an empty string.
  return Utf8ToCp932(utf8).value_or("");
}

// Without a Japanese font the labels are drawn in a face without katakana: the button
// must still say what it does.
std::string CancelLabel() {
  return JapaneseFontInstalled() ? Cp932("キャンセル") : "Cancel";
}

RECT ToRect(const PixelRect &r) {
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The far edges lie at size - 1, which keeps the one-pixel border inside the rectangle.
void DrawFrame(OffscreenCanvas &canvas, const PixelRect &r, Rgb color) {
  canvas.Fill(ToRect({r.x, r.y, r.width, 1}), color.To565());
  canvas.Fill(ToRect({r.x, r.y + r.height - 1, r.width, 1}), color.To565());
  canvas.Fill(ToRect({r.x, r.y, 1, r.height}), color.To565());
  canvas.Fill(ToRect({r.x + r.width - 1, r.y, 1, r.height}), color.To565());
}

} // namespace

QuestionDialog::QuestionDialog(const std::string &text, const std::string &caption, bool withCancel,
                               bool plain)
    : text_(text), caption_(caption), labels_{Cp932("OK"), CancelLabel()}, plain_(plain),
      canvas_(kGamePicture.width, kGamePicture.height), area_(kGamePicture), layout_{},
      input_(layout_) {
  textFont_ = canvas_.GameFont(kTextHeight);
  smallFont_ = canvas_.GameFont(kSmallHeight);
  // A plain dialog is a window of its own: the window's title bar shows the caption.
  const DialogTexts texts{Measure(textFont_, text_),
                          plain ? PixelSize{0, 0} : Measure(smallFont_, caption_),
                          Measure(smallFont_, labels_[0]), Measure(smallFont_, labels_[1])};
  layout_ = LayOutDialog(area_, texts, withCancel);
  // The first layout only serves to find the box's size. The area then shrinks to the box plus the
  // margin on each side, 216 x 116 for a box of 200 x 100, and the second layout gives positions
  // within that smaller picture.
  if (plain) {
    area_ = {layout_.box.width + 2 * kDialogMargin, layout_.box.height + 2 * kDialogMargin};
    layout_ = LayOutDialog(area_, texts, withCancel);
    canvas_.Crop(area_.width, area_.height);
  }
  // DialogInput keeps its own copy of the layout, and the one made in the initializer list copied
  // an empty layout without buttons. It has to be replaced once layout_ is final.
  input_ = DialogInput(layout_);
}

PixelSize QuestionDialog::Measure(HFONT font, const std::string &text) {
  const SIZE size = canvas_.Measure(font, text);
  return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

PixelView QuestionDialog::Paint(const PixelView *behind) {
  if (!canvas_.Ready())
    return {nullptr, 0, 0, 0};
  const RECT whole = ToRect({0, 0, area_.width, area_.height});
  // Only a picture of exactly the area's size is used as the background; any other is treated like
  // null.
  if (behind && behind->width == area_.width && behind->height == area_.height) {
    canvas_.Copy(*behind);
    canvas_.Dim(whole, Dimming::Half);
  } else {
    canvas_.Fill(whole, (plain_ ? kPanel : kBackdrop).To565());
  }
  if (!plain_) {
    const PixelRect &box = layout_.box;
    // The shadow goes down before the panel, which then covers all of it but a strip of 5 pixels
    // at the right and bottom.
    canvas_.Dim(ToRect({box.x + kShadow, box.y + kShadow, box.width, box.height}), Dimming::Half);
    canvas_.Fill(ToRect(box), kPanel.To565());
    canvas_.Fill(ToRect(layout_.captionBar), kCaptionBar.To565());
    DrawFrame(canvas_, box, kFrame);
    canvas_.Text(smallFont_, kCaptionText.ToColorref(), layout_.captionAt.x, layout_.captionAt.y,
                 caption_);
  }
  canvas_.Text(textFont_, kText.ToColorref(), layout_.textAt.x, layout_.textAt.y, text_);
  for (int i = 0; i < layout_.buttonCount; ++i)
    DrawButton(i);
  return canvas_.View();
}

void QuestionDialog::DrawButton(int index) {
  // Pointer and keys can light two different buttons at once. Highlighted() is -1 until the
  // highlight has been moved, which matches no index.
  const bool lit = input_.Hovered() == index || input_.Highlighted() == index;
  // Picks the face colour: held (2) wins over lit (1), and lit over normal (0).
  const int look = input_.Held() == index ? 2 : lit ? 1 : 0;
  const PixelRect &button = layout_.buttons[index];
  const bool ok = index == kOkButton;
  canvas_.Fill(ToRect(button), (ok ? kOkFace[look] : kCancelFace[look]).To565());
  if (!ok)
    DrawFrame(canvas_, button, kCancelBorder);
  // The ring sits 2 pixels inside each edge, hence 4 off the width and height.
  if (input_.Highlighted() == index)
    DrawFrame(canvas_, {button.x + 2, button.y + 2, button.width - 4, button.height - 4},
              ok ? kOkLabel : kCancelRing);
  canvas_.Text(smallFont_, (ok ? kOkLabel : kCancelLabel).ToColorref(), layout_.labelAt[index].x,
               layout_.labelAt[index].y, labels_[index]);
}
