#pragma once
// The currency window ("UI_Popup_Currency") that buying windows open beside themselves: the
// balances that concern the item on offer, in words what is missing when it is unaffordable
// ("39072": shortfall, currency name, item name) with the missing currency's label in red, an
// optional auto-close after a number of seconds (0 or below: never), and moving, scaling and
// stretching asked by its opener. `Open` does nothing while one exists; callers then work on
// `instance()`.
#include <cstdint>
#include <memory>

#include "data/defs/PurchasableEnums.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

class IPurchasable;
class Message;
class TweenAnimator;
namespace Engine {
class GameObject;
class UIGrid;
class UILabel;
class UITexture;
class UITweenPosition;
}  // namespace Engine

class UI_Window_Currency : public KVRTWindow {
  KVRT_TYPE(UI_Window_Currency, KVRTWindow, "UI_Window_Currency")
  KVRT_MEMBERS(UI_Window_Currency)

 public:
  static constexpr const char* _windowId = "UI_Popup_Currency";
  enum class CurrencyWindowFormat : int32_t { Default = 0, PetShop = 1 };
  enum class EditWindowEnum : int32_t { PositionLocal = 0, PositionWorld = 1, Scale = 2 };

  UI_Window_Currency() = default;
  UI_Window_Currency(const UI_Window_Currency& other) = default;
  ~UI_Window_Currency() override;

  using KVRTWindow::Open;
  static UI_Window_Currency* instance() { return _instance.get(); }
  static void Open(CurrencyType currency, bool stretch, float autoClose, CurrencyWindowFormat format,
                   std::shared_ptr<IPurchasable> item);
  static Engine::Routine SetSkin(Engine::Ref<UI_Window_Currency> window, CurrencyType currency);

  // --- template ---
  Engine::Ref<Engine::GameObject> groupOnOff;
  Engine::Ref<Engine::UITexture> bg;
  Engine::Ref<Engine::UIGrid> grid;
  Engine::Ref<Engine::GameObject> groupGems, groupSapphires, groupTickets, groupPhantomTokens, groupPaintseeds,
      groupEcoCredits, groupTextureExchange;
  Engine::Ref<Engine::UILabel> labelGems, labelSapphires, labelTickets, labelPhantomTokens, labelPaintseeds,
      labelEcoCredits, labelExchange;
  Engine::Ref<Engine::UITexture> textureExchange;
  Engine::Ref<Engine::GameObject> groupTween;
  Engine::Ref<Engine::GameObject> groupCantAfford;
  Engine::Ref<Engine::UILabel> labelCantAfford;

  void Setup(CurrencyType currency, bool stretch, float autoClose, CurrencyWindowFormat format,
             std::shared_ptr<IPurchasable> item);
  void CheckCanAfford(const std::shared_ptr<IPurchasable>& item);
  void CheckCanAfford(const std::shared_ptr<IPurchasable>& item, int32_t amount);
  void EditWindow(float x, float y, float z, float tweenTime, EditWindowEnum what);
  void ToggleStretch(bool value);
  void ResetTimer() { _timer = _autoCloseTime; }
  void TweenOut(bool value);
  void RefreshBalances();
  bool canAfford() const { return _canAfford; }
  float timer() const { return _timer; }

 protected:
  void MAwake() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  static Engine::Routine ShowRoutine(Engine::Ref<UI_Window_Currency> window, CurrencyType currency, bool stretch);
  void OnCurrencyUpdate(Message& message);
  void ShowAffordability(CurrencyType currency, bool colourLabel);
  Engine::UILabel* LabelOf(CurrencyType currency) const;

  bool _showTickets = false, _showPhantomTokens = false;
  float _timer = 0, _autoCloseTime = 0;
  bool _canAfford = true;
  std::shared_ptr<IPurchasable> _purchasableDef;
  bool listening_ = false;
  inline static Engine::Ref<UI_Window_Currency> _instance;
};
