#pragma once
// The script a scripted child plays: one command a line, run in order.
//
//   put TEXT          adds TEXT to the pending output
//   putn COUNT TEXT   adds TEXT COUNT times
//   flush             writes the pending output in one write
//   lines COUNT SIZE  writes COUNT lines of SIZE bytes each (LF included),
//                     in writes of 64 KiB
//   loop TEXT         writes TEXT again and again, for ever
//   wait              waits for the exit event (and so ends)
//   exit CODE         ends the child with CODE
//
// TEXT runs to the end of the line; \r \n \t \\ and \xHH stand for CR, LF,
// tab, a backslash and the byte HH. Lines starting with # are comments.
// Pending output is written before wait, exit, and at the script's end,
// which ends the child with code 0.
#include <functional>
#include <string>
#include <string_view>

struct ChildActions {
  std::function<bool(std::string_view bytes)> write;
  std::function<void()> waitForExitEvent;
};

// Runs `script` and gives the exit code; a line it does not understand
// ends it with code 2 and a message on the output.
int RunChildScript(std::string_view script, const ChildActions& actions);
