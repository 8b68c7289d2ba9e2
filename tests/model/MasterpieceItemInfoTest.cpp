/*
 * Tests how MasterpieceItemInfo shares one download among several holders, asks for a creator's
 * name and registers a likes hash. The fetch hook is replaced by one that counts the call and
 * queues a closure; Deliver runs the queue, so a test decides when a picture arrives. Coroutines
 * move on as the harness advances frames, so checks on them follow a Frames call. Requests are
 * read from net_.Sent(), and replies are handed in as messages through CoreMessageManager.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ModelFixture.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "dens/MasterpieceDownloadManager.h"
#include "engine/Asset.h"
#include "engine/Texture2D.h"
#include "model/MasterpieceItemInfo.h"
#include "net/wire/XtReader.h"
#include "net/replies/event/EventMessages.h"
#include "net/replies/den/MasterpieceCreatorInfoMessage.h"
#include "support/CommandOutput.h"
#include "support/client/NetHarness.h"
#include "ui/stores/UI_Btn_LikeCounter.h"

namespace {

class MasterpieceItemInfoTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Drops whatever the set-up sent, so that tests can count and index requests from zero.
    net_.Sent().clear();
    MasterpieceDownloadManager::fetch() = [this](const std::shared_ptr<MasterpieceItemInfo>& record, bool full,
                                                 MasterpieceDownloadManager::Done) {
      ++fetches_;
      // The closure holds the record by shared pointer, which keeps it alive until delivery. The
      // done callback is not used; a picture arrives by having its texture set.
      pending_.push_back([record, full] {
        auto* tex = Engine::Asset::Make<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
        tex->SetPixels32(std::vector<Engine::Color32>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
        full ? record->SetTexture(tex) : record->SetSmallTexture(tex);
      });
    };
  }
  void TearDown() override {
    // The hook captures this, so it must be gone before the fixture is.
    MasterpieceDownloadManager::fetch() = nullptr;
    MasterpieceDownloadManager::Destroy();
    ModelTest::TearDown();
  }
  std::shared_ptr<MasterpieceItemInfo> Picture(const std::string& uuid) {
    auto picture = std::make_shared<MasterpieceItemInfo>();
    picture->imageUUID = uuid;
    picture->invId = 70;
    return picture;
  }
  void Deliver() {
    // The queue is moved out before it is run, so a fetch queued by one of the closures waits for
    // the next Deliver and does not change the vector being walked.
    auto now = std::move(pending_);
    pending_.clear();
    for (auto& f : now) f();
  }
  void Run(Engine::Routine routine) { GCR::instance()->StartCoroutine(std::move(routine)); }
  TestSupport::NetHarness net_;
  int fetches_ = 0;
  std::vector<std::function<void()>> pending_;
};

// Two downloads started before delivery cause one fetch and become holders only when the texture
// is there, so the count goes from 0 to 2. The third makes it 3, and the texture lasts until the
// third release.
TEST_F(MasterpieceItemInfoTest, DownloadsAreSharedAndCounted) {
  auto picture = Picture("img-1");
  Run(picture->DownloadImage());
  Run(picture->DownloadImage());
  net_.t().Frames(3);
  EXPECT_EQ(fetches_, 1);
  EXPECT_EQ(picture->FullReferences(), 0);
  Deliver();
  net_.t().Frames(2);
  EXPECT_EQ(picture->FullReferences(), 2);
  ASSERT_NE(picture->texture(), nullptr);
  Run(picture->DownloadImage());  // present: one more holder at once
  net_.t().Frames(1);
  EXPECT_EQ(picture->FullReferences(), 3);
  EXPECT_EQ(fetches_, 1);
  picture->ReleaseFullImage();
  picture->ReleaseFullImage();
  EXPECT_NE(picture->texture(), nullptr);
  picture->ReleaseFullImage();
  net_.t().Frames(1);
  EXPECT_EQ(picture->texture(), nullptr);
  // One release more than there were holders: the count stays at 0 and does not go negative.
  picture->ReleaseFullImage();
  EXPECT_EQ(picture->FullReferences(), 0);
  EXPECT_EQ(picture->SmallReferences(), 0);
}

// The first field of the answer decides: empty leaves the picture unapproved, "img-2" approves it.
TEST_F(MasterpieceItemInfoTest, DenStateApprovesPicturesWithAnImage) {
  auto picture = Picture("");
  XtReader none = XtReader::FromPayload("%1700000000%hash");
  picture->ParseDenStateResponseData(none);
  EXPECT_FALSE(picture->isApproved);
  XtReader some = XtReader::FromPayload("img-2%1700000000%hash");
  picture->ParseDenStateResponseData(some);
  EXPECT_TRUE(picture->isApproved);
  EXPECT_EQ(picture->hashId, "hash");
}

TEST_F(MasterpieceItemInfoTest, CreatorNameIsAskedOnceAndTimesOut) {
  auto known = Picture("img-3");
  known->SetUsernameInfo({"maker", UserNameStatus::Moderated});
  std::vector<std::string> heard;
  // The name is already known, so the callback runs inside the call and nothing is sent.
  known->GetUsernameInfo("ann", [&](const UsernameInfo& info) { heard.push_back(info.userName); });
  EXPECT_EQ(heard, std::vector<std::string>{"maker"});
  EXPECT_TRUE(net_.Sent().empty());

  auto silent = Picture("img-4");
  silent->GetUsernameInfo("ann", [&](const UsernameInfo& info) { heard.push_back("silent " + info.userName); });
  ASSERT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(net_.Sent()[0].command, "dMc");
  EXPECT_EQ(net_.Sent()[0].parameters, (std::vector<std::string>{"ann", "img-4"}));
  EXPECT_TRUE(silent->IsRequestingUsername());
  // A second caller for the same picture joins the open request instead of sending another.
  silent->GetUsernameInfo("ann", [&](const UsernameInfo& info) { heard.push_back("waiter " + info.userName); });
  EXPECT_EQ(net_.Sent().size(), 1u);
  // The request is still open after 240 frames and has been given up after 305.
  net_.t().Frames(60 * 4);
  EXPECT_TRUE(silent->IsRequestingUsername());
  net_.t().Frames(60 * 1 + 5);
  EXPECT_FALSE(silent->IsRequestingUsername());
  net_.t().Frames(2);
  // Giving up calls neither the asker nor the waiter, so "maker" is still the only name heard.
  EXPECT_EQ(heard, std::vector<std::string>{"maker"});
}

// The answer does not say which picture it is for, so only one request may be open at a time. With
// two open, "painter" could belong to either.
TEST_F(MasterpieceItemInfoTest, TheUntaggedAnswerGoesToThePictureThatAsked) {
  auto first = Picture("img-5");
  auto second = Picture("img-6");
  std::vector<std::string> heard;
  first->GetUsernameInfo("ann", [&](const UsernameInfo& info) { heard.push_back("first " + info.userName); });
  second->GetUsernameInfo("ann", [&](const UsernameInfo& info) { heard.push_back("second " + info.userName); });
  ASSERT_EQ(net_.Sent().size(), 1u);  // the second waits for its turn
  MasterpieceCreatorInfoMessage answer;
  answer.Info = {"painter", UserNameStatus::Moderated};
  CoreMessageManager::SendMessage(answer);
  EXPECT_EQ(heard, std::vector<std::string>{"first painter"});
  EXPECT_FALSE(second->HasCreatorInfo());
  net_.t().Frames(2);
  ASSERT_EQ(net_.Sent().size(), 2u);
  EXPECT_EQ(net_.Sent()[1].parameters, (std::vector<std::string>{"ann", "img-6"}));
  answer.Info = {"sculptor", UserNameStatus::Moderated};
  CoreMessageManager::SendMessage(answer);
  EXPECT_EQ(heard, (std::vector<std::string>{"first painter", "second sculptor"}));
}

TEST_F(MasterpieceItemInfoTest, LikesHashIsTheMd5OfTheSmallPicture) {
  auto picture = Picture("img-7");
  UI_Btn_LikeCounter button;
  Run(picture->SetUpLikeButton(&button));
  net_.t().Frames(2);
  // The button stays disabled while the small picture is on its way; the hash request needs its
  // bytes.
  EXPECT_FALSE(button.enabled);
  Deliver();
  net_.t().Frames(3);
  ASSERT_EQ(net_.Sent().size(), 1u);
  const SentRequest& sent = net_.Sent()[0];
  EXPECT_EQ(sent.command, "lmh");
  ASSERT_EQ(sent.parameters.size(), 3u);
  EXPECT_EQ(sent.parameters[1], "70");
  // The reference tool over the same bytes.
  const auto& bytes = picture->smallTexture()->GetRawTextureData();
  const auto file = net_.t().dataRoot() / "small.raw";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // md5sum prints the hash, two spaces, the file name and a line end, so the sent hash is put into
  // that form before comparing.
  EXPECT_EQ(sent.parameters[2] + "  " + file.string() + "\n", CommandOutput("md5sum " + file.string()));

  // The reply gives the picture its hashId, and only then is the button enabled, with that id and
  // the picture's invId of 70.
  CreateNewLikeMasterpieceHashIdMessage reply;
  reply.newHashId = "likes-9";
  CoreMessageManager::SendMessage(reply);
  EXPECT_EQ(picture->hashId, "likes-9");
  EXPECT_TRUE(button.enabled);
  EXPECT_EQ(button.uuid, "likes-9");
  EXPECT_EQ(button.inventoryId, 70);
  // Registered: the button is set up without touching the pictures.
  UI_Btn_LikeCounter again;
  Run(picture->SetUpLikeButton(&again));
  net_.t().Frames(1);
  EXPECT_EQ(again.setups, 1);
  EXPECT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(fetches_, 1);
}

}  // namespace
