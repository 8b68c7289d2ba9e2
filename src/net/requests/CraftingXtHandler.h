#pragma once
// The craft request "cci": blueprint def id, blueprint inventory id, quantity, then the crystal
// and the material inventory ids, each as a count and the ids; a missing list is the count "0".
#include <cstdint>
#include <string>
#include <vector>

class CraftingXtHandler {
 public:
  static void CraftItem(const std::string& blueprintDefID, int32_t blueprintInvId, int32_t quantity,
                        const std::vector<int32_t>* crystalInvIds, const std::vector<int32_t>* materialInvIds);
};
