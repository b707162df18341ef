#pragma once
// Runs another program of the build as a separate process, for tests whose
// subject spans processes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ChildRun {
  int exitCode = -1;
  std::string output;  // everything the child wrote to its standard output
};

// Runs `program` with `arguments` (plain words: no quotes or backslashes),
// waits for it to end and gives what it did.
ChildRun RunChildProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// A program built into the same folder as the running test program.
std::filesystem::path SiblingProgram(std::string_view name);
