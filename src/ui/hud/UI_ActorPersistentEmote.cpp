// The overlay's persistent emotes built from piece lists.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorBase.h"
#include "content/BundleEnums.h"
#include "content/CoreBundleManager.h"
#include "core/logging/Dbg.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "minigames/toymachines/CottonCandy_GM.h"
#include "ui/hud/UI_Actor.h"
#include "util/SharedUtils.h"

// Can wait over several frames, so it holds the def in a local, takes the overlay and the data by
// value, and tests `built` again before using it after a wait. `built` refers to the caller's own
// variable, which must stay alive until the routine ends. Without an overlay or a def it ends with
// `built` untouched.
Engine::Routine UI_Actor::BuildPersistentEmoteFromLists(Engine::Ref<UI_Actor> self, std::string optionalData,
                                                        Engine::Ref<Engine::GameObject>& built) {
  const std::shared_ptr<AvatarEmoteDef> def = self ? self->_currentPersistentEmoteDef : nullptr;
  if (!def) co_return;
  Engine::GameObject* holder = Engine::GameObject::Create(def->defName);
  // The holder stays inactive until the end, so a half-built emote does not show while its pieces
  // load.
  holder->SetActive(false);
  built = holder;
  if (def->defID == MiniGames::CottonCandy::CottonCandy_GM::kEmoteDefId) {
    Engine::Routine cotton = MiniGames::CottonCandy::CottonCandy_GM::BuildCottonCandyEmote(def->defID, optionalData, built);
    co_yield std::move(cotton);
  } else {
    const std::vector<std::vector<std::string>> lists = SharedUtils::GetPersistentEmoteBundleIDsWithEmoteDefID(def->defID);
    const std::array<int32_t, 5> indices = SharedUtils::GetPersistentEmoteIndicesFromInt(optionalData);
    for (size_t i = 0; i < lists.size() && i < indices.size(); ++i) {
      // A negative index becomes a huge size_t and fails the same bounds test as one that is too
      // large: with 3 entries, 2 is used, while 3 and -1 drop that piece and keep the others.
      const auto at = static_cast<size_t>(indices[i]);
      if (lists[i].empty() || at >= lists[i].size()) continue;
      const std::shared_ptr<BundleIDDef> piece = BundleIDChartData::GetDefWithDefID(lists[i][at], false);
      CoreBundleManager* bundles = CoreBundleManager::coreInstance();
      if (!piece || !bundles) continue;
      Engine::Ref<Engine::GameObject> loaded;
      Engine::Routine load = bundles->LoadBundledAsset<Engine::GameObject>(
          piece->path, [&loaded](Engine::GameObject* g) { loaded = g; }, BundleLoadType::InstantiateAsset,
          BundleQueue::UI, AssetQualityLevel::Low);
      co_yield std::move(load);
      if (!loaded) continue;
      // If the holder was destroyed during the wait, the new piece has no parent to go away with,
      // so it is destroyed here.
      if (!built) {
        Engine::Object::Destroy(loaded.get());
        co_return;
      }
      loaded->transform()->SetParent(built->transform(), false);
    }
  }
  if (Engine::GameObject* object = built.get()) {
    object->transform()->SetLocalScale(Engine::Vector3::one() * def->scale);
    object->SetActive(true);
    DBG_LOG("#Overlay# " + (self ? self->gameObject()->name() : std::string()) + " shows persistent emote " +
            def->defID + " (" + std::to_string(object->transform()->childCount()) + " pieces, data " + optionalData + ")");
  }
}
