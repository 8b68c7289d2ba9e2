#pragma once
// "dMc": a picture's creator, in sequence the name and its name status; a name of the form of a
// UUID is kept empty. Tagged with the kept name.
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"
#include "net/wire/UsernameInfo.h"

class MasterpieceCreatorInfoMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(MasterpieceCreatorInfoMessage, XtMessage, "MasterpieceCreatorInfoMessage")

 public:
  MasterpieceCreatorInfoMessage() = default;
  explicit MasterpieceCreatorInfoMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return Info.userName; }
  UsernameInfo Info;
};
