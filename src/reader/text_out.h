// Text out: each page's text, as it appears, to the outputs the reader turned on: the
// clipboard (copy_text), the text socket (text_socket) and the text log (text_log). They
// carry the story's pages: the title's items, the same at every return, would only stand
// between them (C copies them, and the voice reads them).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/page_appearance.h"
#include "reader/settings.h"
#include "reader/text_log.h"
#include "reader/text_socket.h"

class TextOut {
public:
  using Clipboard = std::function<void(const std::string &utf8)>;

  // `problems` gets a line for each output that cannot start; play goes on without it.
  TextOut(const Settings &settings, Clipboard clipboard, std::vector<std::string> &problems);

  // After each frame, with the game as the reader sees it; a problem to be said when an
  // output has just failed.
  std::optional<std::string> FrameEnded(const GameView &view);

private:
  PageAppearance appearance_;
  Clipboard clipboard_; // null unless every page is copied
  std::unique_ptr<TextSocket> socket_;
  std::unique_ptr<TextLog> log_;
};
