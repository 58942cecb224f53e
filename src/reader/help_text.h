// The words the reader's overlays show: a line of the help F1 opens (its lines are the
// desktop's key table's), and the backlog's title and hint.
#pragma once

struct HelpLine {
  const char *keys;
  const char *japanese;
  const char *english;
};

// UTF-8.
inline constexpr const char *kBacklogTitle = "バックログ  Backlog";
inline constexpr const char *kBacklogHint =
    "↑↓ PageUp PageDown ホイール: スクロール   Enter / クリック: そのページへ戻る   Esc: 閉じる";
