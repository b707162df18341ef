/*
 * Keeps OLE initialized on the constructing thread, uninitializing only after a successful start.
 */
#include "platform/OleSession.h"

#include <ole2.h>

namespace platform {

OleSession::OleSession() : started_(SUCCEEDED(OleInitialize(nullptr))) {}

OleSession::~OleSession() {
  if (started_) OleUninitialize();
}

}  // namespace platform
