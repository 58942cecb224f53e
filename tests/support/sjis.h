// Shift-JIS from the UTF-8 literals of a test, and back.
#pragma once

#include <string>

std::string Sjis(const std::string &utf8);
std::string Utf8(const std::string &sjis);
