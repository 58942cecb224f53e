// A page of message text as the game draws it: per glyph a new font and the back
// buffer's context, a black shadow and the white glyph.
#include <string>

#include <benchmark/benchmark.h>

#include "platform/encoding.h"
#include "platform/gdi.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/font_matching.h"
#include "unit/platform/gdi/text_pixels.h"

namespace {

constexpr int kGlyphsPerPage = 72;
constexpr int kGlyphsPerLine = 24;

const std::string &PageText() {
  static const std::string text =
      Utf8ToCp932(
          "むかしむかし、ある山のふもとの小さな村に、おじいさんとおばあさんが住んでいました。"
          "おじいさんは山へしば刈りに、おばあさんは川へ洗濯に行きました。川上から大きな桃が")
          .value();
  return text;
}

void DrawGlyph(IDirectDrawSurface7 *backBuffer, int x, int y, const char *glyph) {
  HFONT font = CreateFontA(25, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN,
                           "\x82\x6C\x82\x72\x81\x40\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E");
  HDC dc = nullptr;
  backBuffer->GetDC(&dc);
  HGDIOBJ before = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, 0);
  TextOutA(dc, x + 1, y + 1, glyph, 2);
  SetTextColor(dc, 0xFFFFFF);
  TextOutA(dc, x, y, glyph, 2);
  SelectObject(dc, before);
  DeleteObject(font);
  backBuffer->ReleaseDC(dc);
}

void DrawPage(IDirectDrawSurface7 *backBuffer) {
  const std::string &text = PageText();
  for (int i = 0; i < kGlyphsPerPage; ++i) {
    int line = i / kGlyphsPerLine;
    DrawGlyph(backBuffer, 78 + 26 * (i % kGlyphsPerLine), 440 + (line == 0 ? 1 : 26 * line),
              text.c_str() + 2 * i);
  }
}

// Every glyph already rendered once: the cost of every frame of a still page.
void BM_PageOfGlyphs(benchmark::State &state) {
  TestSurface backBuffer(800, 600, 0);
  DrawPage(backBuffer.operator->());
  for (auto _ : state)
    DrawPage(backBuffer.operator->());
  state.SetItemsProcessed(state.iterations() * kGlyphsPerPage);
}
BENCHMARK(BM_PageOfGlyphs)->Unit(benchmark::kMicrosecond);

// The same page drawn straight through the face, without fonts and contexts: what the
// pixels cost, apart from the per-glyph objects.
void BM_PageOfGlyphsPixelsOnly(benchmark::State &state) {
  std::optional<FontFile> file = MatchFontFile("MS PGothic");
  std::unique_ptr<FontFace> face = FontFace::Open(file->path, file->index);
  std::u32string points = Cp932ToCodePoints(PageText().substr(0, 2 * kGlyphsPerPage));
  Canvas canvas(800, 600, 0);
  auto draw = [&] {
    for (size_t i = 0; i < points.size(); ++i) {
      const long long x = 78 + 26 * (i % kGlyphsPerLine);
      const long long y = 441 + 26 * (i / kGlyphsPerLine);
      const std::u32string_view glyph(&points[i], 1);
      face->Draw(canvas.Target(), 23, x + 1, y + 1, glyph, 0);
      face->Draw(canvas.Target(), 23, x, y, glyph, 0xFFFFFF);
    }
  };
  draw();
  for (auto _ : state)
    draw();
  state.SetItemsProcessed(state.iterations() * kGlyphsPerPage);
}
BENCHMARK(BM_PageOfGlyphsPixelsOnly)->Unit(benchmark::kMicrosecond);

// A face opened afresh, every glyph rendered by FreeType: the first sight of a page.
void BM_PageRenderedAfresh(benchmark::State &state) {
  std::optional<FontFile> file = MatchFontFile("MS PGothic");
  std::u32string points = Cp932ToCodePoints(PageText().substr(0, 2 * kGlyphsPerPage));
  Canvas canvas(800, 600, 0);
  for (auto _ : state) {
    std::unique_ptr<FontFace> face = FontFace::Open(file->path, file->index);
    for (size_t i = 0; i < points.size(); ++i)
      face->Draw(canvas.Target(), 23, 78 + 26 * (i % kGlyphsPerLine),
                 441 + 26 * (i / kGlyphsPerLine), std::u32string_view(&points[i], 1), 0xFFFFFF);
  }
  state.SetItemsProcessed(state.iterations() * kGlyphsPerPage);
}
BENCHMARK(BM_PageRenderedAfresh)->Unit(benchmark::kMicrosecond);

} // namespace
