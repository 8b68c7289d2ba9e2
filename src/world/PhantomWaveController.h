#pragma once
// The phantom wave controller, least form: the values the wave's pieces share (cannon colours,
// phantom kinds, the wire record of one phantom) and the sound gate `IsLocalPlayerEngaged`.
// The controller itself (its instance, cannons and waves) comes with the world features; until
// then no controller exists and the gate is false unless a test stands in for one.
#include <cstdint>
#include <map>

class XtReader;

class PhantomWaveController {
 public:
  enum class CannonColor : int32_t { None = 0, Red = 1, Green = 2, Blue = 3 };
  enum class PhantomType : int32_t { Type1 = 0, Type2 = 1, Type3 = 2, Type4 = 3 };

  struct PhantomData {
    int32_t id = 0;
    PhantomType type = PhantomType::Type1;
    // Hits still needed per cannon colour, in the order None, Red, Green, Blue (the None entry
    // counts hits of any colour).
    std::map<CannonColor, int32_t> healthValues;

    PhantomData() = default;
    // Six integers: id, type, then the health of None, Red, Green and Blue. A field that is not
    // a decimal integer fails the read (XtReadError).
    explicit PhantomData(XtReader& reader);

    int32_t Health(CannonColor color) const;
    // The four health values sum to less than 1.
    bool isDead() const;
    static constexpr int32_t kFields = 6;
  };

  // A wave controller exists and one of its cannons is held by the local player: every battle
  // sound of the event plays only then.
  static bool IsLocalPlayerEngaged();
  // Stand-in for the controller's cannons until the controller lands (tests).
  static void SetLocalPlayerEngagedStandIn(bool engaged);
};
