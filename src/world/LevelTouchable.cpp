/*
 * Holds a prompt's display values and passes taps on the object's touchables to the registered
 * callbacks. The tap road does not depend on `SetupTouchable` having run.
 */
#include "world/LevelTouchable.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "world/Touchable.h"

Engine::MemberTable LevelTouchable::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelTouchable>("LevelTouchable")
      .Field("_imageDefID", &LevelTouchable::_imageDefID)
      .Field("iconOffset", &LevelTouchable::iconOffset)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelTouchable);

void LevelTouchable::SetupTouchable(Engine::Vector3 offset, Engine::Quaternion rotation, float scale,
                                    const std::string& inImageDefID, std::function<bool()> notificationCheck) {
  offset_ = offset + iconOffset;
  rotation_ = rotation;
  scale_ = scale;
  // With `_imageDefID` empty and "500" passed in, "500" is shown; with both empty, the default.
  shownImage_ = !_imageDefID.empty() ? _imageDefID : !inImageDefID.empty() ? inImageDefID : kDefaultImageDefID;
  notificationCheck_ = std::move(notificationCheck);
  setUp_ = true;
}

void LevelTouchable::MStart() {
  ManagedBehaviour::MStart();
  // The delegates hold a reference rather than `this` and test it at each tap, and a disabled
  // prompt ignores the tap.
  const Engine::Ref<LevelTouchable> self(this);
  for (Touchable* touchable : gameObject()->GetComponentsInChildren<Touchable>(true))
    touchable->AddTouchTapDelegate([self](Touchable*) {
      if (LevelTouchable* prompt = self.get(); prompt && prompt->isActiveAndEnabled()) prompt->OnTouched();
    });
}

void LevelTouchable::OnTouched() {
  // Runs over a copy, so a listener that adds another cannot invalidate the loop; the new one
  // first runs at the next tap.
  const auto listeners = touched_;
  for (const auto& listener : listeners) listener();
}
