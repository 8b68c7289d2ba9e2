#pragma once
// What every pack window, row and widget goes through: the six allegiances (colour, texts and
// pictures from one fixed table; any other value, ANY included, gets the fallback colour and
// empty ids), drawing a crest (handed to the pack manager), and the pack flows that open the
// next window of the start-a-pack road. No state of its own. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Routine.h"
#include "model/PackEnums.h"

namespace Engine {
class RawImage;
class UILabel;
class UITexture;
}  // namespace Engine
class ImageDef;
struct PackCrestInfo;
struct PackInfo;

class PackUtils {
 public:
  // The table colour; highlight adds 80/255 to red, green and blue and 1.0 to alpha (it wins over
  // shadow); shadow takes 80/255 off red, green and blue. Never clamped.
  static Engine::Color GetAllegianceColor(PackAlpha alpha, bool highlight = false, bool shadow = false);
  static std::string GetAlligienceName(PackAlpha alpha);
  static void SetAllegianceName(PackAlpha alpha, Engine::UILabel* label);
  static void SetAllegianceDescription(PackAlpha alpha, Engine::UILabel* label);
  // The localised text of the first entry of the allegiance's message list; empty without one.
  static void SetAllegianceMessage(PackAlpha alpha, Engine::UILabel* label);
  static void SetAllegianceIcon(PackAlpha alpha, Engine::UITexture* texture);
  static void SetAllegianceBadge(PackAlpha alpha, Engine::UITexture* texture);
  static void SetAllegianceImage(PackAlpha alpha, Engine::UITexture* texture);
  static void SetAllegianceImage2(PackAlpha alpha, Engine::UITexture* texture);
  static std::shared_ptr<ImageDef> GetPackIconOrBadgeDef(PackAlpha alpha, bool badge);
  static PackAlpha GetRandomAlpha();
  // The image def id of a picture column (0 icon, 1 badge, 2 image, 3 image 2); empty outside 0-5.
  static std::string AllegianceImageDefId(PackAlpha alpha, int32_t column);

  static void SetPackName(const PackInfo* pack, Engine::UILabel* label);
  static void SetPackMembers(const PackInfo* pack, Engine::UILabel* label);
  // "41981" filled with the name; the literal "TEST" without one.
  static std::string GetPackName(const std::string* name);
  static void SetPackCrest(const PackCrestInfo& crest, Engine::UITexture* texture);
  static void SetPackCrest(const PackCrestInfo& crest, Engine::RawImage* rawImage);
  static void SetPackCrest(const PackInfo* pack, Engine::UITexture* texture);

  // Members only: closes every window (popups and the HUD stay) and loads the level "45959".
  static void StartPack();
  // Opens "UI_Window_PackInviteBuddies" for the pack when the player has at least one buddy.
  static void InviteBuddies(std::shared_ptr<PackInfo> pack);
  static void OpenPackCertificate(std::shared_ptr<PackInfo> pack);
  static void OpenPackCertificateInHideout(std::shared_ptr<PackInfo> pack);
  // Ids above 0 only; a valid pack of the player's language opens its information window, one of
  // another language queues "45243" under "45192".
  static void OpenPackInfoWindow(int32_t packId);
  // Travels to the hideout, waits until it is the current room, then opens the certificate.
  static Engine::Routine CertificateInHideout(std::shared_ptr<PackInfo> pack);

  static constexpr const char* kStartPackLevelDefId = "45959";
};
