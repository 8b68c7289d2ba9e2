#pragma once
// The world map's buttons and location markers, least form: the marker's template fields the map
// reads; the button's `Setup` copies them from its marker, `SetParentLand` and `MarkSelected`
// keep what they are given, and the map's two navigation events are counted. No label, icon,
// hold-to-travel or building reveal.
#include <cstdint>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/journey/UI_Window_Map3D.h"

namespace Engine {
class Collider;
}  // namespace Engine

class UI_Btn_Map3D_Location : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Map3D_Location, ManagedBehaviour, "UI_Btn_Map3D_Location")
  KVRT_MEMBERS(UI_Btn_Map3D_Location)

 public:
  UI_Btn_Map3D_Location() = default;
  UI_Btn_Map3D_Location(const UI_Btn_Map3D_Location& other) = default;

  UI_Window_Map3D::EButtonType type = UI_Window_Map3D::EButtonType::NONE;
  UI_Window_Map3D::ELands land = UI_Window_Map3D::ELands::NONE;
  float iconHeight = 42;
  bool isNew = false;
  bool hideLabel = false;
  std::string levelID;
};

class UI_Btn_Map3D : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Map3D, ManagedBehaviour, "UI_Btn_Map3D")
  KVRT_MEMBERS(UI_Btn_Map3D)

 public:
  UI_Btn_Map3D() = default;
  UI_Btn_Map3D(const UI_Btn_Map3D& other) = default;
  ~UI_Btn_Map3D() override;

  float iconHeight = 42;
  Engine::Ref<Engine::Collider> touchCollider, newCollider;
  UI_Window_Map3D::EButtonType enumButtonType = UI_Window_Map3D::EButtonType::NONE;
  UI_Window_Map3D::EBuildings enumBuildings = UI_Window_Map3D::EBuildings::NONE;
  UI_Window_Map3D::ELands enumLand = UI_Window_Map3D::ELands::NONE;
  bool isSelected = false;
  std::string _levelID;
  bool _isNew = false;

  // Copies the marker's type, land, level and "new" flag; listens to the map's navigation.
  void Setup(UI_Btn_Map3D_Location* location);
  void SetParentLand(UI_Btn_Map3D* land) { parentLand_ = land; }
  UI_Btn_Map3D* parentLand() const { return parentLand_.get(); }
  void MarkSelected(bool selected) { isSelected = selected; }
  void GoToLand() { ++goToLandCalls; }
  void GoToAll() { ++goToAllCalls; }
  int32_t goToLandCalls = 0;
  int32_t goToAllCalls = 0;

 private:
  Engine::Ref<UI_Btn_Map3D> parentLand_;
  Engine::Ref<UI_Window_Map3D> map_;
};
