// Standard MIDI files (format 1): a conductor track for tempo and metre, then one
// track per part, every track ending exactly at the end of the last bar so that the
// piece loops on whole bars.
#pragma once

#include <string>

#include "score.h"

std::string EncodeMidiFile(const Piece &piece);
