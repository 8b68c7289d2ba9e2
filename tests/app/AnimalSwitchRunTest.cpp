// Switching animals and pets from the customizer, end to end: kvrt-client on the sample package
// and charts, offline on the fake server, on the simulated clock. After the log-in the Meadow's
// pet store adopts a pup, which the fake server makes active ("ps"); the customizer's stage shows
// it beside the animal. The switch panel's add button buys a second wolf ("ab"), which becomes
// current ("as"). The customizer opened again lists both animals: the first one is put on the
// stage; its pet mode lists the pup, whose tap (the current pet) puts it away ("ps" with 0) and a
// second tap puts it back on the stage. The close sends the one customise request naming the
// first animal and the pup, which the fake server answers with the switches: the avatar in the
// world is the first wolf again, in the outfit the log-in gave it.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ClientApp.h"
#include "engine/Log.h"
#include "net/connection/NetworkManager.h"
#include "shared/CoreStatics.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "support/client/SampleClient.h"
#include "support/TestRuntime.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

size_t SwitchLineWith(const Lines& lines, std::string_view text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(AnimalSwitchRun, TheCustomizerSwitchesToASecondAnimalAndBackWithThePetAndTheServerAnswersBoth) {
  std::ostringstream script;
  script << "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
                           // the pet store: the second pup, colouring, naming, adoption
                           "16.0 press Store_Pets/UI_Btn_EnterStore\n18.0 press Bramble\n19.0 press btn_Next\n"
                           "20.5 press btn_Next\n22.5 press btn_Purchase\n"
                           // a second wolf from the switch panel's add button
                           "29.0 press CustomizeAvatar\n31.5 press BtnAnimals\n33.0 press BtnSwitchAddAvatar\n"
                           "35.0 press AnimalChoice\n36.5 press btn_Buy\n39.0 press btn_NameAnimal\n"
                           // back to the first wolf, the pup put away and on again
                           "45.0 press CustomizeAvatar\n47.5 press BtnAnimals\n49.0 press AnimalEntry 2\n"
                           "50.5 press BtnSwitchClose\n51.5 press BtnModePet\n52.5 press BtnAnimals\n"
                           "54.0 press AnimalEntry\n55.5 press AnimalEntry\n57.0 press BtnSwitchClose\n"
                           "58.0 press BtnClose\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script.str(), 64, log, {"fakeServerOutfit=701&703&705"}), 0);

  const Lines lines = log.Lines();
  const std::vector<std::string> road = {
      // the adopted pup is current and stands on the customizer's stage
      "#PetShop# Purchase of 211 asked: ", "Fake server: pet 1 in the primary slot", "#Customize# Stage pet 1 (primary)",
      "#Customize# Set up in mode 0, menu 0", "#Switch# Opened in mode 0", "#Switch# 1 animals listed, 1 buttons",
      // the second wolf, bought and current: the world's avatar takes its default look
      "#AvatarCreate# New animal 101 under 2", "Fake server: animal 2 switched to", "#Actor# (Avatar_Local) ",
      // both animals listed, the new one first; the first one put on the stage
      "#Customize# Set up in mode 0, menu 0", "#Switch# 2 animals listed, 2 buttons", "#Switch# Tapped entry 1",
      "#Switch# The stage shows animal 1", "#Switch# Closed",
      // the pet mode: the pup (current) put away, then on the stage again
      "#Customize# Mode 1", "#Switch# Opened in mode 1", "#Switch# 1 pets listed, 1 buttons",
      "#Switch# Tapped the current entry 1", "Fake server: pet 0 in the primary slot", "#Switch# Tapped entry 1",
      "#Switch# The stage shows pet 1",
      "#Switch# Closed",
      // the close names the first wolf and the pup; the answered switch dresses the world's avatar
      "#Customize# az 1 1 0 0 0", "Fake server: animal 1 switched to", "Fake server: pet 1 in the primary slot",
      "Wolf shows Avatar_Wolf, eye round, pattern spots, colours 2965 2966 2967 2968 2968, wearing Hat_Top "
      "Boots_Snow Mask_Fox"};
  size_t at = 0;
  for (const std::string& step : road) {
    at = SwitchLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << "\n" << log.Dump();
    ++at;
  }
  // Every scripted press finds its button, and both "ps" answers name a pet the player owns.
  for (const char* fault : {"input script: no ", "Error with FakeServer", "GetPetWithInvId: PetInfo with invId",
                            "InvalidCastError",
                            "Fake server: a customise request", "Pet switch failed", "avatarDef is null",
                            "Avatar not a pet", "UI_AvatarViewer.instance.spawnedPlayer is NULL"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
