/*
 * Loads FluidSynth with dlopen and fills one static table with the addresses of its functions.
 * Fluid() is the way in: its first call runs Open, which looks up the names through Find, and
 * later calls return the same pointer. The table is handed out only when every lookup succeeded,
 * so a caller checks that one pointer and not the single functions.
 */
#include "platform/dmusic/fluid_library.h"

#include <dlfcn.h>

namespace {

// The function type is deduced from the table's field, so the cast follows the header's
// declaration; the compiler cannot check that the name belongs to that field.
template <typename Function> bool Find(void *library, const char *name, Function &function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Opened once and kept to the end: its threads and objects may live that long.
const FluidLibrary *Open() {
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
  // the library's symbols from resolving those of libraries loaded afterwards.
  void *library = dlopen(VN_FLUIDSYNTH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!library)
    return nullptr;
  // Static because its address is returned and used after Open ends.
  static FluidLibrary fluid;
  // The chain stops at the first missing name, leaving the fields after it null.
  const bool found = Find(library, "fluid_set_log_function", fluid.setLogFunction) &&
                     Find(library, "new_fluid_settings", fluid.newSettings) &&
                     Find(library, "delete_fluid_settings", fluid.deleteSettings) &&
                     Find(library, "fluid_settings_setint", fluid.settingsSetInt) &&
                     Find(library, "fluid_settings_setnum", fluid.settingsSetNum) &&
                     Find(library, "fluid_settings_setstr", fluid.settingsSetStr) &&
                     Find(library, "fluid_settings_getstr_default", fluid.settingsGetStrDefault) &&
                     Find(library, "new_fluid_synth", fluid.newSynth) &&
                     Find(library, "delete_fluid_synth", fluid.deleteSynth) &&
                     Find(library, "fluid_synth_sfload", fluid.synthSoundFontLoad) &&
                     Find(library, "fluid_synth_write_s16", fluid.synthWriteS16) &&
                     Find(library, "fluid_synth_all_sounds_off", fluid.synthAllSoundsOff) &&
                     Find(library, "fluid_synth_program_change", fluid.synthProgramChange) &&
                     Find(library, "fluid_synth_unset_program", fluid.synthUnsetProgram) &&
                     Find(library, "fluid_synth_handle_midi_event", fluid.synthHandleMidiEvent) &&
                     Find(library, "fluid_midi_event_get_type", fluid.eventType) &&
                     Find(library, "fluid_midi_event_get_channel", fluid.eventChannel) &&
                     Find(library, "fluid_midi_event_get_control", fluid.eventControl) &&
                     Find(library, "fluid_midi_event_get_value", fluid.eventValue) &&
                     Find(library, "fluid_midi_event_get_program", fluid.eventProgram) &&
                     Find(library, "new_fluid_player", fluid.newPlayer) &&
                     Find(library, "delete_fluid_player", fluid.deletePlayer) &&
                     Find(library, "fluid_player_add_mem", fluid.playerAddMem) &&
                     Find(library, "fluid_player_set_loop", fluid.playerSetLoop) &&
                     Find(library, "fluid_player_set_playback_callback", fluid.playerSetCallback) &&
                     Find(library, "fluid_player_play", fluid.playerPlay) &&
                     Find(library, "fluid_player_stop", fluid.playerStop) &&
                     Find(library, "fluid_player_get_status", fluid.playerGetStatus) &&
                     Find(library, "fluid_player_get_current_tick", fluid.playerGetCurrentTick) &&
                     Find(library, "fluid_player_get_total_ticks", fluid.playerGetTotalTicks);
  return found ? &fluid : nullptr;
}

} // namespace

const FluidLibrary *Fluid() {
  // Initialised once even when threads call together: the others wait for the first. A null result
  // is kept too, so a failed load is not tried again during the run.
  static const FluidLibrary *const fluid = Open();
  return fluid;
}
