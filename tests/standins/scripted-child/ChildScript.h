#pragma once
// The script a scripted child plays: one command a line, run in order.
//
//   put TEXT          adds TEXT to the pending output
//   putn COUNT TEXT   adds TEXT COUNT times
//   flush             writes the pending output in one write
//   lines COUNT SIZE  writes COUNT lines of SIZE bytes each (LF included),
//                     in writes of 64 KiB
//   loop TEXT         writes TEXT again and again, for ever
//   tick MS TEXT      writes TEXT every MS milliseconds, for ever (a child
//                     that keeps logging while it runs)
//   flood TEXT        writes TEXT again and again as a child with one thread
//                     does: it looks at the exit event only between two
//                     writes (and ends when it is set), so a write that
//                     waits for room in the pipe keeps it from ending
//   err TEXT          writes TEXT to standard error at once
//   close             closes standard output and standard error (as a
//                     child that sends its log elsewhere) and goes on
//   await NAME        waits until the named event NAME is set (a test lets
//                     the child go on: output written before it has been
//                     read before what follows is written)
//   wait              waits for the exit event (and so ends)
//   onexit NAME       from now on the end that the exit event brings sets
//                     the named event NAME first (a test sees that the
//                     child saw its exit event and ended by itself)
//   deaf              no longer ends when the exit event is set (a child
//                     stuck in its own clean-up); await holds it then
//   exit CODE         ends the child with CODE
//
// Unless the script floods or is deaf, the child ends as soon as its exit
// event is set, whatever it is doing.
// TEXT runs to the end of the line; \r \n \t \\ and \xHH stand for CR, LF,
// tab, a backslash and the byte HH. Lines starting with # are comments.
// Pending output is written before await, wait, exit, and at the script's
// end, which ends the child with code 0.
#include <functional>
#include <string>
#include <string_view>

struct ChildActions {
  std::function<bool(std::string_view bytes)> write;
  std::function<bool(std::string_view bytes)> writeError;
  std::function<void()> closeOutputs;
  std::function<void()> waitForExitEvent;
  // Returns once the named event `name` is set.
  std::function<void(std::string_view name)> waitForNamedEvent;
  // Stops ending the child as soon as the exit event is set; from then on
  // only exitEventSet looks at it.
  std::function<void()> stopWatchingExitEvent;
  std::function<bool()> exitEventSet;
  // The end that the exit event brings sets the named event `name` first.
  std::function<void(std::string_view name)> tellExitTo;
};

// Runs `script` and gives the exit code; a line it does not understand
// ends it with code 2 and a message on the output.
int RunChildScript(std::string_view script, const ChildActions& actions);
