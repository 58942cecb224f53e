// The demo story's music, composed here: each piece loops on whole bars, its last bar
// a cadence that leads back into its first.
#pragma once

#include "score.h"

Piece ComposeTitleTheme();    // midi\title.mid: the lighthouse theme, flute over piano
Piece ComposeSummerDay();     // midi\natsu.mid: a bright day by the sea
Piece ComposeSunsetSea();     // midi\umi.mid: piano and strings at dusk
Piece ComposeFestivalNight(); // midi\yoru.mid: flute, koto and drums of the festival
Piece ComposeOldMinuet();     // midi\classic.MIDI: grandmother's record, a minuet
