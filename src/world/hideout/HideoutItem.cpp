#include "world/hideout/HideoutItem.h"

#include <memory>
#include <utility>

#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/defs/DenDefs.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "world/DenAccessoryDataObject.h"
#include "world/Interactable.h"

Engine::MemberTable HideoutItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<HideoutItem>("HideoutItem")
      .Field("defID", &HideoutItem::defID)
      .Field("sfxAlreadyRedeemed", &HideoutItem::sfxAlreadyRedeemed)
      .Field("sfxNotRedeemed", &HideoutItem::sfxNotRedeemed)
      .Build();
}
Engine::MemberTable HideoutChest::MakeMemberTable() { return Engine::MemberTableBuilder<HideoutChest>("HideoutChest").Build(); }
Engine::MemberTable HideoutGemTree::MakeMemberTable() {
  return Engine::MemberTableBuilder<HideoutGemTree>("HideoutGemTree").Build();
}

namespace {

struct SpawnOrder {
  std::string defId;
  Engine::Ref<Engine::Transform> parent;
  Engine::Ref<CoreAudioSource> alreadyRedeemed, notRedeemed;
  std::string kind;
};

Engine::Routine LoadAndSpawn(std::shared_ptr<DenAccessoryDef> def, SpawnOrder order,
                             HideoutItem* (*make)(Engine::GameObject*)) {
  auto data = std::make_shared<Engine::Ref<DenAccessoryDataObject>>();
  {
    Engine::Routine load = Interactable::GetDenAccessoryDataObject(
        def, Engine::Ref<Engine::GameObject>(order.parent->gameObject()),
        [data](DenAccessoryDataObject* loaded) { *data = loaded; });
    co_yield std::move(load);
  }
  if (!order.parent || !data->get()) co_return;
  Engine::GameObject* object = Engine::GameObject::Create(order.kind + "-" + def->defName);
  object->transform()->SetParent(order.parent.get(), false);
  object->transform()->SetLocalPositionAndRotation({0, 0, 0}, Engine::Quaternion::identity());
  HideoutItem* item = make(object);
  item->defID = order.defId;
  item->data = data->get();
  item->sfxAlreadyRedeemed = order.alreadyRedeemed;
  item->sfxNotRedeemed = order.notRedeemed;
  if (const auto* model = dynamic_cast<const Engine::GameObject*>(data->get()->asset.get()))
    Engine::GameObject::Instantiate(*model, object->transform());
}

}  // namespace

void HideoutItem::SpawnAs(const std::string& defId, Engine::Transform* parent,
                          Engine::Ref<CoreAudioSource> alreadyRedeemed, Engine::Ref<CoreAudioSource> notRedeemed,
                          std::string_view kind, Make make) {
  if (!parent || !BaseDef::isValidDefID(defId)) return;
  auto def = DenAccessoryChartData::GetDefWithDefID(defId, false);
  if (!def) {
    Dbg::LogError(std::string(kind) + ": no den item def " + defId);
    return;
  }
  GCR* runner = GCR::instance();
  if (!runner) return;
  runner->StartCoroutine(LoadAndSpawn(std::move(def),
                                      SpawnOrder{defId, Engine::Ref<Engine::Transform>(parent),
                                                 std::move(alreadyRedeemed), std::move(notRedeemed),
                                                 std::string(kind)},
                                      make));
}
