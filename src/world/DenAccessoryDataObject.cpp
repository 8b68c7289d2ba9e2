/*
 * Describes the den item records field by field, so that authored bundle data can be read into the
 * C++ types. Each table pairs a stored field name with the member it fills. The small records
 * nest: portal details and triggers go into the portal record, and that record, with the
 * attachment, social, pet-toy, agent and emote records, goes into the root asset. The two data
 * asset types are also registered for bundles. A new member needs a line in its table as well, or
 * the table does not know it.
 */
#include "world/DenAccessoryDataObject.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

// Does nothing, so a plug-in that does not override this leaves the model as it was.
void DenAccessoryBehaviourData::Setup(Engine::GameObject* /*model*/, const std::shared_ptr<DenAccessoryInfo>& /*item*/,
                                      bool /*isInUI*/, bool /*isInShop*/) {}

// The table is empty because the base holds no authored data of its own.
Engine::MemberTable DenAccessoryBehaviourData::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenAccessoryBehaviourData>("DenAccessoryBehaviourData").Build();
}
// Registered in its own right because behaviourData refers to these records as assets, while the
// structs below are embedded by value.
KVRT_BUNDLE_DATA_ASSET(DenAccessoryBehaviourData);

// The strings are the stored names and have to stay when a C++ member is renamed. A record that
// gives only the agent type keeps the other defaults: detection radius 3, both speeds 0.6,
// rotation lerped and position not.
Engine::MemberTable DenAIAgentInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenAIAgentInfo>("DenAI.AgentInfo")
      .Field("agentType", &DenAIAgentInfo::agentType)
      .Field("pathDetectionRadius", &DenAIAgentInfo::pathDetectionRadius)
      .Field("positionMovementOffsetY", &DenAIAgentInfo::positionMovementOffsetY)
      .Field("acceleration", &DenAIAgentInfo::acceleration)
      .Field("speedPosition", &DenAIAgentInfo::speedPosition)
      .Field("speedRotation", &DenAIAgentInfo::speedRotation)
      .Field("moveInFacingDirection", &DenAIAgentInfo::moveInFacingDirection)
      .Field("autoResetSpeedPosition", &DenAIAgentInfo::autoResetSpeedPosition)
      .Field("autoResetSpeedRotation", &DenAIAgentInfo::autoResetSpeedRotation)
      .Field("useLerpingSpeedPosition", &DenAIAgentInfo::useLerpingSpeedPosition)
      .Field("useLerpingSpeedRotation", &DenAIAgentInfo::useLerpingSpeedRotation)
      .Build();
}

// The default box depth differs from that of DenSocialInfo: without portalBoxSize this record gets
// 2.5 x 2.5 x 0.5, a social spot 2.5 x 2.5 x 1.
Engine::MemberTable DenAttachmentInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenAttachmentInfo>("DenAccessoryDataObject.AttachmentInfo")
      .Field("objectReference", &DenAttachmentInfo::objectReference)
      .Field("attachNodeName", &DenAttachmentInfo::attachNodeName)
      .Field("localPosition", &DenAttachmentInfo::localPosition)
      .Field("localRotation", &DenAttachmentInfo::localRotation)
      .Field("customLogic", &DenAttachmentInfo::customLogic)
      .Field("portalBoxSize", &DenAttachmentInfo::portalBoxSize)
      .Field("minigameRef", &DenAttachmentInfo::minigameRef)
      .Field("tapEmoteIDs", &DenAttachmentInfo::tapEmoteIDs)
      .Build();
}

// A record around a single string: the stored list holds records with this field, not bare
// strings, so the wrapper is part of the data's shape.
Engine::MemberTable DenInteractiveActions::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenInteractiveActions>("DenAccessoryDataObject.InteractiveActions")
      .Field("interactiveAction", &DenInteractiveActions::interactiveAction)
      .Build();
}

// Repeats the eight attachment fields, since the two structs share no base; a change to a shared
// field has to be made in both tables. With interactiveRadius and interactiveCount absent both are
// 0, so the spot asks for no trigger sphere and its object stays hidden unless customLogic is
// TAPEMOTE.
Engine::MemberTable DenSocialInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenSocialInfo>("DenAccessoryDataObject.SocialInfo")
      .Field("objectReference", &DenSocialInfo::objectReference)
      .Field("attachNodeName", &DenSocialInfo::attachNodeName)
      .Field("localPosition", &DenSocialInfo::localPosition)
      .Field("localRotation", &DenSocialInfo::localRotation)
      .Field("interactiveActions", &DenSocialInfo::interactiveActions)
      .Field("interactiveRadius", &DenSocialInfo::interactiveRadius)
      .Field("interactiveCount", &DenSocialInfo::interactiveCount)
      .Field("customLogic", &DenSocialInfo::customLogic)
      .Field("portalBoxSize", &DenSocialInfo::portalBoxSize)
      .Field("minigameRef", &DenSocialInfo::minigameRef)
      .Field("tapEmoteIDs", &DenSocialInfo::tapEmoteIDs)
      .Build();
}

