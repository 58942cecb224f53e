// The timed stages 1 to 5.
#pragma once

// Each frame in stage 1: black strips over the screen; then the new background, stage 2.
void RunWipeOut();
// Each frame in stage 2: the background uncovered; then stage 4 on a picture-only page, else 0.
void RunWipeIn();
// Each frame in stage 3: the character drawn from the top down; then stage 0.
void RunCharacterReveal();
// Each frame in stage 4: the picture alone, pending music started; after two seconds stage 0
// and an advance.
void RunTimedHold();
// Each frame in stage 5, after a return to the title or a load: the white flash; then stage 0,
// and the reset when returning to the title.
void RunFlashSequence();
