/*
 * Ties the keyboard's data records and scene components to named member tables, then gives the key
 * and the built layout their behaviour. Skin and shift changes enter at the built layout, which
 * passes them to the keys in `builtKeys`; a simulated click goes the other way, from the key to
 * KeyboardManager. Geometry stays in the key, whose own position is its centre while the
 * background hangs from its left edge. Sprites and labels are optional throughout, so a key or
 * layout lacking one skips that part.
 */
#include "ui/input/KeyboardWidgets.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/UI_UserInput.h"

// --- member tables ---

Engine::MemberTable KeyboardKeyInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<KeyboardKeyInfo>("KeyboardKeyInfo")
      .Field("keyString", &KeyboardKeyInfo::keyString)
      .Field("keyString_alt", &KeyboardKeyInfo::keyString_alt)
      .Field("isTypeable", &KeyboardKeyInfo::isTypeable)
      .Field("command", &KeyboardKeyInfo::command)
      .Field("sizeMult", &KeyboardKeyInfo::sizeMult)
      .Field("skinIconID", &KeyboardKeyInfo::skinIconID)
      .Build();
}

Engine::MemberTable KeyboardRow::MakeMemberTable() {
  return Engine::MemberTableBuilder<KeyboardRow>("KeyboardRow").Field("keys", &KeyboardRow::keys).Build();
}

Engine::MemberTable KeyboardLayout::MakeMemberTable() {
  return Engine::MemberTableBuilder<KeyboardLayout>("KeyboardLayout")
      .Field("layoutType", &KeyboardLayout::layoutType)
      .Field("topRow", &KeyboardLayout::topRow)
      .Field("bottomRow", &KeyboardLayout::bottomRow)
      .Field("useMiddleRowsInsteadOfBaseRows", &KeyboardLayout::useMiddleRowsInsteadOfBaseRows)
      .Field("middleRow1", &KeyboardLayout::middleRow1)
      .Field("middleRow2", &KeyboardLayout::middleRow2)
      .Field("middleRow3", &KeyboardLayout::middleRow3)
      .Build();
}

Engine::MemberTable UI_Keyboard_Layout::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Keyboard_Layout>("UI_Keyboard_Layout")
      .Field("language", &UI_Keyboard_Layout::language)
      .Field("baseRows", &UI_Keyboard_Layout::baseRows)
      .Field("layouts", &UI_Keyboard_Layout::layouts)
      .Build();
}

Engine::MemberTable KeyboardSkinIcon::MakeMemberTable() {
  return Engine::MemberTableBuilder<KeyboardSkinIcon>("KeyboardSkinIcon")
      .Field("id", &KeyboardSkinIcon::id)
      .Field("spriteName", &KeyboardSkinIcon::spriteName)
      .Build();
}

Engine::MemberTable UI_Keyboard_Skin::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Keyboard_Skin>("UI_Keyboard_Skin")
      .Field("atlas", &UI_Keyboard_Skin::atlas)
      .Field("keyboardBackground", &UI_Keyboard_Skin::keyboardBackground)
      .Field("keyBackground", &UI_Keyboard_Skin::keyBackground)
      .Field("icons", &UI_Keyboard_Skin::icons)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(UI_Keyboard_Skin);

Engine::MemberTable KeyboardSkinInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<KeyboardSkinInfo>("KeyboardSkinInfo")
      .Field("skinObject", &KeyboardSkinInfo::skinObject)
      .Field("calendarRef", &KeyboardSkinInfo::calendarRef)
      .Build();
}

Engine::MemberTable UI_KeyboardDataObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_KeyboardDataObject>("UI_KeyboardDataObject")
      .Field("languageLayoutObjects", &UI_KeyboardDataObject::languageLayoutObjects)
      .Field("skinInfos", &UI_KeyboardDataObject::skinInfos)
      .Field("rootTemplate", &UI_KeyboardDataObject::rootTemplate)
      .Field("keyTemplate", &UI_KeyboardDataObject::keyTemplate)
      .Field("keyTemplatePopup", &UI_KeyboardDataObject::keyTemplatePopup)
      .Field("builtLayoutTemplate", &UI_KeyboardDataObject::builtLayoutTemplate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_KeyboardDataObject);

Engine::MemberTable UI_Keyboard_Key::MakeMemberTable() {
  // `keyInfo` has an entry here, but Setup overwrites the whole record, so a value loaded with a
  // template lasts only until then.
  return Engine::MemberTableBuilder<UI_Keyboard_Key>("UI_Keyboard_Key")
      .Field("keyInfo", &UI_Keyboard_Key::keyInfo)
      .Field("bgSprite", &UI_Keyboard_Key::bgSprite)
      .Field("label", &UI_Keyboard_Key::label)
      .Field("icon", &UI_Keyboard_Key::icon)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Keyboard_Key);

