/*
 * Adds no work of its own when a session begins or ends on this platform.
 */
#include "platform/OleSession.h"

namespace platform {

OleSession::OleSession() = default;
OleSession::~OleSession() = default;

}  // namespace platform
