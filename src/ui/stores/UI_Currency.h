#pragma once
// The HUD's currency bar: gem, sapphire and (during the summer carnival) ticket counts, slid in
// and out (tween group "UI_HUD_Currency"), `groupCurrency` shown or hidden 0.35 s after a hide
// by the status routine, and the three need-currency buttons ("27878"/"20462", "39046"/"20461",
// "39613"/"38739"), ignored while the tutorial manager exists. The counts follow
// "OnCurrencyUpdate"; "OnLoadingUIOpen" hides the bar. `hides` counts the hides asked of it.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Message;
namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine

class UI_Currency : public ManagedBehaviour {
  KVRT_TYPE(UI_Currency, ManagedBehaviour, "UI_Currency")
  KVRT_MEMBERS(UI_Currency)

 public:
  UI_Currency() = default;
  UI_Currency(const UI_Currency& other);
  ~UI_Currency() override;

  Engine::Ref<Engine::UILabel> labelGemCount, labelSapphireCount;
  Engine::Ref<Engine::GameObject> groupSapphires, groupTickets;
  Engine::Ref<Engine::UILabel> labelTicketCount;
  Engine::Ref<Engine::GameObject> groupExtras, groupCurrency, groupCurrencyOnButton, groupCurrencyOffButton;

  bool IsOn() const { return _currencyOn; }
  void ToggleCurrency();
  void ShowCurrency();
  void HideCurrency();
  void UpdateCurrencyCount();
  void CheckCurrencyStatusAndDisable();
  void BtnClicked_Gems();
  void BtnCLicked_Sapphires();
  void BtnClicked_Tickets();
  void BtnClicked_Extras() {}
  void OnTweenComplete() {}
  int32_t hides = 0;

 protected:
  void MAwake() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  static Engine::Routine StatusRoutine(Engine::Ref<UI_Currency> bar);
  void OnCurrencyUpdate(Message& message);
  void OnLoadingUIOpen(Message& message);

  bool _currencyOn = false;
  bool listening_ = false;
};
