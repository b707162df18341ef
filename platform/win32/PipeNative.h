/*
 * Completes PipeEnd::Native for the Windows code that needs the handle itself.
 */
#pragma once
#include "platform/Pipe.h"
#include "platform/win32/UniqueHandle.h"

namespace platform {

struct PipeEnd::Native {
  win32::UniqueHandle handle;
};

}  // namespace platform
