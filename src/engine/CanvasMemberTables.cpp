// Member tables of the canvas records a template names. A rect transform's values are set
// through its setters (each keeps the cached rectangle and the children's positions current),
// and a template's rect transform takes the place of the object's one transform.
#include "engine/BundleTypes.h"
#include "engine/Canvas.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/CanvasLayout.h"
#include "engine/EventSystem.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RectTransform.h"

namespace Engine {

MemberTable RectTransform::MakeMemberTable() {
  return MemberTableBuilder<RectTransform>("Engine.RectTransform")
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Build();
}

MemberTable Text::MakeMemberTable() {
  return MemberTableBuilder<Text>("Engine.Text")
      .Property("text", &Text::text, &Text::SetText)
      .Field("fontSize", &Text::fontSize)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("wrap", &Text::wrap)
      .Build();
}

MemberTable Button::MakeMemberTable() {
  return MemberTableBuilder<Button>("Engine.Button").Field<bool>("interactable", &Button::interactable).Build();
}

// The value is left to the code (its setter sends the change).
MemberTable Slider::MakeMemberTable() {
  return MemberTableBuilder<Slider>("Engine.Slider")
      .Field<bool>("interactable", &Slider::interactable)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Build();
}

MemberTable LayoutElement::MakeMemberTable() {
  return MemberTableBuilder<LayoutElement>("Engine.LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Build();
}

namespace {

// The fields of a vertical or horizontal group, on the group class C.
template <class C>
MemberTable GroupTable(std::string_view name) {
  return MemberTableBuilder<C>(name)
      .template Field<float>("spacing", &C::spacing)
      .template Field<bool>("childControlWidth", &C::childControlWidth)
      .template Field<bool>("childControlHeight", &C::childControlHeight)
      .template Field<bool>("childForceExpandWidth", &C::childForceExpandWidth)
      .template Field<bool>("childForceExpandHeight", &C::childForceExpandHeight)
      .Build();
}

}  // namespace

MemberTable VerticalLayoutGroup::MakeMemberTable() { return GroupTable<VerticalLayoutGroup>("Engine.VerticalLayoutGroup"); }
MemberTable HorizontalLayoutGroup::MakeMemberTable() {
  return GroupTable<HorizontalLayoutGroup>("Engine.HorizontalLayoutGroup");
}

// The template's rect transform replaces the object's plain transform (or is the one it has).
[[maybe_unused]] static const bool gRectTransformBundleType =
    BundleTypes::AddComponent(&RectTransform::StaticMembers, [](GameObject& owner, void** object) -> Component* {
      RectTransform* rect = EnsureRectTransform(&owner);
      *object = rect;
      return rect;
    });
KVRT_BUNDLE_COMPONENT(Text);
KVRT_BUNDLE_COMPONENT(Button);
KVRT_BUNDLE_COMPONENT(LayoutElement);
KVRT_BUNDLE_COMPONENT(VerticalLayoutGroup);
KVRT_BUNDLE_COMPONENT(HorizontalLayoutGroup);

// ---- canvases, groups, images and raycasters (the loading indicators' templates). These four are
// registered in their classes' own sources: a program that uses canvases then links this file, and
// with it every registration above.

MemberTable Canvas::MakeMemberTable() {
  return MemberTableBuilder<Canvas>("Engine.Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Build();
}

MemberTable CanvasGroup::MakeMemberTable() {
  return MemberTableBuilder<CanvasGroup>("Engine.CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
      .Build();
}

MemberTable Image::MakeMemberTable() {
  return MemberTableBuilder<Image>("Engine.Image")
      .Field<bool>("raycastTarget", &Image::raycastTarget)
      .Field("type", &Image::type)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillCenter", &Image::fillCenter)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("preserveAspect", &Image::preserveAspect)
      .Build();
}

MemberTable GraphicRaycaster::MakeMemberTable() { return MemberTableBuilder<GraphicRaycaster>("Engine.GraphicRaycaster").Build(); }

}  // namespace Engine
