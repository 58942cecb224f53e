#include "scenario/advance.h"

#include "core/game_state.h"
#include "core/wrapping_int.h"
#include "display/layers.h"
#include "input/pointer_areas.h"
#include "scenario/scenario_reader.h"

namespace {

// Reads `count` records uncounted (none for a negative count) and adds to `passed` the
// records now passed over in the open file: after a file change the opening has counted
// the new file's first record, so only the reads after it are added. Stops when there is
// no stream left to read.
void PassOverRecords(int count, int &passed) {
  for (int read = 0; read < count && game.scenarioFile; ++read) {
    int fileBefore = game.scenarioIndex;
    ReadNextRecord();
    if (game.scenarioIndex != fileBefore)
      passed = 0;
    else
      ++passed;
  }
}

} // namespace

void SkipBranchRecords() {
  int counts[3] = {game.branchSkip[0], game.branchSkip[1], game.branchSkip[2]};
  game.fastForwarding = 1;
  int passed = 0;
  if (game.choiceMode == 0) {
    for (int count : counts)
      PassOverRecords(count, passed);
  } else if (game.selectedChoice >= 1 && game.selectedChoice <= 3) {
    PassOverRecords(counts[game.selectedChoice - 1], passed);
  }
  game.recordIndex = WrappingAdd(game.recordIndex, passed);
  game.fastForwarding = 0;
}

void AdvanceStory() {
  SkipBranchRecords();
  ReadNextRecord();
}

void HoverChoice() {
  game.selectedChoice = 0;
  if (game.mouseX < kAnswerLeft || game.mouseX > kAnswerRight)
    return;
  for (const AnswerBand &band : kAnswerBands) {
    if (band.choiceCount == game.choiceCount && game.mouseY >= band.top &&
        game.mouseY <= band.bottom) {
      game.selectedChoice = band.answer;
      DrawChoiceHighlight(band.highlightOffset);
      return;
    }
  }
}
