/*
 * Copies one image style held by the themer onto the OVImage of the applier's object, or sends
 * that image's current look back to the themer as a new or updated style. ApplyTheme and the two
 * capture calls do nothing without both an image and a themer.
 */
#include "ui/framework/UI_ImageThemeApplier.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "ui/framework/OVControls.h"

OVImage* UI_ImageThemeApplier::Target() {
  // Looked up again on each call until an image is found; a copied applier starts without one.
  if (!_imageTarget && gameObject()) _imageTarget = GetComponent<OVImage>();
  return _imageTarget.get();
}

UI_Themer::Manifest UI_ImageThemeApplier::GetDataOptions() {
  UI_Themer* themer = UI_Themer::instance();
  return themer ? themer->GetImageDataOptions() : UI_Themer::Manifest();
}

bool UI_ImageThemeApplier::AddThemeDataFromTarget(const std::string& inName) {
  UI_Themer* themer = UI_Themer::instance();
  OVImage* target = Target();
  // False without an image or a themer, else the themer's own answer.
  return target && themer && themer->AddImageThemeDataFromSrc(inName, *target);
}

bool UI_ImageThemeApplier::UpdateThemeDataFromTarget(const std::string& inId, const std::string& inName) {
  UI_Themer* themer = UI_Themer::instance();
  OVImage* target = Target();
  return target && themer && themer->UpdateImageThemeDataFromSrc(inId, inName, *target);
}

void UI_ImageThemeApplier::ApplyTheme() {
  UI_Themer* themer = ThemerToApply();
  const UI_ImageThemeData* d = themer ? themer->GetImageThemeData(_dataId) : nullptr;
  OVImage* image = d ? Target() : nullptr;
  if (!image) return;
  image->sprite = d->Sprite();
  image->color = d->Color();
  image->SetUseOverridePixelsPerUnit(d->UseOverridePixelsPerUnit());
  image->SetOverridePixelsPerUnit(d->OverridePixelsPerUnit());
  image->type = d->Type();
  image->fillCenter = d->FillCenter();
  image->fillMethod = d->FillMethod();
  if (!_ignoreFillAmount) image->fillAmount = d->FillAmount();
  image->fillClockwise = d->FillClockwise();
  image->fillOrigin = d->FillOrigin();
  image->preserveAspect = d->PreserveAspect();
  // Comes after all the writes above, so that the rebuilt mesh uses the new values.
  image->SetVerticesDirty();
}

void UI_ImageThemeApplier::DereferenceAssets() {
  if (OVImage* image = Target()) image->sprite = nullptr;
}
