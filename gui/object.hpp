// The common object base: a text form and an ordering, used by lists and their sorting.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bevel {

class TObject {
 public:
  virtual ~TObject() = default;
  virtual std::string ToString() const { return ""; }
  // Negative, zero or positive; the base orders by text form.
  virtual int Compare(const TObject& other) const;
};

// A string as an object: its text form is itself.
class TString : public TObject {
 public:
  explicit TString(std::string s) : value(std::move(s)) {}
  std::string ToString() const override { return value; }
  std::string value;
};

using TObjectPtr = std::shared_ptr<TObject>;
using TObjectArray = std::vector<TObjectPtr>;

// Compares byte by byte as unsigned values (code-point order for UTF-8); a prefix sorts first.
int CompareOrdinal(const std::string& a, const std::string& b);

// An option array of strings, for lists that show plain text.
std::shared_ptr<TObjectArray> MakeStringOptions(const std::vector<std::string>& texts);

}  // namespace bevel
