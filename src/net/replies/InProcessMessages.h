#pragma once
// Bus messages that other parts of the game post in-process; they never travel over the network.
//   "OnSocialTriggerActivated" then "OnSocialTriggerLoop" (START), "OnSocialTriggerLoop" (LOOP):
//     SocialTriggerMessage, the trigger of the room.
//   "OnSkarnCamPhoto": SkarnCamMessage, the camera taking the photo and the photo's rectangle.
//   "OnConditionalEventCompleted": ConditonalEventCompletedMessage, the completed event's def id.
//   "OnConditionalEventsUpdated": ConditionalEventsUpdatedMessage, the defs that now pass.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/messaging/Message.h"
#include "engine/Geometry.h"

class ConditionalEventDef;
class InteractiveSocialTrigger;
namespace Engine {
class Camera;
}

class SocialTriggerMessage : public Message {
  KVRT_TYPE(SocialTriggerMessage, Message, "SocialTriggerMessage")

 public:
  SocialTriggerMessage() = default;
  explicit SocialTriggerMessage(InteractiveSocialTrigger* socialTrigger) : trigger(socialTrigger) {}
  InteractiveSocialTrigger* trigger = nullptr;
};

class SkarnCamMessage : public Message {
  KVRT_TYPE(SkarnCamMessage, Message, "SkarnCamMessage")

 public:
  SkarnCamMessage() = default;
  SkarnCamMessage(Engine::Camera* camera, Engine::Rect rect) : photoCamera(camera), photoRect(rect) {}
  Engine::Camera* photoCamera = nullptr;
  Engine::Rect photoRect;
};

class ConditonalEventCompletedMessage : public Message {
  KVRT_TYPE(ConditonalEventCompletedMessage, Message, "ConditonalEventCompletedMessage")

 public:
  ConditonalEventCompletedMessage() = default;
  explicit ConditonalEventCompletedMessage(std::string defId) : completedConditionEventDefID(std::move(defId)) {}
  std::string completedConditionEventDefID;
};

class ConditionalEventsUpdatedMessage : public Message {
  KVRT_TYPE(ConditionalEventsUpdatedMessage, Message, "ConditionalEventsUpdatedMessage")

 public:
  ConditionalEventsUpdatedMessage() = default;
  explicit ConditionalEventsUpdatedMessage(std::vector<std::shared_ptr<ConditionalEventDef>> defs)
      : passedDefs(std::move(defs)) {}
  std::vector<std::shared_ptr<ConditionalEventDef>> passedDefs;
};
