/*
 * Turns a stream of frames into one text a page, remembering the last settled page's key even when
 * that page has no text.
 */
#include "reader/page_appearance.h"

#include "reader/readable_text.h"

std::optional<std::string> PageAppearance::Observe(const GameView &view) {
  if (view.stage != 0)
    return std::nullopt;
  const Key key = view.inGame ? Key{true, view.scenarioIndex, view.recordIndex} : Key{false, 0, 0};
  if (key == shown_)
    return std::nullopt;
  shown_ = key;
  std::string text = ReadableText(view);
  if (text.empty())
    return std::nullopt;
  return text;
}
