// Number spinners: a click in the left half raises the value, in the right half lowers it.
#pragma once

#include <string>

#include "gui/gui_handler.hpp"
#include "gui/number_format.hpp"

namespace bevel {

template <class T>
class TNumber : public TWidget {
 public:
  void HandleClick() override;
  // Right and Up raise the value by `change`, Left and Down lower it.
  int HandleNavKey(int code) override;
  void Draw() override;
  // The arrows keep their size from gui_font; the rest of `w` is room for the value's text,
  // which is drawn after them.
  TRect Bounds() const override { return {x, y, w + text_room, h}; }
  void SetBounds(int x, int y, int w, int h) override;
  // Room for the value's text in its longest form.
  TSize2 PreferredSize() const override;

  T value = 0;
  int text_room = 0;  // pixels after the arrows kept for the value's text, set by SetBounds
  T change = 0;
  T maxval = 0;
  T minval = 0;

 protected:
  // Fields as Create leaves them: 0, stepping by 10 within 0..100; sized from gui_font.
  void Setup(int left, int top, TCallback report);
  virtual std::string ValueText() const = 0;
  // Anything besides the value that ValueText's text depends on; the text is made again when
  // either changes.
  virtual TFloatFormat TextFormat() const { return {}; }

 private:
  // One step up (direction 1) or down (-1), within the bound of that direction.
  void Step(int direction);
  // The value's text, remade only when the value changes.
  const std::string& ShownText();

  std::string shown_text_;
  T shown_value_ = 0;
  TFloatFormat shown_format_;
  bool has_shown_ = false;
};

extern template class TNumber<double>;
extern template class TNumber<int>;

class TNumberDouble : public TNumber<double> {
 public:
  static std::shared_ptr<TNumberDouble> Create(TGUIHandler& handler, int x, int y,
                                               TCallback callback);

  // How the value is written; by default with 17 significant digits ("%#.17lg").
  TFloatFormat format;

 protected:
  std::string ValueText() const override;
  TFloatFormat TextFormat() const override { return format; }
};

class TNumberInt : public TNumber<int> {
 public:
  static std::shared_ptr<TNumberInt> Create(TGUIHandler& handler, int x, int y, TCallback callback);

 protected:
  std::string ValueText() const override;
};

}  // namespace bevel
