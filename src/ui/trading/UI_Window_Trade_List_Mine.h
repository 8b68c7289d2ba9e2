#pragma once
// The player's own list panel of the trade window: the public trade list (TradeListEdit), a
// player shop's listings (MyShop) or a display case's items (DisplayCase). It commits when it is
// destroyed, at most one request per destruction: "tsu" with the added and removed entries in
// TradeListEdit, "dsu" with the listings in MyShop (edited prices count as added), and always
// "dcsc" in DisplayCase (the first catalog entry has display index 1). Nothing changed, nothing
// sent, except for the display case. Main thread only.
#include <memory>
#include <vector>

#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_Trade_List_Base.h"

class DenAccessoryBehaviour_DisplayCase;
class DenStoreItemInfo;
class DisplayCaseItemInfo;

class UI_Window_Trade_List_Mine : public UI_Window_Trade_List_Base {
  KVRT_TYPE(UI_Window_Trade_List_Mine, UI_Window_Trade_List_Base, "UI_Window_Trade_List_Mine")

 public:
  UI_Window_Trade_List_Mine() = default;
  UI_Window_Trade_List_Mine(const UI_Window_Trade_List_Mine& other) : UI_Window_Trade_List_Base(other) {}

  void SetupMyShop(const std::shared_ptr<DenStoreItemInfo>& storeInfo,
                   const std::vector<std::shared_ptr<DenStoreItemEntry>>& listings);
  void SetupDisplayCase(DenAccessoryBehaviour_DisplayCase* displayCase, const std::vector<std::shared_ptr<TradeItem>>& items);
  void SetDisplayCaseName(const std::shared_ptr<DisplayCaseItemInfo>& info);
  void Fill(const std::vector<std::shared_ptr<DenStoreItemEntry>>* listings,
            const std::vector<std::shared_ptr<TradeItem>>* displayCaseItems);
  const std::vector<std::shared_ptr<TradeItem>>& startingList() const { return _startingList; }

 protected:
  void MOnEnable() override;
  void MOnDestroy() override;

 private:
  void Commit();

  UI_Window_Trade::Mode _tradeWindowMode = UI_Window_Trade::Mode::TradeListEdit;
  std::vector<std::shared_ptr<TradeItem>> _startingList;
  Engine::Ref<DenAccessoryBehaviour_DisplayCase> _displayCase;
};
