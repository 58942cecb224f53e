// FluidSynth's own messages, on standard error as ours are.
#pragma once

struct FluidLibrary;

// Called once the library is open: errors go to standard error, each distinct message
// once (a file it cannot time would repeat one on every loop); warnings, such as a
// channel without a preset, and chatter are not the player's business.
void RouteFluidLog(const FluidLibrary &fluid);
