/*
 * Defines what an open PipeEnd holds on POSIX: one pipe descriptor.
 */
#pragma once
#include "platform/Pipe.h"
#include "platform/posix/UniqueFd.h"

namespace platform {

struct PipeEnd::Native {
  posix::UniqueFd fd;
};

}  // namespace platform
