// Reads the runner's output lines: one flat JSON object each, whose values are
// strings, numbers, true, false, null or arrays of numbers.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct JsonValue {
  bool isString = false;
  std::string text; // a string decoded; anything else as written
};

class JsonObject {
public:
  // Throws std::runtime_error when `line` is not such an object.
  explicit JsonObject(const std::string &line);

  bool Has(const std::string &key) const { return values_.count(key) != 0; }
  // The decoded string; throws when the member is missing or not a string.
  std::string Str(const std::string &key) const;
  // The number; throws when the member is missing or not a number.
  long long Num(const std::string &key) const;
  // Any value as written: "true", "null", "[0,1,2]"; strings decoded.
  std::string Raw(const std::string &key) const;
  // The keys in the order of the line.
  const std::vector<std::string> &keys() const { return keys_; }

private:
  const JsonValue &At(const std::string &key) const;
  std::map<std::string, JsonValue> values_;
  std::vector<std::string> keys_;
};
