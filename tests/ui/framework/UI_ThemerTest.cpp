/*
 * Tests the themer, which holds themes and manifests of style ids and names, together with its
 * text reader and writer and the components that apply a style to an image, text or button. Most
 * tests feed JSON text in as a built-in resource and let UI_Themer::instance() load it. Changing
 * the theme sends a message, which the fixture records, and enabled appliers restyle their
 * controls. The themer, the message manager and the core statics outlive a single test, so the
 * fixture resets them on both sides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "shared/CoreStatics.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "core/messaging/MessageManager.h"
#include "engine/BuiltInResources.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "ui/framework/OVControls.h"
#include "ui/framework/UI_ButtonThemeApplier.h"
#include "ui/framework/UI_ImageThemeApplier.h"
#include "ui/framework/UI_TextThemeApplier.h"
#include "ui/framework/UI_Themer.h"
#include "ui/framework/UI_ThemerReader.h"

namespace {

// Two themes; image styles "img-a" (name "Panel") and "img-b" (name "img-a": a name equal to the
// other's id), a text style "txt-a" and a button style "btn-a".
const char* const kTwoThemes = R"({
  "currentThemeIndex": 0,
  "imageManifest": [{"id": "img-a", "name": "Panel"}, {"id": "img-b", "name": "img-a"}],
  "textManifest": [{"id": "txt-a", "name": "Title"}],
  "buttonManifest": [{"id": "btn-a", "name": "Primary"}],
  "themes": [
    {"name": "Light",
     "images": [{"id": "img-a", "name": "Panel", "color": [1, 0, 0, 1], "fillAmount": 0.25, "type": 3},
                {"id": "img-b", "name": "img-a", "color": [0, 1, 0, 1]}],
     "texts": [{"id": "txt-a", "name": "Title", "color": [0, 0, 1, 1], "fontSize": 40, "autoSize": true,
                "minFontSize": 10, "maxFontSize": 50, "fontStyle": 1}],
     "buttons": [{"id": "btn-a", "name": "Primary", "transition": 2,
                  "colorBlock": {"normal": [0.5, 0.5, 0.5, 1], "fadeDuration": 0.1}}]},
    {"name": "Dark",
     "images": [{"id": "img-a", "name": "Panel", "color": [0.1, 0.1, 0.1, 1]}],
     "texts": [{"id": "txt-a", "name": "Title", "color": [1, 1, 1, 1]}],
     "buttons": []}
  ]})";

// Brings up a message bus and records in announced the name of the theme in each
// ThemeChangedMessage, so a test can compare both how many changes were sent and in what order.
class UI_ThemerTest : public ::testing::Test {
 protected:
  UI_ThemerTest() {
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    UI_Themer::FastPlayModeReset();
    bus_ = Engine::GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus_->InitInternal();
    bus_->Init();
    // The listener captures this, so it must not be called after the fixture is gone. A message
    // without a theme is recorded as "(none)" instead of being dereferenced.
    CoreMessageManager::AddListener<ThemeChangedMessage>([this](ThemeChangedMessage& m) {
      announced.push_back(m.CurrentTheme ? m.CurrentTheme->name : "(none)");
    });
  }
  // The bus is shut down first, while the statics it was set up with are still in place; the
  // resets then run in the reverse order of the constructor.
  ~UI_ThemerTest() override {
    bus_->DeinitInternal();
    UI_Themer::FastPlayModeReset();
    CoreMessageManager::FastPlayModeReset();
    ResetCoreStatics();
  }
  // Registers the text as the UIThemer resource and asks for the instance, which is what triggers
  // the load. A themer that loaded is kept, so a test that loads a second text has to call
  // FastPlayModeReset first or it would get the old one.
  static UI_Themer* Load(const std::string& text) {
    Engine::BuiltInResources::Add("UIThemer", "UI_Themer", text);
    return UI_Themer::instance();
  }
  TestRuntime t;
  MessageManager* bus_ = nullptr;
  std::vector<std::string> announced;
};

TEST_F(UI_ThemerTest, SetThemeAnnouncesOnlyARealChange) {
  struct Case {
    int32_t start, index;
    std::vector<std::string> want;
    int32_t indexAfter;
  };
  const Case cases[] = {
      {0, 0, {}, 0},          // the current index
      {0, 2, {}, 0},          // equal to the count
      {0, 1, {"Dark"}, 1},
      {1, -1, {"Light"}, 0},  // a negative index resets to the first theme
  };
  UI_Themer* themer = Load(kTwoThemes);
  ASSERT_NE(themer, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Sets the starting point of the case. The list is cleared afterwards, so only what SetTheme
    // itself announces is compared.
    themer->SetCurrentThemeIndex(c.start);
    announced.clear();
    // The two ends are treated differently: with two themes, index 2 is ignored and nothing is
    // sent, while -1 selects theme 0 and, coming from theme 1, announces Light.
    themer->SetTheme(c.index);
    EXPECT_EQ(announced, c.want);
    EXPECT_EQ(themer->currentThemeIndex(), c.indexAfter);
  }
}

TEST_F(UI_ThemerTest, StoredIndexOutsideTheListReadsAsTheFirstTheme) {
  for (const char* index : {"5", "-3"}) {
    SCOPED_TRACE(index);
    // Drops the themer of the previous pass, so that the changed text is really read.
    UI_Themer::FastPlayModeReset();
    std::string text = kTwoThemes;
    // 22 is the length of the searched text: the quoted key, the colon, the space and the digit.
    // It has to change together with that line of the JSON, or the replacement would leave a
    // broken number or cut into the next line.
    text.replace(text.find("\"currentThemeIndex\": 0"), 22, std::string("\"currentThemeIndex\": ") + index);
    UI_Themer* themer = Load(text);
    ASSERT_NE(themer, nullptr);
    EXPECT_EQ(themer->CurrentTheme()->name, "Light");
    EXPECT_EQ(themer->currentThemeIndex(), 0);
  }
}

TEST_F(UI_ThemerTest, LookupPrefersTheIdOverAnotherEntrysName) {
  UI_Themer* themer = Load(kTwoThemes);
  ASSERT_NE(themer, nullptr);
  // "img-a" is the id of "Panel" and the name of "img-b".
  ASSERT_NE(themer->GetImageThemeData("img-a"), nullptr);
  EXPECT_EQ(themer->GetImageThemeData("img-a")->Name(), "Panel");
  // No entry has the id "Panel", so the lookup falls back to the names.
  EXPECT_EQ(themer->GetImageThemeData("Panel")->Id(), "img-a");
  EXPECT_EQ(themer->GetImageThemeData("missing"), nullptr);
  EXPECT_EQ(themer->GetButtonThemeData("Primary")->Transition(), Engine::SelectableTransition::SpriteSwap);
}

TEST_F(UI_ThemerTest, SyncKeepsOneEntryPerManifestPairInManifestOrder) {
  UI_Themer themer;
  // Against this manifest the themes below have one entry to drop ("gone"), one to rename ("b")
  // and two to gain ("a" and "c").
  themer.imageManifest() = {{"a", "A"}, {"b", "B-renamed"}, {"c", "C"}};
  themer.textManifest() = {{"t", "T"}};
  for (int i = 0; i < 2; ++i) {
    auto theme = std::make_shared<UI_Theme>();
    theme->ImageThemeData() = {UI_ImageThemeData("gone", "Gone"), UI_ImageThemeData("b", "B")};
    theme->TextThemeData() = {UI_TextThemeData("old", "Old")};
    themer.themes().push_back(theme);
  }
  themer.SyncThemeContentsWithManifests();
  for (const auto& theme : themer.themes()) {
    std::vector<std::string> images, texts;
    for (const auto& e : theme->ImageThemeData()) images.push_back(e.Id() + "=" + e.Name());
    for (const auto& e : theme->TextThemeData()) texts.push_back(e.Id() + "=" + e.Name());
    // The surviving "b" keeps its place at the front and takes the manifest's name; the missing
    // "a" and "c" are appended after it in manifest order. Index 1 below is therefore a new entry.
    EXPECT_EQ(images, (std::vector<std::string>{"b=B-renamed", "a=A", "c=C"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"t=T"}));
    EXPECT_TRUE(theme->ButtonThemeData().empty());
    // New entries take the defaults.
    EXPECT_EQ(theme->ImageThemeData()[1].Color(), Engine::Color::white());
    EXPECT_EQ(theme->ImageThemeData()[1].Sprite(), nullptr);
    EXPECT_FLOAT_EQ(theme->TextThemeData()[0].FontSize(), 12);
  }
}

TEST_F(UI_ThemerTest, MissingThemerIsLoggedAndTriedAgain) {
  // The failed lookup is logged once and not remembered: the load at the end succeeds without a
  // reset in between.
  EXPECT_EQ(UI_Themer::instance(), nullptr);
  EXPECT_EQ(t.log().Count("could not find scriptable object named UIThemer of type UI_Themer in the Resources folder!!!"), 1u);
  EXPECT_NE(Load(kTwoThemes), nullptr);
}

TEST_F(UI_ThemerTest, MalformedThemerIsRefusedNamingIt) {
  const std::string full = kTwoThemes;
  const std::string cases[] = {
      full.substr(0, full.size() / 2),                                    // truncated
      "[1, 2]",                                                           // not an object
      R"({"themes": {"name": "x"}})",                                     // wrong type of list
      R"({"themes": [{"images": [{"type": 9}]}]})",                       // enum out of range
      R"({"themes": [{"images": [{"fillAmount": 1e300}]}]})",             // does not fit a float
      R"({"themes": [{"texts": [{"color": [1, 1, 1]}]}]})",               // colour of three
      R"({"imageManifest": [{"name": "no id"}]})",                        // pair without id
      R"({"currentThemeIndex": 99999999999})",                            // int out of range
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    // The log is cleared and the themer reset for each text, so the single refusal counted below
    // belongs to this case.
    t.log().Clear();
    UI_Themer::FastPlayModeReset();
    // One bad value refuses the whole themer; no partly filled object is handed out.
    EXPECT_EQ(Load(text), nullptr);
    EXPECT_EQ(t.log().Count("themer UIThemer refused"), 1u);
  }
}

TEST_F(UI_ThemerTest, TextFormRoundTrips) {
  UI_Themer* themer = Load(kTwoThemes);
  ASSERT_NE(themer, nullptr);
  const std::string written = UI_ThemerReader::Write(*themer);
  auto again = UI_ThemerReader::Read(written, "copy");
  ASSERT_NE(again, nullptr);
  // Compares two written texts, not the written one with kTwoThemes, whose layout and left-out
  // fields the writer does not have to reproduce.
  EXPECT_EQ(UI_ThemerReader::Write(*again), written);
  // The values are checked as well, because a field lost by the writer would be missing from both
  // texts and the comparison above would still pass.
  const UI_TextThemeData* title = again->GetTextThemeData("txt-a");
  ASSERT_NE(title, nullptr);
  EXPECT_FLOAT_EQ(title->FontSize(), 40);
  EXPECT_EQ(title->FontStyle(), 1);
  EXPECT_EQ(again->GetButtonThemeData("btn-a")->ColorBlock().normalColor, (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(UI_ThemerTest, AuthoringRefusalsChangeNothing) {
  UI_Themer* themer = Load(kTwoThemes);
  ASSERT_NE(themer, nullptr);
  auto* go = Engine::GameObject::Create("src");
  auto* image = go->AddComponent<OVImage>();
  auto* label = Engine::GameObject::Create("label")->AddComponent<OVRichTextLabel>();
  auto* button = Engine::GameObject::Create("button")->AddComponent<OVButton>();
  struct Case {
    const char* what;
    std::function<bool()> call;
    const char* log;
  };
  // The calls are wrapped in functions so that they run inside the loop, after the log is cleared,
  // and not while the table is built. They capture by reference, so the controls above must
  // outlive the table.
  const Case cases[] = {
      {"empty name", [&] { return themer->AddImageThemeDataFromSrc("", *image); }, "invalid name"},
      {"none", [&] { return themer->AddTextThemeDataFromSrc("none", *label); }, "invalid name"},
      {"taken", [&] { return themer->AddImageThemeDataFromSrc("Panel", *image); }, "Themer image manifest already includes the name Panel"},
      {"taken button", [&] { return themer->AddButtonThemeDataFromSrc("Primary", *button); },
       "Themer button manifest already includes the name Primary"},
      {"unknown id", [&] { return themer->UpdateTextThemeDataFromSrc("nope", "X", *label, true); },
       "Themer text manifest does not include the id nope"},
  };
  // The written form serves as a snapshot of manifests and themes together, so a refused call that
  // had changed only one of them would show up.
  const std::string before = UI_ThemerReader::Write(*themer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.log().Clear();
    EXPECT_FALSE(c.call());
    EXPECT_EQ(t.log().Count(c.log), 1u);
    EXPECT_EQ(UI_ThemerReader::Write(*themer), before);
  }
  // This themer has a manifest entry but no themes, so there is no current theme to write to. The
  // update has to fail before the rename: the manifest must still say "I", not "J".
  UI_Themer empty;
  empty.imageManifest() = {{"i", "I"}};
  EXPECT_FALSE(empty.UpdateImageThemeDataFromSrc("i", "J", *image));
  EXPECT_EQ(t.log().Count("Current Theme is null, can't update data"), 1u);
  EXPECT_EQ(empty.imageManifest()[0].second, "I");
}

TEST_F(UI_ThemerTest, AddAndUpdateCopyTheSourceControl) {
  UI_Themer* themer = Load(kTwoThemes);
  ASSERT_NE(themer, nullptr);
  auto* label = Engine::GameObject::Create("label")->AddComponent<OVRichTextLabel>();
  label->color = Engine::Color::red();
  label->fontSize = 33;
  ASSERT_TRUE(themer->AddTextThemeDataFromSrc("Body", *label));
  // A new style is appended to the manifest, so its generated id is found in the last pair.
  const std::string id = themer->textManifest().back().first;
  // The pattern is a random (version 4) UUID in lower case: the third group starts with the
  // version digit 4 and the fourth with 8, 9, a or b, which marks the variant.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
  EXPECT_NE(id, UI_Themer::NewGuid());
  // Adding gives every theme an entry, not just the current one, so switching themes later still
  // finds the style.
  for (const auto& theme : themer->themes()) {
    const UI_TextThemeData* body = theme->GetTextThemeData(id);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Name(), "Body");
    EXPECT_EQ(body->Color(), Engine::Color::red());
    EXPECT_FLOAT_EQ(body->FontSize(), 33);  // adding copies the size settings
  }
  label->color = Engine::Color::green();
  label->fontSize = 60;
  // Makes Dark current, because an update writes the look only to the current theme. The new name
  // goes to the manifest and to both themes, so the checks below find Light still red but renamed.
  themer->SetCurrentThemeIndex(1);
  // The last argument leaves the size settings out of the update, so the stored 33 survives
  // although the label now has 60.
  ASSERT_TRUE(themer->UpdateTextThemeDataFromSrc(id, "Body text", *label, true));
  EXPECT_EQ(themer->textManifest().back().second, "Body text");
  const UI_TextThemeData* dark = themer->themes()[1]->GetTextThemeData(id);
  EXPECT_EQ(dark->Color(), Engine::Color::green());
  EXPECT_FLOAT_EQ(dark->FontSize(), 33);  // size settings ignored
  EXPECT_EQ(themer->themes()[0]->GetTextThemeData(id)->Color(), Engine::Color::red());
  EXPECT_EQ(themer->themes()[0]->GetTextThemeData(id)->Name(), "Body text");
}

TEST_F(UI_ThemerTest, ImageApplierKeepsFillAmountUnlessAsked) {
  ASSERT_NE(Load(kTwoThemes), nullptr);
  for (bool ignore : {true, false}) {
    SCOPED_TRACE(ignore);
    auto* go = Engine::GameObject::Create("img");
    // Built while inactive, so that the applier does not run before its style and flag are set.
    // Activating the object is what applies the theme, with no explicit call.
    go->SetActive(false);
    auto* image = go->AddComponent<OVImage>();
    image->fillAmount = 0.75f;
    auto* applier = go->AddComponent<UI_ImageThemeApplier>();
    applier->_dataId = "Panel";
    applier->_ignoreFillAmount = ignore;
    go->SetActive(true);
    // Colour and type come from the style in both passes, and the number 3 in the JSON reads as
    // Filled. Only the fill amount depends on the flag: 0.75 is kept, or 0.25 is taken.
    EXPECT_EQ(image->color, Engine::Color::red());
    EXPECT_EQ(image->type, Engine::ImageType::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount, ignore ? 0.75f : 0.25f);
  }
}

TEST_F(UI_ThemerTest, TextApplierKeepsSizesAndMaterialWithoutFontAsset) {
  ASSERT_NE(Load(kTwoThemes), nullptr);
  OVFontAsset fallback("Default SDF");
  // The default is a pointer to a local object, which is why the test sets it back to null before
  // it ends.
  OVFontAsset::SetDefaultFontAsset(&fallback);
  Engine::Material material(nullptr);
  for (bool ignore : {true, false}) {
    SCOPED_TRACE(ignore);
    auto* go = Engine::GameObject::Create("txt");
    go->SetActive(false);
    auto* label = go->AddComponent<OVRichTextLabel>();
    label->fontSize = 20;
    label->fontMaterial = &material;
    auto* applier = go->AddComponent<UI_TextThemeApplier>();
    applier->_dataId = "txt-a";
    applier->_ignoreSizeSettings = ignore;
    go->SetActive(true);
    EXPECT_EQ(label->color, Engine::Color::blue());
    // The style names no font asset, so the label gets the default font, yet it keeps the material
    // it was given.
    EXPECT_EQ(label->font.get(), &fallback);
    EXPECT_EQ(label->fontMaterial.get(), &material);
    EXPECT_EQ(label->fontStyle, 1);
    // With the flag set the label keeps its own 20, auto sizing off and the untouched maximum of
    // 72. Without it, all three come from the style.
    EXPECT_FLOAT_EQ(label->fontSize, ignore ? 20.f : 40.f);
    EXPECT_EQ(label->enableAutoSizing, !ignore);
    EXPECT_FLOAT_EQ(label->fontSizeMax, ignore ? 72.f : 50.f);
  }
  OVFontAsset::SetDefaultFontAsset(nullptr);
}

TEST_F(UI_ThemerTest, OnlyEnabledAppliersFollowAndADisabledOneCatchesUp) {
  UI_Themer* themer = Load(kTwoThemes);
  ASSERT_NE(themer, nullptr);
  auto make = [](const char* name, const char* style) {
    auto* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    auto* image = go->AddComponent<OVImage>();
    // Yellow is in neither theme, so an image that still has it was never styled.
    image->color = Engine::Color::yellow();
    go->AddComponent<UI_ImageThemeApplier>()->_dataId = style;
    go->SetActive(true);
    return image;
  };
  OVImage* live = make("live", "img-a");
  OVImage* off = make("off", "img-a");
  OVImage* unknown = make("unknown", "no-such-style");
  OVImage* unthemed = make("unthemed", "none");
  // Disabled only after activation has applied Light, so this image is red before the theme
  // changes.
  off->GetComponent<UI_ImageThemeApplier>()->SetEnabled(false);
  themer->SetTheme(1);
  const Engine::Color dark{0.1f, 0.1f, 0.1f, 1};
  EXPECT_EQ(live->color, dark);
  EXPECT_EQ(off->color, Engine::Color::red());
  EXPECT_EQ(unknown->color, Engine::Color::yellow());
  EXPECT_EQ(unthemed->color, Engine::Color::yellow());
  // Enabling applies the theme that is current now, so the missed change is made up without
  // another message.
  off->GetComponent<UI_ImageThemeApplier>()->SetEnabled(true);
  EXPECT_EQ(off->color, dark);
}

TEST_F(UI_ThemerTest, ButtonApplierAndDereferencing) {
  ASSERT_NE(Load(kTwoThemes), nullptr);
  auto* go = Engine::GameObject::Create("btn");
  auto* button = go->AddComponent<OVButton>();
  auto* applier = go->AddComponent<UI_ButtonThemeApplier>();
  applier->_dataId = "Primary";
  // The object was active from the start, before the style id was set, so the theme is applied by
  // an explicit call.
  applier->ApplyTheme();
  EXPECT_EQ(button->transition, Engine::SelectableTransition::SpriteSwap);
  EXPECT_EQ(button->colors.normalColor, (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(button->colors.fadeDuration, 0.1f);
  // In edit mode ApplyTheme leaves the button alone. The transition is set to None first, since an
  // applied style would turn it back into SpriteSwap.
  applier->_editMode = true;
  button->transition = Engine::SelectableTransition::None;
  applier->ApplyTheme();
  EXPECT_EQ(button->transition, Engine::SelectableTransition::None);
  // The object has no label to copy from, so adding a style has to return false.
  auto* bare = Engine::GameObject::Create("bare")->AddComponent<UI_TextThemeApplier>();
  EXPECT_FALSE(bare->AddThemeDataFromTarget("Whatever"));
  bare->DereferenceAssets();  // no target: nothing
}

TEST_F(UI_ThemerTest, SampleThemerLoadsFromThePackagedResources) {
  // Points the resources at the sample package, so the themer is read from a packaged file and not
  // from text added by Load.
  Engine::BuiltInResources::SetFolder(TestSupport::SamplePackagePath() / "Resources");
  UI_Themer* themer = UI_Themer::instance();
  ASSERT_NE(themer, nullptr);
  // Stops the test if the count is wrong, since the rest switches to the second theme.
  ASSERT_EQ(themer->themes().size(), 2u);
  EXPECT_EQ(themer->CurrentTheme()->name, "Day");
  themer->SetTheme(1);
  EXPECT_EQ(announced, std::vector<std::string>{"Night"});
  const UI_TextThemeData* title = themer->GetTextThemeData("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Color(), (Engine::Color{0.95f, 0.9f, 0.6f, 1}));
  EXPECT_EQ(themer->GetButtonDataOptions().size(), 1u);
  // Checked last, so it covers the load, the theme change and the lookups: none of them may log
  // anything.
  EXPECT_EQ(t.log().Lines().size(), 0u);
}

}  // namespace
