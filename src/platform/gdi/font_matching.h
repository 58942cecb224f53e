// Which installed font stands in for a Windows face name.
#pragma once

#include <optional>
#include <string>

struct FontFile {
  std::string path;
  int index = 0;      // the face within the file
  std::string family; // the first family name fontconfig gives for it
};

// Called by the desktop at start-up: reads fontconfig's configuration on a thread of
// its own, so that the first page's text does not wait for it.
void PrepareFontMatching();

// Called by CreateFontA, once per face name (UTF-8): the face fontconfig prefers, with
// the Windows Japanese gothic names mapped to IPAPGothic; any Japanese gothic when that
// face has no Japanese. When no installed font has Japanese: one line on standard error
// naming the package to install, and the face fontconfig prefers all the same, so that
// what is not Japanese can still be read. Nothing when there is no font at all.
std::optional<FontFile> MatchFontFile(const std::string &family);

// Called by the desktop's dialogs: whether any installed font has Japanese.
bool JapaneseFontInstalled();
