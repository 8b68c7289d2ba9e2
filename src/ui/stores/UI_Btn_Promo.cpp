/*
 * Gives the promo button a member table that names no fields of its own.
 */
#include "ui/stores/UI_Btn_Promo.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable UI_Btn_Promo::MakeMemberTable() { return Engine::MemberTableBuilder<UI_Btn_Promo>("UI_Btn_Promo").Build(); }
KVRT_BUNDLE_COMPONENT(UI_Btn_Promo);
