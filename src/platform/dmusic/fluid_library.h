// FluidSynth's functions, opened at run time instead of linked: the library brings a
// dozen of its own (JACK, PulseAudio, GLib, libinstpatch, readline, OpenMP) whose loading
// and set-up would be a third of the program's start. The soundfont's loader thread
// opens it, off the way to the first picture.
#pragma once

#include <fluidsynth.h>

struct FluidLibrary {
  decltype(&::fluid_set_log_function) setLogFunction;
  decltype(&::new_fluid_settings) newSettings;
  decltype(&::delete_fluid_settings) deleteSettings;
  decltype(&::fluid_settings_setint) settingsSetInt;
  decltype(&::fluid_settings_setnum) settingsSetNum;
  decltype(&::fluid_settings_setstr) settingsSetStr;
  decltype(&::fluid_settings_getstr_default) settingsGetStrDefault;
  decltype(&::new_fluid_synth) newSynth;
  decltype(&::delete_fluid_synth) deleteSynth;
  decltype(&::fluid_synth_sfload) synthSoundFontLoad;
  decltype(&::fluid_synth_write_s16) synthWriteS16;
  decltype(&::fluid_synth_all_sounds_off) synthAllSoundsOff;
  decltype(&::fluid_synth_program_change) synthProgramChange;
  decltype(&::fluid_synth_unset_program) synthUnsetProgram;
  decltype(&::fluid_synth_handle_midi_event) synthHandleMidiEvent;
  decltype(&::fluid_midi_event_get_type) eventType;
  decltype(&::fluid_midi_event_get_channel) eventChannel;
  decltype(&::fluid_midi_event_get_control) eventControl;
  decltype(&::fluid_midi_event_get_value) eventValue;
  decltype(&::fluid_midi_event_get_program) eventProgram;
  decltype(&::new_fluid_player) newPlayer;
  decltype(&::delete_fluid_player) deletePlayer;
  decltype(&::fluid_player_add_mem) playerAddMem;
  decltype(&::fluid_player_set_loop) playerSetLoop;
  decltype(&::fluid_player_set_playback_callback) playerSetCallback;
  decltype(&::fluid_player_play) playerPlay;
  decltype(&::fluid_player_stop) playerStop;
  decltype(&::fluid_player_get_status) playerGetStatus;
  decltype(&::fluid_player_get_current_tick) playerGetCurrentTick;
  decltype(&::fluid_player_get_total_ticks) playerGetTotalTicks;
};

// Called by the synth's loader thread, and by the synth once it is loaded: the functions,
// or null when the library or one of them is missing (then the music is silent).
const FluidLibrary *Fluid();
