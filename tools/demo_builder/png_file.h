// PNG files with an alpha channel, for the program's icon.
#pragma once

#include <string>

#include "image.h"

void WritePng(const std::string &path, const Image &image);
