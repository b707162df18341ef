#pragma once
// A fresh, empty folder for one test, removed with everything in it when
// the test ends.
#include <filesystem>
#include <string>
#include <string_view>

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return path_; }
  // The folder as the program's wide text, the form ProgramFolder() gives.
  std::u16string Wide() const { return path_.u16string(); }
  // Writes `bytes` to the file `name` in the folder and gives its path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
  // The bytes of the file `name`, or empty when it cannot be read.
  std::string Read(std::string_view name) const;

 private:
  std::filesystem::path path_;
};
