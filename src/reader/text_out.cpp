/*
 * Starts the outputs the settings ask for, then passes each newly appeared page to those that
 * started. A socket or log that fails to open stays null and is skipped.
 */
#include "reader/text_out.h"

TextOut::TextOut(const Settings &settings, Clipboard clipboard,
                 std::vector<std::string> &problems) {
  std::string reason;
  if (settings.copyText)
    clipboard_ = std::move(clipboard);
  if (settings.textSocket != 0 && !(socket_ = TextSocket::Open(settings.textSocket, reason)))
    problems.push_back(reason);
  if (!settings.textLog.empty() && !(log_ = TextLog::Open(settings.textLog, reason)))
    problems.push_back(reason);
}

std::optional<std::string> TextOut::FrameEnded(const GameView &view) {
  if (!clipboard_ && !socket_ && !log_)
    return std::nullopt;
  // Observed outside the game too, so that appearance_ follows every view while an output is on.
  const std::optional<std::string> text = appearance_.Observe(view);
  if (!text || !view.inGame)
    return std::nullopt;
  if (clipboard_)
    clipboard_(*text);
  if (socket_)
    socket_->Send(*text);
  std::string reason;
  if (log_ && !log_->Append(*text, reason)) {
    log_.reset();
    return reason;
  }
  return std::nullopt;
}
