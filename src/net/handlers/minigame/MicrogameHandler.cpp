/*
 * Steers microgame windows from replies that name their game only at the start. HandleStart
 * records the def id, and the state and end replies look the window up again from that shared id,
 * so a start has to come first.
 */
#include "net/handlers/minigame/MicrogameHandler.h"

#include <string_view>

#include "net/wire/XtReader.h"
#include "ui/microgames/UI_Window_BirdWatching.h"
#include "ui/microgames/UI_Window_CupGame.h"
#include "ui/microgames/UI_Window_EmberMelt.h"
#include "ui/microgames/UI_Window_LuckyShovel.h"
#include "ui/microgames/UI_Window_MayFlowers.h"
#include "ui/microgames/UI_Window_PotOGoldGame.h"

namespace Xt {

namespace {

using Reply = std::vector<std::string>;

// One window's static entry points, kept as plain function pointers so that unrelated window
// classes can share a table.
struct WindowCalls {
  void (*open)(const Reply&);
  void (*state)(const Reply&);
  void (*close)();
};

template <class W>
constexpr WindowCalls CallsOf() {
  return {&W::OpenWindow, &W::ReceivedStateFromServer, &W::ReceivedCloseFromServer};
}

const WindowCalls* WindowOf(std::string_view defId) {
  // Static storage keeps the returned pointer valid after the call. Two rows may share a window:
  // "70770" and "73350" both give the lucky shovel.
  static constexpr struct {
    std::string_view defId;
    WindowCalls calls;
  } kWindows[] = {
      {"70770", CallsOf<UI_Window_LuckyShovel>()}, {"73350", CallsOf<UI_Window_LuckyShovel>()},
      {"91821", CallsOf<UI_Window_BirdWatching>()}, {"79789", CallsOf<UI_Window_PotOGoldGame>()},
      {"66664", CallsOf<UI_Window_MayFlowers>()},   {"97685", CallsOf<UI_Window_EmberMelt>()},
      {"99998", CallsOf<UI_Window_CupGame>()},
  };
  for (const auto& row : kWindows)
    if (row.defId == defId) return &row.calls;
  return nullptr;
}

}  // namespace

void MicrogameHandler::HandleStart(const Fields& data) {
  // Stored before the lookup, so an unknown id also replaces the previous game and later replies
  // cannot reach the old window.
  _lastStartedGameDefId = XtReader(data).At(2);
  if (const WindowCalls* window = WindowOf(_lastStartedGameDefId)) window->open(*data);
}

void MicrogameHandler::HandleState(const Fields& data) {
  if (const WindowCalls* window = WindowOf(_lastStartedGameDefId)) window->state(*data);
}

void MicrogameHandler::HandleEnd(const Fields&) {
  if (const WindowCalls* window = WindowOf(_lastStartedGameDefId)) window->close();
  // Cleared last, because the lookup above still needs the id.
  _lastStartedGameDefId.clear();
}

}  // namespace Xt
