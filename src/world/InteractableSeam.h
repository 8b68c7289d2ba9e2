#pragma once
// What a placed accessory asks of the layers above the world, without their classes: whether the
// den (or the hot-spot den) is being decorated, its perches, its portal, its tap-emote object and
// the splash of a social spot that opens a mini-game or a picture book. Defined with the layer
// that answers: the den parts in dens/DenItemParts.cpp, the perches in
// world/interactive/Perchable.cpp, the splashes in minigames/framework/MiniGameSplash.cpp.
#include <cstdint>
#include <string>
#include <vector>

class DenItem;
class Interactable;
struct DenPortalInfo;
enum class DenAccessoryCustomLogic : int32_t;
namespace Engine {
class GameObject;
class Transform;
struct Vector3;
}  // namespace Engine

struct InteractableSeam {
  // The den manager's decorating mode when it exists, else the hot-spot manager's, else false.
  static bool IsCustomizing();
  // A Perchable on the object.
  static void AddPerchable(Engine::GameObject& object);
  // The item parent of a den item; none without one.
  static Engine::Transform* DenItemParent(DenItem* denItem);
  // A DenItemPortal on the portal object, set up with the den item (or, without one, the
  // interactable) and the portal info.
  static void SetUpPortal(Engine::GameObject& portal, DenItem* denItem, Interactable* interactable,
                          const DenPortalInfo& info);
  // The box collider of a den item: false without one.
  static bool DenItemBox(DenItem* denItem, Engine::Vector3& center, Engine::Vector3& size);
  // An InteractableEmote on the object (kept when there is one) given the tap emote ids.
  static void SetTapEmotes(Engine::GameObject& object, const std::vector<std::string>& tapEmoteIDs);
  // A mini-game splash (game id, no return point) or a picture-book splash on a social spot.
  static void AddSplash(Engine::GameObject& spot, DenAccessoryCustomLogic logic, const std::string& minigameRef);
};
