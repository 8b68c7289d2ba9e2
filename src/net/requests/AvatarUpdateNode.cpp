/*
 * Flattens one movement node into the text fields of its request. BuildParams sizes the list from
 * the node's type, then a ParamWriter fills it front to back, so the size table and the sequence
 * of writes have to change together.
 */
#include "net/requests/AvatarUpdateNode.h"

#include "util/InvariantNumber.h"

namespace {

// Has to equal the number of writes BuildParams makes, because ParamWriter indexes without a
// bounds check. Type, three coordinates and heading make 5; an action id makes 6; a destination,
// its heading and an id make 5 + 3 + 1 + 1 = 10.
size_t ParamCount(AvatarUpdateType type) {
  switch (type) {
    case AvatarUpdateType::Action:
    case AvatarUpdateType::SlideAction:
      return 6;
    case AvatarUpdateType::Slide:
    case AvatarUpdateType::Teleporter:
      return 10;
    default:
      return 5;
  }
}

// Writes the node's fields over a list of the right length.
class ParamWriter {
 public:
  explicit ParamWriter(std::vector<std::string>& into) : into_(into) {}
  void Put(float value) { into_[at_++] = Invariant::ToStringUpToDecimals(value, 2); }
  void Put(int32_t value) { into_[at_++] = Invariant::ToString(value); }
  // Assigning into the existing string lets it reuse its capacity.
  void Put(const std::string& value) { into_[at_++].assign(value); }
  void Put(const Engine::Vector3& value) {
    Put(value.x);
    Put(value.y);
    Put(value.z);
  }

 private:
  std::vector<std::string>& into_;
  size_t at_ = 0;
};

}  // namespace

std::vector<std::string> AvatarUpdateNode::MessageParams() {
  BuildParams(messageList_);
  return messageList_;
}

void AvatarUpdateNode::BuildParams(std::vector<std::string>& into) const {
  into.resize(ParamCount(updateType));
  ParamWriter out(into);
  out.Put(static_cast<int32_t>(updateType));
  out.Put(pos);
  out.Put(rot);
  switch (updateType) {
    case AvatarUpdateType::Action:
    case AvatarUpdateType::SlideAction:
      out.Put(actionDefID);
      break;
    case AvatarUpdateType::Slide:
    case AvatarUpdateType::Teleporter:
      out.Put(destPos);
      out.Put(destRot);
      out.Put(updateType == AvatarUpdateType::Slide ? slideID : teleporterID);
      break;
    default:
      break;
  }
}

std::string AvatarUpdateNode::ToString() {
  std::string text;
  for (const std::string& param : MessageParams()) (text += param) += ' ';
  return text;
}
