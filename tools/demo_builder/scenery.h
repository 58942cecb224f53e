// Pieces of scenery shared by several backgrounds.
#pragma once

#include <cstdint>

#include "image.h"
#include "paint.h"

// A sky graded from `top` at y 0 to `horizon` at y `horizonY`.
void PaintSkyGradient(Image &image, Color top, Color horizon, int horizonY);
// A cumulus cloud of overlapping puffs, lit from the upper left, its flat base at
// `base`; `tower` (0..1) makes it climb like a summer thunderhead.
void PaintCloud(Image &image, Vec2 base, float size, float tower, Color light, Color shade,
                uint32_t seed);
// The sea from `horizonY` down: colour graded toward the shore, with glints.
void PaintSea(Image &image, int horizonY, Color far, Color near, Color glint, uint32_t seed);
// A lighthouse standing on (x, groundY), `height` tall.
void PaintLighthouse(Image &image, float x, float groundY, float height, Color body, Color band,
                     Color shade, bool lit);
// Stars over the part of the sky above `bottomY`.
void PaintStars(Image &image, int bottomY, int count, uint32_t seed);
