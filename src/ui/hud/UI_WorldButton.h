#pragma once
// An in-world sign: shows the picture of its kind and, when clicked, opens the feedback form,
// the journal or the daily gifts window by name, the personality quiz, or teleports the player
// to its level. A level sign without a valid and available level logs and destroys itself at
// start. A sign of kind NONE does nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/machines/UI_InteractiveButton.h"

namespace Engine {
class UITexture;
}
class KVRTWindow;
class LevelDef;

class UI_WorldButton : public UI_InteractiveButton {
  KVRT_TYPE(UI_WorldButton, UI_InteractiveButton, "UI_WorldButton")
  KVRT_MEMBERS(UI_WorldButton)

 public:
  struct WorldButton {
    KVRT_MEMBERS(WorldButton)

   public:
    enum class Type : int32_t { NONE = 0, FEEDBACK = 1, VELMORAJOURNAL = 2, DAILYGIFTS = 3, GOTOLEVEL = 7, ALPHAQUIZ = 8 };
    Type type = Type::NONE;
  };

  UI_WorldButton() = default;
  UI_WorldButton(const UI_WorldButton& other) = default;

  WorldButton buttonType;
  Engine::Ref<Engine::UITexture> texture;
  std::string factsChartID = "3597";
  std::string toLevelID;
  std::string iconImageID;

  void BtnClicked_();
  void BtnClicked() override { BtnClicked_(); }
  void OnWindowDownloaded(KVRTWindow* inWindow);
  void OnImageDownloaded();
  const std::string& windowToOpen() const { return _windowToOpen; }
  const std::string& imageDefID() const { return imageDefID_; }

  void MStart() override;

 private:
  std::string _windowToOpen;
  std::string imageDefID_;  // the picture's def id (its def is looked up when it is fetched)
  std::shared_ptr<LevelDef> _levelDef;
};