// Without an authored actorAnimationID the names used are Action_Sleep, Action_Sleep_Intro and
// Action_Sleep_Action.
Engine::MemberTable DenPetToyInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenPetToyInfo>("DenAccessoryDataObject.PetToyInfo")
      .Field("petToyType", &DenPetToyInfo::petToyType)
      .Field("usePetAttachOnAnimatedToy", &DenPetToyInfo::usePetAttachOnAnimatedToy)
      .Field("holdAnimation", &DenPetToyInfo::holdAnimation)
      .Field("attachOffset", &DenPetToyInfo::attachOffset)
      .Field("actorAnimationID", &DenPetToyInfo::actorAnimationID)
      .Build();
}

// One record type serves three lists of DenPortalInfo: touchable parts, effects and name parts.
Engine::MemberTable DenPortalDetail::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenPortalDetail>("PortalDetail")
      .Field("objectReference", &DenPortalDetail::objectReference)
      .Field("position", &DenPortalDetail::position)
      .Field("rotation", &DenPortalDetail::rotation)
      .Build();
}

Engine::MemberTable DenPortalTrigger::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenPortalTrigger>("PortalTrigger")
      .Field("size", &DenPortalTrigger::size)
      .Field("position", &DenPortalTrigger::position)
      .Field("rotation", &DenPortalTrigger::rotation)
      .Build();
}

// The four lists load independently, but HasPortal looks at the first alone: two portalFX entries
// with no portalTouchable still mean no portal.
Engine::MemberTable DenPortalInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenPortalInfo>("PortalInfo")
      .Field("portalTouchable", &DenPortalInfo::portalTouchable)
      .Field("portalFX", &DenPortalInfo::portalFX)
      .Field("portalName", &DenPortalInfo::portalName)
      .Field("portalTrigger", &DenPortalInfo::portalTrigger)
      .Build();
}

// The default range of 5 does not create a tap-emote part by itself; an absent tapEmoteIDs leaves
// the list empty and the item without one.
Engine::MemberTable DenSocialEmoteInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenSocialEmoteInfo>("SocialEmoteInfo")
      .Field("touchLayerID", &DenSocialEmoteInfo::touchLayerID)
      .Field("touchRange", &DenSocialEmoteInfo::touchRange)
      .Field("useDenItemColor", &DenSocialEmoteInfo::useDenItemColor)
      .Field("tapEmoteIDs", &DenSocialEmoteInfo::tapEmoteIDs)
      .Build();
}

// Out of line so that the type's registration is linked with its users.
DenAccessoryDataObject::~DenAccessoryDataObject() = default;

// The nested records are held by value, so an item that lacks one still has it with its defaults.
// behaviourData holds references instead, which lets plug-ins of different derived types share one
// list.
Engine::MemberTable DenAccessoryDataObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenAccessoryDataObject>("DenAccessoryDataObject")
      .Field("asset", &DenAccessoryDataObject::asset)
      .Field("attachmentInfo", &DenAccessoryDataObject::attachmentInfo)
      .Field("socialInfo", &DenAccessoryDataObject::socialInfo)
      .Field("petToyInfo", &DenAccessoryDataObject::petToyInfo)
      .Field("forceAnimate", &DenAccessoryDataObject::forceAnimate)
      .Field("dontAnimateInUI", &DenAccessoryDataObject::dontAnimateInUI)
      .Field("isCustomMaterial", &DenAccessoryDataObject::isCustomMaterial)
      .Field("isAnimatedTexture", &DenAccessoryDataObject::isAnimatedTexture)
      .Field("animatedFrameCount", &DenAccessoryDataObject::animatedFrameCount)
      .Field("animatedFrameRate", &DenAccessoryDataObject::animatedFrameRate)
      .Field("aiAgentInfo", &DenAccessoryDataObject::aiAgentInfo)
      .Field("portalInfo", &DenAccessoryDataObject::portalInfo)
      .Field("socialEmote", &DenAccessoryDataObject::socialEmote)
      .Field("behaviourData", &DenAccessoryDataObject::behaviourData)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(DenAccessoryDataObject);
