// OpenVPN must not outlive the program that started it, however that
// program ends: ended from the task manager or crashed, it runs none of its
// own shutdown. A keeper program starts the scripted child as the window
// does and is then ended by force; the child must end with it.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/ChildProcess.h"
#include "platform/NamedEvent.h"
#include "platform/Pipe.h"
#include "tests/connection/ScriptedChildFolder.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/WatchedProcess.h"

namespace orvex {

namespace {

using namespace std::chrono_literals;

// Generous: on a busy machine under wine a process start takes seconds.
constexpr auto kPatience = 60s;

// The keeper's report of its child's id.
std::optional<std::uint32_t> ReadChildId(platform::PipeEnd& output) {
  std::string text;
  char block[64];
  for (std::size_t got; text.find('\n') == std::string::npos && (got = output.Read(block, sizeof block)) != 0;)
    text.append(block, got);
  if (!text.starts_with("child ") || !text.ends_with("\n")) return std::nullopt;
  return static_cast<std::uint32_t>(std::stoul(text.substr(6)));
}

TEST(ChildEndsWithItsProgram, EndingTheProgramByForceEndsTheChild) {
  ScriptedChildFolder folder;
  folder.WriteScript("wait\n");
  platform::PipeEnd readEnd, writeEnd;
  ASSERT_TRUE(platform::CreateOutputPipe(readEnd, writeEnd).Succeeded());
  platform::ChildProcess keeper;
  std::u16string commandLine = u"\"" + SiblingProgram("child_keeper").u16string() + u"\" \"" + folder.Folder() +
                               u"\" \"" + folder.Name() + u"\"";
  ASSERT_TRUE(keeper.Start(commandLine, folder.Folder(), writeEnd, writeEnd).Succeeded());
  writeEnd.Close();

  const std::optional<std::uint32_t> childId = ReadChildId(readEnd);
  ASSERT_TRUE(childId) << "the keeper did not start the child";
  WatchedProcess child(*childId);
  ASSERT_TRUE(child.Held()) << "the child ended by itself";
  EXPECT_FALSE(child.WaitForEnd(0ms));

  WatchedProcess(keeper.Id()).EndByForce();
  ASSERT_TRUE(keeper.WaitForExit(std::chrono::milliseconds(kPatience).count()));
  const bool ended = child.WaitForEnd(kPatience);
  EXPECT_TRUE(ended) << "the child outlived the program that started it";
  if (!ended) platform::NamedEvent(folder.ExitEventName()).Set();
}

}  // namespace

}  // namespace orvex
