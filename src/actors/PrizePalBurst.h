#pragma once
// The burst sequence a prize pal plays once its use reply arrives, without the sequence's class:
// the seasonal event objects define these (world/events/PrizePal_ExplodeSequence.cpp).
namespace Engine {
class GameObject;
}
class Actor_Pet_PrizePal;
class ItemUseMessage;
class PrizePal_ExplodeSequence;

struct PrizePalBurst {
  // The sequence below the loaded bundle object (inactive ones too); null when it has none.
  static PrizePal_ExplodeSequence* Find(Engine::GameObject* loaded);
  // Starts the sequence for the prize pal with the use reply's fields.
  static void Start(PrizePal_ExplodeSequence* sequence, Actor_Pet_PrizePal* prizePal, ItemUseMessage& reply);
};
