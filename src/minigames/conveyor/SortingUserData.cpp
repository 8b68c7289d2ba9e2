/*
 * Stores finished waves as bits of one shared user variable; bits are set here but never cleared.
 */
#include "minigames/conveyor/SortingUserData.h"

#include "minigames/framework/MiniGameUserData.h"

namespace MiniGameUserData {

bool SortingGame::GetPrizeLevelCompleted(int32_t bit) { return Shared::GetUserDataBit(kValentinesRewardTrigger, bit); }

void SortingGame::SetPrizeLevelCompleted(int32_t bit) { Shared::SetUserData(kValentinesRewardTrigger, bit, true); }

}  // namespace MiniGameUserData
