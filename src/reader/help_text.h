// The help shown by F1: every key and button of the game and of the desktop.
#pragma once

struct HelpLine {
  const char *keys;
  const char *japanese;
  const char *english;
};

// UTF-8.
inline constexpr HelpLine kHelpLines[] = {
    {"Enter / Space / ↓", "次のページ（押すたびに一ページ）", "Next page, one per press"},
    {"PageDown / ホイール下", "次のページ", "Next page"},
    {"Ctrl（押したまま）", "読み進める", "Read on while held"},
    {"左クリック", "次のページ・選択肢を選ぶ", "Next page, take an answer"},
    {"↑ / PageUp / ホイール上", "バックログ", "Backlog"},
    {"A", "オート（自動で進む）", "Auto-advance on/off"},
    {"Esc / 右クリック", "終了しますか？", "Ask to leave"},
    {"Tab", "終了しますか？", "Ask to leave"},
    {"右の六つのボタン", "隠す・セーブ・ロード・スキップ", "Hide, save, load, skip,"},
    {"", "タイトルへ・終了", "to the title, leave"},
    {"F1", "このヘルプ", "This help"},
    {"F11", "全画面の切り替え", "Full screen on/off"},
    {"F12", "スクリーンショット", "Screenshot"},
    {"+ / - / M", "音量を上げる・下げる・消音", "Volume up, down, mute"},
    {"← → ↑ ↓", "ボタン・選択肢へ移動（Enterで決定）", "To a button or answer, Enter acts"},
    {"ゲームパッド", "A: Enter  B: バックログ  Start: ヘルプ", "A: Enter, B: backlog, Start: help"},
    {"", "", ""},
    {"", "何かキーを押すと閉じます", "Any key or click closes this"},
};

inline constexpr const char *kBacklogTitle = "バックログ  Backlog";
inline constexpr const char *kBacklogHint =
    "↑↓ PageUp PageDown ホイール: スクロール   クリック / Esc: 閉じる   scroll, click to close";
