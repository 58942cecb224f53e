// The timed stages 1 to 5.
#pragma once

void RunWipeOut();
void RunWipeIn();
void RunCharacterReveal();
void RunTimedHold();
void RunFlashSequence();
