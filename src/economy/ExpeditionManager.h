#pragma once
// The pet expeditions, least form: whether the expedition ship is sailing (pets away on an
// expedition show their eyes only then), the pet the player selected for an expedition and the
// mini-game expedition def it goes on (none until set), plain values the code that receives them
// sets; the pets whose expedition popup was asked for (`ShowPetOnExpeditionPopup`), in order, with
// no popup shown; the completed-expedition messages not yet shown (`petExpeditionCompleteMessages`),
// a plain list the gift popup takes its pet's message from.
#include <memory>
#include <vector>

class ExpeditionDef;
class PetExpeditionCompleteMessage;
class PetInfo;

class ExpeditionManager {
 public:
  inline static bool sailing = false;
  inline static std::shared_ptr<PetInfo> SelectedPet;
  inline static std::shared_ptr<ExpeditionDef> MinigameExpeditionDef;
  static void ClearSelectedPet() { SelectedPet = nullptr; }
  static void ShowPetOnExpeditionPopup(const std::shared_ptr<PetInfo>& pet) { expeditionPopups.push_back(pet); }
  inline static std::vector<std::shared_ptr<PetInfo>> expeditionPopups;
  inline static std::vector<std::shared_ptr<PetExpeditionCompleteMessage>> petExpeditionCompleteMessages;
};
