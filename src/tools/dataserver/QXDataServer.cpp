/*
 * Connects the minigames' data seam to QXDataServer.
 */
#include "tools/dataserver/QXDataServer.h"

#include "minigames/framework/DataServerSeam.h"

void DataServerSeam::Queue(const std::string& chart, uint32_t defId, const std::string& column,
                           const std::string& value, int32_t flag) {
  // The braces fill QXPROP by position, so this order must match its field order.
  QXDataServer::Queue({chart, defId, column, value, flag});
}

void DataServerSeam::Send(const std::string& comment, const std::function<void()>& onComplete) {
  QXDataServer::Send(comment, onComplete);
}
