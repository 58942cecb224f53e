// One looping MIDI piece at a time.
#pragma once

#include "platform/dmusic.h"

extern IDirectMusicPerformance8 *musicPerformance;
extern IDirectMusicAudioPath8 *defaultAudioPath;
extern IDirectMusicAudioPath8 *musicAudioPath;
extern IDirectMusicLoader8 *musicLoader;
extern IDirectMusicSegment8 *musicSegment;

int InitMusic();
int LoadMusicSegment();
void StartSceneMusic();
void StopMusic();
int UnloadMusic();
int ShutdownMusic();
