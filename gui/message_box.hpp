// Modal message boxes over a dimmed capture of the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/object.hpp"
#include "platform/image.hpp"

namespace bevel {

// A text split into lines at "|", measured with gui_font.
class TSplitText : public TObject {
 public:
  static std::shared_ptr<TSplitText> Create(const std::string& text);

  std::vector<std::string> lines;
  int width = 0;   // widest line
  int height = 0;  // sum of the line heights
};

// Shows the text with an "OK" button until it is clicked; returns 0.
int AlertBox(const std::string& text, const TImagePtr& pointer_image);
// Shows the text with "Yes" and "No"; returns 1 for Yes, 0 for No.
int YesNoBox(const std::string& text, const TImagePtr& pointer_image);

}  // namespace bevel
