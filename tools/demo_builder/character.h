// Hinata, the girl of the story: a waist-up figure of 404 x 572 on a transparent ground,
// in her summer dress or her festival yukata, with one of four faces.
#pragma once

#include "image.h"

enum class Outfit { Dress, Yukata };
enum class Expression { Gentle, Happy, Surprised, Sad };

Image PaintHinata(Outfit outfit, Expression expression);
