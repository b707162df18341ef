// wine runs every program without elevation, so what makes Windows ask for
// administrator rights is checked where it lives: the manifest built into
// the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/WideChars.h"
#include "tests/driverlauncher/LauncherProgram.h"

namespace orvex {

namespace {

std::string ProgramManifest() {
  const std::u16string program = LauncherProgram().u16string();
  HMODULE module = LoadLibraryExW(platform::win32::AsWide(program), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return {};
  std::string manifest;
  if (HRSRC found = FindResourceW(module, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST)) {
    if (HGLOBAL loaded = LoadResource(module, found)) {
      manifest.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
  }
  FreeLibrary(module);
  return manifest;
}

TEST(DriverLauncherManifest, RequiresAdministratorWithoutUiAccess) {
  const std::string manifest = ProgramManifest();
  ASSERT_FALSE(manifest.empty());
  EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"requireAdministrator\" uiAccess=\"false\"/>"),
            std::string::npos);
}

}  // namespace

}  // namespace orvex
