/*
 * Packs an animation event's float, integer, string and object into one message and sends it under
 * the event's own id.
 */
#include "core/messaging/AnimationEventSender.h"

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"

void AnimationEventSender::SendEvent(const AnimationEventData& data) {
  AnimationEventMessage message(data.FloatData(), data.IntData(), data.StringData(), data._objectData);
  CoreMessageManager::SendMessage(data.AnimationEventID(), message);
}
