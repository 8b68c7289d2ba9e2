#pragma once
// An effect or model part of an accessory or den item, tinted with one of the item's three
// colours.
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"

class ActorMeshAttachedAccessory;
class DenAccessoryInfo;

class FXApplyParentAccessoryColor : public ManagedBehaviour {
  KVRT_TYPE(FXApplyParentAccessoryColor, ManagedBehaviour, "FXApplyParentAccessoryColor")
  KVRT_MEMBERS(FXApplyParentAccessoryColor)

 public:
  enum class UseColor { Red = 0, Green = 1, Blue = 2 };

  FXApplyParentAccessoryColor() = default;
  FXApplyParentAccessoryColor(const FXApplyParentAccessoryColor& other)
      : ManagedBehaviour(other), useColor(other.useColor) {}

  UseColor useColor = UseColor::Red;
  // Set by the actor mesh.
  std::weak_ptr<ActorMeshAttachedAccessory> parentAccessory;

  void ApplyColorFromActorAccessory(const ActorMeshAttachedAccessory& record);
  // Tints with the one of the three colours `useColor` names (white for another value).
  virtual void ApplyColorManual(Engine::Color red, Engine::Color green, Engine::Color blue);
  void ApplyColorFromDenAccessory(const DenAccessoryInfo& item);
  void ApplyColor(Engine::Color c);
  void MOnEnable() override;
};
