// One looping MIDI piece at a time.
#pragma once

#include "platform/dmusic.h"

extern IDirectMusicPerformance8 *musicPerformance;
extern IDirectMusicAudioPath8 *defaultAudioPath;
extern IDirectMusicAudioPath8 *musicAudioPath;
extern IDirectMusicLoader8 *musicLoader;
extern IDirectMusicSegment8 *musicSegment;

// Called by WinMain after the keyboard: the performance, its audio paths and the loader. 0
// when a step failed; unused, the game plays on without music.
int InitMusic();
// Called by StartSceneMusic: musicName into musicSegment, looping and downloaded. 0 when a
// step failed.
int LoadMusicSegment();
// Called by the title and play frames and the timed hold when music is pending: plays
// musicName in place of the music before.
void StartSceneMusic();
// Called by a new game, by the music "E" of a record or a save, and by a return to the
// title with music pending: silence at once, and no start pending.
void StopMusic();
// Called by ReleaseAll, first of the music: stops it and lets go of the segment. 1 when the
// last call succeeded.
int UnloadMusic();
// Called by ReleaseAll after UnloadMusic: the loader, audio paths and performance. Always 1.
int ShutdownMusic();
