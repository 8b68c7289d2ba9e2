#pragma once
// Pet buy requests: "peb" (store def id, pet def id) for a pet that hatches from an egg; "pb" for
// any other, twelve values: store id, pet def id, pet count, name ids 1 and 2, pattern, body
// colours 1 and 2, pattern colour, eye colour, eye and the extra options.
#include <cstdint>
#include <string>

class PetXtHandler {
 public:
  static void BuyEggPet(const std::string& storeDefID, const std::string& petDefID);
  static void BuyPet(const std::string& storeDefID, const std::string& petDefID, const std::string& nameDefID1,
                     const std::string& nameDefID2, const std::string& patternDefID, const std::string& colorBody1DefID,
                     const std::string& colorBody2DefID, const std::string& colorPatternDefID,
                     const std::string& colorEyeDefID, const std::string& eyeDefID,
                     const std::string& extraAvatarOptions, int32_t petCount);
};
