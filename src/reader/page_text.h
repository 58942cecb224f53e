// A page's text as the message window lays it out (story/page_walk.h): "＊" and "＾"
// ending a line, "＠" shown as nothing.
#pragma once

#include <string>
#include <vector>

// The lines of the page, in Shift-JIS, without the markers.
std::vector<std::string> PageLines(const std::string &text);
// The glyphs a reader reads, markers not counted.
int GlyphCount(const std::string &text);
// A choice page as the answer taken: its line `answer` (from 1), or the page as it
// stands when there is no such line.
std::string AnswerText(const std::string &text, int answer);
