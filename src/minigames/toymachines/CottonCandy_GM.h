#pragma once
// The cotton-candy machine: the player picks a cone, then a sugar colour per layer; the machine
// spins floss of that colour and the cone winds it, up to three layers. The third layer or the
// done button ends the game: cone style, sugar style and the three layer colours (layers not
// wound repeat the last wound one) become the pending persistent emote "37896", six bits per
// index, lowest first; the game leaves 2 s later.
//
// After each frame's updates, while all four floss pieces of a layer are wound (`endSugar` 4),
// the next layer is prepared (`Reset`, every frame until the next colour is chosen); the third
// ends the game once. `BuildCottonCandyEmote` builds the emote over an avatar from its data: the
// piece of each of the def's lists at the packed index, the cotton piece (list 1) tinted with
// the layer colours of indices 2-4. An index above 7 has no colour: that channel stays as it is.
// Scene buttons bound at start: the close and done buttons' own, and the quit popup's "btn_yes",
// "btn_no" and "btn_restart".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/framework/MiniGameAudio.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/toymachines/CottonCandyTypes.h"
#include "minigames/toymachines/ToyMachineQuit.h"

class CoreAudioSource;

namespace Engine {
class Camera;
class Collider;
class GameObject;
class Material;
}  // namespace Engine

namespace MiniGames::CottonCandy {

struct CottonCandyData : MiniGameDataOf<CottonCandyData> {
  KVRT_MEMBERS(CottonCandyData)
};

class CottonCandyAudio : public MiniGameAudio<CottonCandyAudio> {
  KVRT_TYPE(CottonCandyAudio, MiniGameAudioBase, "MiniGames.CottonCandy.CottonCandyAudio")
  KVRT_MEMBERS(CottonCandyAudio)

 public:
  CottonCandyAudio() = default;
  CottonCandyAudio(const CottonCandyAudio& other) = default;

  Engine::Ref<CoreAudioSource> stngrYummy, coneEnter, coneSelect, cottonGet, cottonRollover, cottonSelect,
      spinnerCottonEnter, cottonSpun, enjoy, coneDown, coneUp;

  static void PlayConeEnter();
  static void PlayConeSelect();
  static void PlaySpinnerCottonEnter();
  static void PlayCottonRollover();
  static void PlayCottonSelect();
  static void PlayCottonSpun();
  static void PlayCottonGet();
  // The two tilt sounds never overlap: each is skipped while either plays.
  static void PlayConeDown();
  static void PlayConeUp();
  static void PlayEnjoy();
  // Stops the scene music first, even without an audio object.
  static void PlayStngrYummy();
  bool ConeRotationSoundIsPlaying() const;
};

class CottonCandy_GM : public MiniGames::MiniGameBase<CottonCandy_GM, CottonCandyData>,
                       public ToyMachines::QuitFlow<CottonCandy_GM> {
  KVRT_TYPE(CottonCandy_GM, ::MiniGameBase, "MiniGames.CottonCandy.CottonCandy_GM")
  KVRT_MEMBERS(CottonCandy_GM)

 public:
  static constexpr const char* kEmoteDefId = "37896";

  CottonCandy_GM() = default;
  CottonCandy_GM(const CottonCandy_GM& other) = default;

  Engine::Ref<Engine::GameObject> cone;
  std::vector<Engine::Ref<Engine::GameObject>> cones;
  Engine::Ref<Engine::GameObject> coneStand;
  Engine::Ref<Engine::GameObject> sugar, sugar2, sugar3;
  std::vector<Engine::Ref<Engine::GameObject>> sugarBoxes;
  Engine::Ref<Engine::GameObject> flossCollision;
  Engine::Ref<Engine::Camera> mainCam;
  Engine::Ref<Engine::GameObject> floss, animatedFloss;
  Engine::Ref<Engine::Material> flossMaterial, sugarMaterial, machineMat, machineCenterMat;
  Engine::Ref<Engine::GameObject> machineCenter, machineCollider;
  int32_t endSugar = 0;
  int32_t sugarBlob = 0;
  float minRand = 0, maxRand = 0.2f;
  int32_t sugarFlavor1 = 0, sugarFlavor2 = 0, sugarFlavor3 = 0;
  int32_t sugarStyle = 0;
  int32_t coneStyle = 0;
  Engine::Ref<Engine::Collider> coneCollider;
  std::vector<Engine::Ref<Engine::GameObject>> flossModels;
  std::vector<Engine::Ref<Engine::Collider>> boxColliders;
  Engine::Color sugarBoxWhite, sugarBoxBlack, sugarBoxBlue, sugarBoxGreen, sugarBoxOrange, sugarBoxRed, sugarBoxYellow,
      sugarBoxPurple;
  Engine::Ref<Engine::GameObject> doneButton;
  Engine::Ref<Engine::GameObject> coneText, flavorText, yummyText;
  int32_t _doneButtonPushed = 0;
  bool _finalCheck = false;

  // Layer colours of the emote by `SugarColor`.
  static const std::array<Engine::Color, 8> cottonCandyColors;
  // The named colour combination of three layer colours (0-6).
  static int32_t SugarStyleOf(int32_t first, int32_t second, int32_t third);
  // The five emote indices: cone style, sugar style, then the layer colours by layers finished.
  static std::array<int32_t, 5> EmoteIndices(int32_t cone, int32_t style, int32_t blobs, int32_t f1, int32_t f2,
                                             int32_t f3);

  // The end-of-layer check runs in the engine's late update, beside the managed calls.
  void UAwake() override;
  void MStart() override;
  void Init();
  void BoxEnter();
  void SugarType();
  void Reset();
  void EndGame();
  void StartGame() override;
  void ExitGame() override;
  void RestartGame();
  // The floss tint of a sugar colour; none for a value outside the eight.
  const Engine::Color* BoxColor(int32_t color) const;

  // Builds the emote's pieces under `parent` from the def's lists and the packed data.
  static Engine::Routine BuildCottonCandyEmote(std::string emoteDefId, std::string emoteData,
                                               Engine::Ref<Engine::GameObject> parent);

 protected:
  void LateUpdate() override;

 private:
  void PrepareNextLayer(int32_t finished);
  void SetConeTilt(bool up);
  void SetBoxColliders(bool on);
};

}  // namespace MiniGames::CottonCandy
