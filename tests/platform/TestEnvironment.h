#pragma once
// Changes this process's environment for a test.
#include <optional>
#include <string>

// Sets the variable `name` to `value`, or removes it when `value` is nothing.
void SetTestVariable(const std::u16string& name, const std::optional<std::u16string>& value);
