#pragma once
// A scratch program folder for profile tests, with an optional language file
// in it, bound for the text operations while the test runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "profiles/ConnectionProfile.h"
#include "tests/support/TempFolder.h"
#include "text/Texts.h"

namespace orvex {

class ProfileFixture {
 public:
  ProfileFixture() { std::filesystem::create_directory(Folder()); }
  ~ProfileFixture() { BindLanguageTable(nullptr); }

  // The program folder, inside the scratch folder, so that a name that
  // escapes it would reach files the tests can see.
  std::filesystem::path Folder() const { return scratch_.Path() / "program"; }
  std::filesystem::path Outside() const { return scratch_.Path(); }

  // Makes `content` the language file of the program folder.
  void UseLanguageFile(std::string_view content) {
    Write("default.lang", content);
    table_.LoadFromFolder(Folder().u16string());
    BindLanguageTable(&table_);
  }

  // A profile of the program folder, built with the texts in use now.
  ConnectionProfile MakeProfile() const { return ConnectionProfile(Folder().u16string()); }

  // Files of the program folder. Names that are not ASCII are given wide,
  // so that they mean the same on both builds.
  void Write(const std::filesystem::path& name, std::string_view bytes) const {
    std::ofstream out(Folder() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Read(const std::filesystem::path& name) const {
    std::ifstream in(Folder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::filesystem::path& name) const { return std::filesystem::exists(Folder() / name); }

 private:
  TempFolder scratch_;
  LanguageTable table_;
};

}  // namespace orvex
