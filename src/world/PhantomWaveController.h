#pragma once
// The phantom wave controller, least form: its wire record of one phantom (id, type and the
// health left per cannon colour, in the order None, Red, Green, Blue).
#include <array>
#include <cstddef>
#include <cstdint>

class XtReader;

enum class CannonColor : int32_t { None = 0, Red = 1, Green = 2, Blue = 3 };

class PhantomWaveController {
 public:
  struct PhantomData {
    int32_t id = 0;
    int32_t type = 0;
    std::array<int32_t, 4> health{};
    int32_t Health(CannonColor color) const { return health[static_cast<std::size_t>(static_cast<uint32_t>(color) & 3u)]; }

    // Six integers: id, type, then the four health values.
    static PhantomData Read(XtReader& reader);
    static constexpr int32_t kFields = 6;
  };
};
