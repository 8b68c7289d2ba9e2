/*
 * Forwards the mini-game's progress to the shared mini-game user data under two keys, one for the
 * highest unlocked level and one for the prize levels. Nothing is cached here, so each getter asks
 * the shared store.
 */
#include "minigames/gesturebattle/DorozuzAroriziUserData.h"

#include "minigames/framework/MiniGameUserData.h"

namespace MiniGameUserData {

int32_t DorozuzArorizi::GetHighestLevelUnLocked() { return Shared::GetUserData(kHighestLevelUnlocked); }
void DorozuzArorizi::SetHighestLevelUnLocked(int32_t level) { Shared::SetUserData(kHighestLevelUnlocked, level, true); }
bool DorozuzArorizi::GetPrizeLevelCompleted(int32_t bit) { return Shared::GetUserDataBit(kPrizeLevels, bit); }
void DorozuzArorizi::SetPrizeLevelCompleted(int32_t bit) { Shared::SetUserData(kPrizeLevels, bit, true); }

}  // namespace MiniGameUserData
