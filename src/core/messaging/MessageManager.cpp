/*
 * Defines the shared manager pointer, null until something assigns it.
 */
#include "core/messaging/MessageManager.h"

MessageManager* MessageManager::instance = nullptr;
