/*
 * Builds what one prize shows on the stand: a tap target first, then a loaded model or a flat card
 * with a picture, which is recoloured later on request. Setup keeps the prize and picks the route
 * from the def's type. Models, den data and the animated-texture bundle arrive through callbacks,
 * which check their Ref to the item before using it. ChangeColor looks up the shown object among
 * the item's children, so it finds nothing to colour until a load has attached something. Taps go
 * on to the game manager.
 */
#include "minigames/prizebox/SuperBoxItem.h"

#include <memory>
#include <optional>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Actor_Pet.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/catalogue/PotionDef.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "world/DenAccessoryDataObject.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/prizebox/SuperBoxGameManager.h"
#include "minigames/prizebox/SuperBoxTweens.h"
#include "ui/framework/GameUIManager.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"
#include "world/Interactable.h"
#include "world/MaterialExtensions.h"
#include "world/Touchable.h"

namespace MiniGames::SuperBox {

namespace {

// Only the presence of this key in a def's default upgrades matters; the value stored under it is
// not read.
constexpr const char* kSuperBoxNoRecolour = "101193";
constexpr const char* kSuperBoxFrameBundle = "75837";
constexpr float kSuperBoxTouchSize = 200;

bool SuperBoxKeepsColours(const PurchasableDef* def) {
  return def && def->defaultItemUpgrades.count(kSuperBoxNoRecolour) > 0;
}

}  // namespace

// The tap target comes before any def check, so a prize whose def is null or not purchasable can
// still be tapped although it shows nothing. The type checks run in order: model, den accessory,
// blueprint.
void SuperBoxItem::Setup(SuperBoxGameManager* game, const PrizeObject& prize, int32_t slot) {
  _prizeObject = prize;
  _gameManager = game;
  index = slot;
  SetupTouch();
  auto* def = dynamic_cast<PurchasableDef*>(prize.baseDef.get());
  if (!def) return;
  const Engine::Ref<SuperBoxItem> self(this);
  if (!SharedUtils::ItemIs2D(def)) {
    SharedUtils::ModelFlags flags;
    flags.useUIRotation = true;
    StartCoroutine(SharedUtils::GetModel(Engine::Ref<Engine::GameObject>(gameObject()), nullptr, prize.baseDef, {},
                                         flags, false, nullptr, nullptr, false, [self] {
                                           // Variant 0 is applied here and not straight after the
                                           // call, because ChangeColor searches the children for
                                           // the model, which must have been loaded first.
                                           if (SuperBoxItem* item = self.get()) item->ChangeColor(0);
                                         }));
    return;
  }
  if (auto den = std::dynamic_pointer_cast<DenAccessoryDef>(prize.baseDef)) {
    GCR* runner = GCR::instance();
    if (!runner) return;
    // This load runs on the shared GCR runner, not on the item's own coroutines, so its callback
    // has to allow for an item that is gone by then. It captures `den` as a shared pointer to keep
    // the def alive for the error text.
    runner->StartCoroutine(Interactable::GetDenAccessoryDataObject(
        den, Engine::Ref<Engine::GameObject>(gameObject()), [self, den](DenAccessoryDataObject* data) {
          SuperBoxItem* item = self.get();
          if (!item) return;
          if (!data || !data->asset) {
            Dbg::LogError("Invalid DenAccessoryDataObject, bundle doesn't exist or data object asset is NULL! - " +
                          den->defName + "(" + den->defID + ")");
            return;
          }
          // The card is made only once the data has proved usable, so a failed den load leaves no
          // blank card on the stand.
          item->SetTextureFromDataObject(item->MakeCard(), data);
        }));
    return;
  }
  if (const auto* potion = dynamic_cast<const PotionDef*>(def)) {
    // Here the card is made before the picture is looked up: a blueprint without an image def, or
    // without a runner, keeps the template's own look.
    Engine::UITexture* picture = MakeCard();
    const auto image = ImageChartData::HasInstance() ? ImageChartData::GetDefWithDefID(potion->imageChartRef, false)
                                                     : nullptr;
    if (GCR* runner = GCR::instance(); runner && picture && image)
      runner->StartCoroutine(SharedUtils::DownloadIconUsingImageDef(image, Engine::Ref<Engine::UITexture>(picture),
                                                                    SharedUtils::EImageQuality::DeviceHigh, nullptr,
                                                                    false, true, true, false));
  }
}

// Returns the texture widget inside the new card, or null when the manager or its template is
// missing or the template holds no such widget; callers must accept null. The random value from 0
// to 1 keeps the cards from all bobbing alike.
Engine::UITexture* SuperBoxItem::MakeCard() {
  SuperBoxGameManager* game = _gameManager.get();
  const Engine::GameObject* cardTemplate = game ? game->template2D.get() : nullptr;
  if (!cardTemplate) return nullptr;
  Engine::GameObject* card = Engine::GameObject::Instantiate(*cardTemplate);
  card->transform()->SetParent(transform(), false);
  SuperBoxTweens::Bob(card->transform(), Engine::Random::Range(0.0f, 1.0f));
  return card->GetComponentInChildren<Engine::UITexture>();
}

void SuperBoxItem::SetupTouch() {
  Engine::GameObject* touch = Engine::GameObject::Create("Touch");
  touch->transform()->SetParent(transform(), false);
  touch->transform()->SetLocalScale(Engine::Vector3::one());
  touch->transform()->SetLocalRotation(Engine::Quaternion::identity());
  auto* box = touch->AddComponent<Engine::BoxCollider>();
  box->SetSize({kSuperBoxTouchSize, kSuperBoxTouchSize, kSuperBoxTouchSize});
  Touchable* target = touch->AddComponent<Touchable>();
  // NameToLayer gives a negative number for an unknown layer name; the object then stays on its
  // default layer.
  if (const int layer = Engine::LayerMask::NameToLayer("TouchCollision"); layer >= 0)
    CoreTransformExtensions::SetLayer(touch->transform(), layer);
  target->isTappable = true;
  // The delegate holds a Ref and not a bare `this`, so a tap arriving after the item is gone is
  // dropped.
  const Engine::Ref<SuperBoxItem> self(this);
  target->AddTouchTapDelegate([self](Touchable* touched) {
    if (SuperBoxItem* item = self.get()) item->OnTapped(touched);
  });
  touchable = target;
}

void SuperBoxItem::OnTapped(Touchable* /*touched*/) {
  if (SuperBoxGameManager* game = _gameManager.get()) game->OnItemTapped(this);
  Dbg::LogError("ITEM TAPPED! " + _prizeObject.prizeName);
}

// A custom-material asset and a texture asset exclude each other here: the first branch returns
// even when its cast fails, so the animation step is reached only for textures.
void SuperBoxItem::SetTextureFromDataObject(Engine::UITexture* picture, DenAccessoryDataObject* data) {
  if (!data || !data->asset || !picture) return;
  if (data->isCustomMaterial) {
    if (auto* material = dynamic_cast<Engine::Material*>(data->asset.get())) {
      picture->material = material;
      // The main texture becomes plain white, so the look comes from the custom material and not
      // from the template's picture.
      if (GameUIManager* ui = GameUIManager::instance()) picture->SetMainTexture(ui->whiteTexture.get());
    } else {
      Dbg::LogError(data->asset->name() + " is not a custom material");
    }
    return;
  }
  auto* texture = dynamic_cast<Engine::Texture*>(data->asset.get());
  if (!texture) {
    Dbg::LogError(data->asset->name() + " is not a texture");
    return;
  }
  picture->SetMainTexture(texture);
  // The still texture is already showing at this point and remains if the bundle yields no
  // renderer or material.
  if (!data->isAnimatedTexture) return;
  const Engine::Ref<SuperBoxItem> self(this);
  // The picture and the frame data are held by Ref across the download, since either may be gone
  // when it ends. The material has to be swapped before the frame animation is set, because the
  // animation is written to the picture's current material.
  const Engine::Ref<Engine::UITexture> shown(picture);
  const Engine::Ref<DenAccessoryDataObject> frames(data);
  SharedUtils::DownloadBundle(kSuperBoxFrameBundle, picture->transform(), [self, shown, frames](Engine::GameObject* made) {
    Engine::UITexture* live = shown.get();
    auto* renderer = made ? made->GetComponentInChildren<Engine::Renderer>() : nullptr;
    if (!live || !renderer || !renderer->sharedMaterial()) return;
    live->material = renderer->sharedMaterial();
    if (const DenAccessoryDataObject* animation = frames.get())
      MaterialExtensions::SetFrameAnimationFromDenAccessoryData(live->material.get(), *animation);
    if (SuperBoxItem* item = self.get()) item->ChangeColor(0);
  });
}

void SuperBoxItem::ChangeColor(int32_t variant) {
  // The first child not named "Touch" is remembered in modelObject, and later calls skip the
  // search. For flat prizes this is the card. Renaming the touch object in SetupTouch would make
  // this pick the tap target instead.
  if (!modelObject)
    for (int i = 0; i < transform()->childCount(); ++i)
      if (Engine::Transform* child = transform()->GetChild(i); child->gameObject()->name() != "Touch") {
        modelObject = child->gameObject();
        break;
      }
  BaseDef* def = _prizeObject.baseDef.get();
  auto* purchasable = dynamic_cast<PurchasableDef*>(def);
  std::optional<std::vector<Engine::Color>> colours;
  // Leaves `colours` empty when the variant is out of range: with 3 sets, variants 0 to 2 pick
  // one, while 3 or -1 picks none.
  auto pick = [&](PurchasableDef* item) {
    const auto sets = SharedUtils::GetPurchasableAccessoryColorList(item);
    if (variant >= 0 && static_cast<size_t>(variant) < sets.size()) colours = sets[static_cast<size_t>(variant)];
  };
  auto* den = dynamic_cast<DenAccessoryDef*>(def);
  if (den) {
    pick(den);
  } else if (auto* accessory = dynamic_cast<AvatarAccessoryDef*>(def)) {
    pick(accessory);
  } else if (auto* animal = dynamic_cast<AvatarDef*>(def); animal && animal->isPet()) {
    // Pets take colour defs by id instead of colour values. An id that is not found still adds a
    // null entry, so the later colours keep their positions. This branch returns by itself, so the
    // custom material and padding below never apply to pets.
    if (variant < 0 || static_cast<size_t>(variant) >= animal->colorDefIDs.size()) return;
    std::vector<std::shared_ptr<ColorDef>> body;
    for (const std::string& id : animal->colorDefIDs[static_cast<size_t>(variant)])
      body.push_back(ColorChartData::HasInstance() ? ColorChartData::GetDefWithDefID(id, false) : nullptr);
    if (Engine::GameObject* model = modelObject.get())
      if (auto* pet = model->GetComponentInChildren<Actor_Pet>())
        if (ActorMesh* mesh = pet->Mesh()) mesh->SetBodyColors(body);
    return;
  } else {
    return;
  }
  SuperBoxGameManager* game = _gameManager.get();
  // The material goes on before the checks below, so a den item gets it even when it is never
  // recoloured or has no set for this variant. It must also precede the colouring, which would
  // otherwise be applied to the material being replaced.
  if (den && !den->IsPetAdoptionToken() && game && game->customMaterial)
    if (Engine::GameObject* model = modelObject.get())
      for (Engine::Renderer* renderer : model->GetComponentsInChildren<Engine::Renderer>())
        renderer->SetSharedMaterial(game->customMaterial.get());
  if (SuperBoxKeepsColours(purchasable) || !colours) return;
  std::vector<Engine::Color> set = *colours;
  // Exactly four entries are read below. A set of two colours gets white as its third and fourth;
  // a set of five loses its last.
  set.resize(4, Engine::Color{1, 1, 1, 1});
  SharedUtils::ChangeColor(modelObject.get(), set[0], set[1], set[2], set[3]);
}

}  // namespace MiniGames::SuperBox
