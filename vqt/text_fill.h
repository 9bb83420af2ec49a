// fill: a fixed text with each "%" replaced by the next argument, in order.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vqt {

inline std::string fill(std::string_view pattern, std::initializer_list<std::string> arguments) {
  std::string out;
  auto next = arguments.begin();
  for (char c : pattern) {
    if (c == '%' && next != arguments.end()) {
      out += *next++;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace vqt