Engine::MemberTable UI_Keyboard_Built_Layout::MakeMemberTable() {
  // `builtKeys` and the two shift flags have no entry, so they are run-time state: the list has to
  // be filled after the layout exists, and both flags start off.
  return Engine::MemberTableBuilder<UI_Keyboard_Built_Layout>("UI_Keyboard_Built_Layout")
      .Field("layoutType", &UI_Keyboard_Built_Layout::layoutType)
      .Field("parentTransform", &UI_Keyboard_Built_Layout::parentTransform)
      .Field("backgroundSprite", &UI_Keyboard_Built_Layout::backgroundSprite)
      .Field("userInput", &UI_Keyboard_Built_Layout::userInput)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Keyboard_Built_Layout);

// --- skin ---

std::string UI_Keyboard_Skin::IconSprite(KeyboardSkinID id) const {
  // The first entry with the id wins if a skin lists it twice.
  for (const KeyboardSkinIcon& icon : icons)
    if (icon.id == id) return icon.spriteName;
  return {};
}

// --- key ---

void UI_Keyboard_Key::Setup(const KeyboardKeyInfo& info) {
  // The record must be stored first, because SetShiftState takes the label's text from it.
  keyInfo = info;
  SetShiftState(false);
}

void UI_Keyboard_Key::ResizeHeight(int32_t height) {
  if (bgSprite) bgSprite->height = height;
}

// A key without a background reports 0, the same as one whose background has zero width.
int32_t UI_Keyboard_Key::width() const { return bgSprite ? bgSprite->width : 0; }

void UI_Keyboard_Key::SetWidth(int32_t newWidth) {
  if (!bgSprite) return;
  bgSprite->width = newWidth;
  Engine::Transform* bg = bgSprite->transform();
  const Engine::Vector3 p = bg->localPosition();
  // Half the width to the left of the key's centre: 93 gives -46.5. Dividing as float keeps the
  // half pixel of odd widths.
  bg->SetLocalPosition({-static_cast<float>(newWidth) / 2, p.y, p.z});
}

void UI_Keyboard_Key::ResizeWidth(int32_t newWidth) {
  if (!bgSprite) return;
  // The old width has to be read before SetWidth overwrites it. Going from 100 to 140 moves the
  // centre right by 20 and the background's offset from -50 to -70, so the left edge stays where
  // it was.
  const int32_t old = bgSprite->width;
  Engine::Vector3 p = transform()->localPosition();
  p.x += static_cast<float>(newWidth - old) / 2;
  transform()->SetLocalPosition(p);
  SetWidth(newWidth);
}

void UI_Keyboard_Key::SetShiftState(bool shifted) {
  // Only letter keys follow shift; others keep `keyString`. A letter without an alternative text
  // shows its plain one in both states, and a letter that is not typeable gets an empty label.
  if (label) label->text = keyInfo.IsLetter() ? keyInfo.GetString(shifted) : keyInfo.keyString;
}

void UI_Keyboard_Key::SimulateClick(bool shifted) { KeyboardManager::KeyPress(keyInfo, shifted); }

void UI_Keyboard_Key::ApplySkin(const UI_Keyboard_Skin& skin) {
  if (bgSprite) {
    bgSprite->atlas = skin.atlas;
    bgSprite->spriteName = skin.keyBackground;
  }
  // A key with no icon id keeps the icon it already has, whereas an id the skin doesn't list gets
  // an empty sprite name.
  if (icon && keyInfo.skinIconID != KeyboardSkinID::None) {
    icon->atlas = skin.atlas;
    icon->spriteName = skin.IconSprite(keyInfo.skinIconID);
  }
}

// --- built layout ---

void UI_Keyboard_Built_Layout::SetShift(bool on) {
  // An unchanged flag returns early, so keys added to `builtKeys` since the last change are not
  // relabelled by setting the same value again.
  if (shift_ == on) return;
  shift_ = on;
  TellKeys();
}

void UI_Keyboard_Built_Layout::SetCapsLock(bool on) {
  if (capsLock_ == on) return;
  capsLock_ = on;
  TellKeys();
}

void UI_Keyboard_Built_Layout::TellKeys() {
  // Passes the combined state, not the flag that changed: with caps lock on, releasing shift
  // leaves the labels shifted.
  for (const Engine::Ref<UI_Keyboard_Key>& key : builtKeys)
    if (key) key->SetShiftState(shiftState());
}

void UI_Keyboard_Built_Layout::ApplySkin(const UI_Keyboard_Skin& skin) {
  if (backgroundSprite) {
    backgroundSprite->atlas = skin.atlas;
    backgroundSprite->spriteName = skin.keyboardBackground;
  }
  // Reaches only the keys in the list now; one added later needs another call to get the skin.
  for (const Engine::Ref<UI_Keyboard_Key>& key : builtKeys)
    if (key) key->ApplySkin(skin);
}

void UI_Keyboard_Built_Layout::Show() { gameObject()->SetActive(true); }
// Hiding leaves shift and caps lock as they are, so the layout comes back in the same state.
void UI_Keyboard_Built_Layout::Hide() { gameObject()->SetActive(false); }
bool UI_Keyboard_Built_Layout::shown() const { return gameObject()->activeSelf(); }
