#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kolbrix {

using Json = nlohmann::json;

// Reading the fields of a message that anyone may have written: every accessor says "not
// there, or not what it should be" with an empty optional instead of throwing.

// An integer, also one a sender wrote as 3.0.
inline std::optional<int64_t> IntegerOf(const Json& value) {
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    if (number > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return int64_t(number);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15)
      return int64_t(number);
  }
  return std::nullopt;
}

inline std::optional<int64_t> IntegerField(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  return IntegerOf(*it);
}

inline std::optional<int> IntIn(const std::optional<int64_t>& value, int64_t low, int64_t high) {
  if (!value || *value < low || *value > high) return std::nullopt;
  return int(*value);
}

inline std::optional<int> IntField(const Json& object, const char* key, int64_t low, int64_t high) {
  return IntIn(IntegerField(object, key), low, high);
}

// A text that may be left out (or null): empty then. Anything but a string is wrong.
inline std::optional<std::string> TextField(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::string();
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A flag that may be left out (false); JavaScript senders may write 0 or 1.
inline std::optional<bool> FlagField(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0;
  return std::nullopt;
}

// Texts from the editor may hold bytes that are not UTF-8; JSON cannot carry them.
inline std::string JsonText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kolbrix
