// The mail-note manager with mail replies routed as lines: the shown text of each kind of note,
// staff notes formatted from their JSON, a list replacing every held note, reads, pushes, text
// changes, deletions and a lost connection.
#include "social/QuibManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "net/wire/XtReader.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/XtRouter.h"
#include "net/replies/social/QuibMessages.h"
#include "net/requests/QuibXtHandler.h"
#include "model/QuibInfo.h"
#include "support/client/NetHarness.h"

namespace {

using Ids = std::vector<int32_t>;

// One note of a list or push reply: id, sender, card, stamp, read, text, type, account type,
// name bar, name status, language (0 English, 3 French), time.
std::string QuibNote(int32_t id, const std::string& text, int type = 1, int language = 0) {
  // Twelve fields without a trailing separator, so a list joins its notes with one more "%". The
  // text goes in unchanged and must not contain a "%" itself, or the fields after it would shift.
  return std::to_string(id) + "%pip%c1%s1%0%" + text + "%" + std::to_string(type) + "%1%0%2%" +
         std::to_string(language) + "%1700000000";
}

class QuibManagerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    QuibManager::Clear();
    // 57 is the text a note names directly, 29309 is the greeting shown for notes that cannot be
    // shown as written, and 123 with 45 serve the staff notes: a template and a value to put into
    // it.
    texts_ = {{"57", "Happy holidays!"}, {"29309", "Hello!"}, {"123", "{0} found {1}"}, {"45", "A gem"}};
    LogInAs("me");
    quibs_ = Engine::GameObject::Create("QuibManager")->AddComponent<QuibManager>();
    quibs_->InitInternal();
    quibs_->MStart();
    // List updates are counted, while deletions keep the ids of the latest message. The cast
    // relies on "OnQuibDelete" being sent with a QuibDeleteMessage.
    CoreMessageManager::AddListener("OnQuibListUpdated", MessageCallback<Message>([this](Message&) { ++updates_; }));
    CoreMessageManager::AddListener("OnQuibDelete", MessageCallback<Message>([this](Message& m) {
                                      deleted_ = static_cast<QuibDeleteMessage&>(m).DeletedMessageIDs;
                                    }));
  }
  void TearDown() override {
    // The note manager is taken down while the loading manager still exists, the reverse of the
    // set-up order, and the static list of notes is cleared after it.
    quibs_->MOnDestroy();
    quibs_->DeinitInternal();
    Engine::Object::DestroyImmediate(quibs_->gameObject());
    QuibManager::Clear();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  static Ids HeldIds() {
    Ids ids;
    for (const auto& q : QuibManager::QuibList()) ids.push_back(q->MessageID);
    return ids;
  }
  // "(none)" keeps a note that is not held apart from a held note whose text is empty, which is a
  // real outcome for note 8.
  static std::string Shown(int32_t id) {
    const auto quib = QuibManager::GetQuibByID(id);
    return quib ? quib->MessageStringOrFormattedMessage() : "(none)";
  }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  QuibManager* quibs_ = nullptr;
  int updates_ = 0;
  Ids deleted_;
};

TEST_F(QuibManagerTest, EachKindOfNoteShowsItsText) {
  // The params are split at the comma: 45 is a known text id and becomes "A gem", while "abc" is
  // none and is used as it stands. In "{0} found {1}" this gives "A gem found abc".
  const std::string json = "{\"id\":\"123\",\"params\":\"45,abc\"}";
  // The 8 after the header must equal the number of notes that follow. Notes 5 to 7 share one JSON
  // text and differ in type and language, so these two fields decide how it is shown.
  Arrive("el%-1%8%" + QuibNote(1, "57", 1, 3) + "%" + QuibNote(2, "3,9") + "%" + QuibNote(3, "hi") + "%" +
         QuibNote(4, "hi", 1, 3) + "%" + QuibNote(5, json, 3) + "%" + QuibNote(6, json, 3, 3) + "%" +
         QuibNote(7, json, 1) + "%" + QuibNote(8, "{\"id\":\"123\",\"params\":\"45\"}", 3));
  EXPECT_EQ(updates_, 1);
  EXPECT_EQ(HeldIds(), (Ids{1, 2, 3, 4, 5, 6, 7, 8}));
  struct Case {
    int32_t id;
    const char* shown;
  } cases[] = {
      {1, "Happy holidays!"},  // a def id, whatever the language
      {2, "Hello!"},           // an old phrase reference
      {3, "hi"},
      {4, "Hello!"},  // another language
      {5, "A gem found abc"},
      {6, "Hello!"},
      {8, ""},  // the params do not fit: logged, empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Shown(c.id), c.shown);
  }
  // Note 7 has the JSON of note 5 but type 1, so it is shown raw.
  EXPECT_EQ(Shown(7), json) << "only staff notes are formatted";
  // Note 8 brings one param for a template with two places. The mismatch is logged and the shown
  // text is empty, with no exception reaching the caller.
  EXPECT_EQ(log_.Count("Mismatched params between QUIB and VUZE message defid: 123 ex details:"), 1u);
}

TEST_F(QuibManagerTest, ListsReplacePushesAddAndReadsUpdatesAndDeletesChangeHeldNotes) {
  Arrive("el%-1%2%" + QuibNote(1, "hi") + "%" + QuibNote(2, "yo"));
  // The second list repeats note 2 and leaves out note 1. Note 2 is held once afterwards, not
  // twice.
  Arrive("el%-1%2%" + QuibNote(2, "yo") + "%" + QuibNote(3, "hey"));
  EXPECT_EQ(HeldIds(), (Ids{2, 3})) << "a note the list does not name is dropped";

  Arrive("ep%-1%" + QuibNote(9, "new"));
  EXPECT_EQ(HeldIds(), (Ids{2, 3, 9}));
  EXPECT_EQ(updates_, 2) << "a push sends no list update";

  // The first field says whether the request succeeded and the second names the note. A 1 marks
  // note 3 as read; the 0 below leaves note 2 unread.
  Arrive("er%-1%1%3");
  EXPECT_TRUE(QuibManager::GetQuibByID(3)->Read);
  Arrive("er%-1%0%2");
  EXPECT_FALSE(QuibManager::GetQuibByID(2)->Read);
  Arrive("er%-1%1%77");  // not held: nothing

  // In a list reply the text "57" is shown as the phrase with that id; arriving as a text change,
  // the same "57" stays two plain digits. The change for the unknown note 77 further down must
  // have no effect.
  Arrive("eu%-1%2%57");
  EXPECT_EQ(Shown(2), "57") << "a text change is taken unchanged";
  Arrive("eu%-1%77%x");

  Arrive("ed%-1%0");
  EXPECT_EQ(HeldIds(), (Ids{2, 3, 9})) << "a failed delete keeps every note";
  EXPECT_TRUE(deleted_.empty());
  // The ids sent by the server are passed on in full, so the delete message names 77 although no
  // such note is held; from the list just note 3 disappears.
  Arrive("ed%-1%3%77");
  EXPECT_EQ(HeldIds(), (Ids{2, 9}));
  EXPECT_EQ(deleted_, (Ids{3, 77}));

  // The flag is set by hand so that the check at the end proves the handler for a lost connection
  // cleared it. The held notes go with it.
  QuibXtHandler::HasRequestedQuibList = true;
  CoreMessageManager::SendMessage(NetworkEventID::OnSfsConnectionLost);
  EXPECT_TRUE(HeldIds().empty());
  EXPECT_FALSE(QuibXtHandler::HasRequestedQuibList);
}

}  // namespace
