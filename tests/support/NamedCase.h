#pragma once
// Rows of a table of test cases derive from NamedCase: the name names the
// generated test and is what GoogleTest prints for the row.
#include <concepts>
#include <ostream>
#include <string>

struct NamedCase {
  const char* name;

  template <typename Row>
  requires std::derived_from<Row, NamedCase>
  friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

// For INSTANTIATE_TEST_SUITE_P: the test name is the row's name.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};
