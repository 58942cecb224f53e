// The pieces of the character, painted back to front onto one figure.
#pragma once

#include "character.h"
#include "paint.h"

namespace hinata {

constexpr float kMidX = 202;
constexpr Vec2 kHeadCentre{202, 140};

const Color line = Rgb(72, 40, 36);
const Color skin = Rgb(255, 230, 212);
const Color skinShade = Rgb(240, 190, 170);
const Color hair = Rgb(132, 80, 50);
const Color hairShade = Rgb(92, 52, 36);
const Color hairLight = Rgb(190, 130, 86);

// A filled part with its line drawn around it.
void Inked(Image &image, const Shape &shape, const Paint &paint, float weight = 1.6f);

void PaintBackHair(Image &image, Outfit outfit);
void PaintHead(Image &image);
void PaintFace(Image &image, Expression expression);
// Drawn over the bangs, as the style has it.
void PaintBrows(Image &image, Expression expression);
void PaintFrontHair(Image &image, Outfit outfit);
void PaintDress(Image &image);
void PaintYukata(Image &image);

} // namespace hinata
