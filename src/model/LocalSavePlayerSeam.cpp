/*
 * Reads UserInfo::Me::DbUserId afresh at each call and keeps no copy.
 */
#include "core/LocalSavePlayerSeam.h"

#include "model/UserInfoMe.h"

int32_t LocalSavePlayerSeam::DbUserId() { return UserInfo::Me::DbUserId; }
