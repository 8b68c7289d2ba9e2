#pragma once
// Layers by name. Each getter gives the named layer's index (flag false) or its one-layer mask
// (flag true), asking the engine once and caching the answer: an index of -1 and a mask with
// every bit set stand for "not looked up yet". An undefined name keeps giving -1, asked again at
// every call; its mask is 0. Main thread only.
#include <cstdint>

class GetLayer {
 public:
  static int32_t Player(bool returnMask = false);
  static int32_t PlayerInteract(bool returnMask = false);
  static int32_t UI(bool returnMask = false);
  static int32_t NamebadgeCollision(bool returnMask = false);
  static int32_t EBook(bool returnMask = false);
  static int32_t TouchCollision(bool returnMask = false);
  static int32_t TouchCollisionLocal(bool returnMask = false);
  static int32_t TouchCollisionPanZoom(bool returnMask = false);
  static int32_t DenCollision(bool returnMask = false);
  static int32_t InteractableCollision(bool returnMask = false);
  static int32_t InteractivePhysObject(bool returnMask = false);
  static int32_t DefaultCollision(bool returnMask = false);
  static int32_t FadingObject(bool returnMask = false);
  static int32_t MiniGame(bool returnMask = false);
  static int32_t MiniGameUI(bool returnMask = false);
  static int32_t UI3D(bool returnMask = false);
  static int32_t Keyboard(bool returnMask = false);
  static int32_t CameraCollision(bool returnMask = false);
  static int32_t UIPopups(bool returnMask = false);
  static int32_t WorldCollision(bool returnMask = false);

  // The mask of one layer index: 1 shifted by the index modulo 32 (so -1 gives bit 31).
  static int32_t MaskOfIndex(int32_t index);
  // Forgets every cached answer (a new runtime with other layer names).
  static void ResetCache();
};
