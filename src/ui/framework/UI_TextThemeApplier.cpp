/*
 * Copies text styling between a label and the themer's stored data, in both directions. ApplyTheme
 * writes the entry for `_dataId` to the label, while the add and update methods save the label's
 * present look as theme data. They do nothing without a themer or a label.
 */
#include "ui/framework/UI_TextThemeApplier.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "ui/framework/OVControls.h"

OVRichTextLabel* UI_TextThemeApplier::Target() {
  if (!_textTarget && gameObject()) _textTarget = GetComponent<OVRichTextLabel>();
  return _textTarget.get();
}

UI_Themer::Manifest UI_TextThemeApplier::GetDataOptions() {
  UI_Themer* themer = UI_Themer::instance();
  return themer ? themer->GetTextDataOptions() : UI_Themer::Manifest();
}

bool UI_TextThemeApplier::AddThemeDataFromTarget(const std::string& inName) {
  UI_Themer* themer = UI_Themer::instance();
  OVRichTextLabel* target = Target();
  return target && themer && themer->AddTextThemeDataFromSrc(inName, *target);
}

bool UI_TextThemeApplier::UpdateThemeDataFromTarget(const std::string& inId, const std::string& inName) {
  UI_Themer* themer = UI_Themer::instance();
  OVRichTextLabel* target = Target();
  // The size flag goes along, so it governs saving here as well as applying.
  return target && themer && themer->UpdateTextThemeDataFromSrc(inId, inName, *target, _ignoreSizeSettings);
}

// An unknown id or a missing label leaves everything as it was.
void UI_TextThemeApplier::ApplyTheme() {
  UI_Themer* themer = ThemerToApply();
  const UI_TextThemeData* d = themer ? themer->GetTextThemeData(_dataId) : nullptr;
  OVRichTextLabel* label = d ? Target() : nullptr;
  if (!label) return;
  label->color = d->Color();
  // Without a font in the theme only the default font is set; the materials are not assigned from
  // the theme.
  if (!d->FontAsset()) {
    label->font = OVFontAsset::defaultFontAsset();
  } else {
    label->font = d->FontAsset();
    label->fontMaterial = d->FontMaterial();
    label->fontSharedMaterial = d->FontMaterial();
  }
  label->fontStyle = d->FontStyle();
  label->enableVertexGradient = d->UseGradient();
  label->colorGradient = d->VertexGradient();
  label->colorGradientPreset = d->GradientPreset();
  if (!_ignoreSizeSettings) {
    label->fontSize = d->FontSize();
    label->enableAutoSizing = d->AutoSize();
    label->fontSizeMin = d->MinFontSize();
    label->fontSizeMax = d->MaxFontSize();
  }
  // The values above are plain field writes, so the label is told explicitly to rebuild its mesh.
  label->SetVerticesDirty();
}

void UI_TextThemeApplier::DereferenceAssets() {
  if (OVRichTextLabel* label = Target()) label->ClearAssetReferences();
}
