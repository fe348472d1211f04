/*
 * Gives objects a default order, by the unsigned bytes of their text, and wraps plain strings as
 * objects for lists.
 */
#include "gui/object.hpp"

namespace bevel {

int TObject::Compare(const TObject& other) const {
  return CompareOrdinal(ToString(), other.ToString());
}

int CompareOrdinal(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Without the casts, a UTF-8 byte of 0x80 or more could count as negative and sort before
    // ASCII.
    int diff = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    if (diff != 0) return diff;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::shared_ptr<TObjectArray> MakeStringOptions(const std::vector<std::string>& texts) {
  auto options = std::make_shared<TObjectArray>();
  options->reserve(texts.size());
  for (const std::string& text : texts) options->push_back(std::make_shared<TString>(text));
  return options;
}

}  // namespace bevel
