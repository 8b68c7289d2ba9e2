#include "net/requests/PetXtHandler.h"

#include "net/requests/BuyRequests.h"
#include "util/InvariantNumber.h"

void PetXtHandler::BuyEggPet(const std::string& storeDefID, const std::string& petDefID) {
  BuyRequests::Send("peb", {storeDefID, petDefID});
}

void PetXtHandler::BuyPet(const std::string& storeDefID, const std::string& petDefID, const std::string& nameDefID1,
                          const std::string& nameDefID2, const std::string& patternDefID,
                          const std::string& colorBody1DefID, const std::string& colorBody2DefID,
                          const std::string& colorPatternDefID, const std::string& colorEyeDefID,
                          const std::string& eyeDefID, const std::string& extraAvatarOptions, int32_t petCount) {
  BuyRequests::Send("pb", {storeDefID, petDefID, Invariant::ToString(petCount), nameDefID1, nameDefID2, patternDefID,
                           colorBody1DefID, colorBody2DefID, colorPatternDefID, colorEyeDefID, eyeDefID,
                           extraAvatarOptions});
}
