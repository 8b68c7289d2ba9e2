#pragma once
// What the player's record asks of the social managers above it, without their classes: the
// pack read at log-in becomes the player's pack. The social layer defines this
// (social/RecordSocial.cpp).
#include <memory>

struct PackInfo;

struct RecordSocial {
  static void AssignPack(const std::shared_ptr<PackInfo>& pack);
};
