#include "gui/skin.hpp"

#include <algorithm>
#include <optional>

#include "gui/edit_view.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

constexpr const char* kFrameNames[SKIN_COUNT] = {"button", "field", "panel", "tab"};

// Edges and the middle are repeated into strips at least this long (screen pixels), so that a
// frame of ordinary size takes one draw per piece.
constexpr int kStrip = 64;

// The source rectangle (sx, sy, sw, sh) of `source`, enlarged by `scale` and repeated `across`
// times sideways and `down` times downwards.
TImagePtr CutPiece(const TPixmap& source, int sx, int sy, int sw, int sh, int scale, int across,
                   int down) {
  const int pw = sw * scale, ph = sh * scale;
  TImagePtr piece = NewImage(pw * across, ph * down, 1, 0);
  if (!piece) return nullptr;
  const TPixmap out = Lock(piece, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      WritePixel(out, x, y, ReadPixel(source, sx + (x % pw) / scale, sy + (y % ph) / scale));
  return piece;
}

// How many times a piece `length` pixels long repeats to make a strip.
int Repeats(int length) { return std::max(1, (kStrip + length - 1) / length); }

bool AllOpaque(const TImagePtr& piece) {
  const uint32_t* p = piece->FramePixels(0);
  const size_t n = static_cast<size_t>(piece->Width()) * static_cast<size_t>(piece->Height());
  return std::all_of(p, p + n, [](uint32_t argb) { return argb >> 24 == 0xFF; });
}

// Draws `piece` repeated from (x, y) over the w × h rectangle, cut to it.
void Tile(const TImagePtr& piece, bool opaque, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  // A piece that fits exactly (a corner) needs no clip of its own.
  std::optional<TClip> clip;
  if (piece->Width() != w || piece->Height() != h) clip.emplace(x, y, w, h);
  // Blended at alpha 1, an opaque piece gives the same pixels unblended, which skips the
  // blending's checks and lets its tiles go unfilled under it.
  const int blend = CurrentBlend();
  const bool solid = opaque && blend == ALPHABLEND && CurrentAlpha() == 1.0f;
  if (solid) SetBlend(SOLIDBLEND);
  for (int ty = y; ty < y + h; ty += piece->Height())
    for (int tx = x; tx < x + w; tx += piece->Width())
      DrawImageAt(piece, static_cast<float>(tx), static_cast<float>(ty), 0);
  if (solid) SetBlend(blend);
}

}  // namespace

bool TSkin::Any() const {
  return std::any_of(frames.begin(), frames.end(), [](const TSkinImage& f) { return f.Loaded(); });
}

const char* SkinFrameName(SkinFrame frame) {
  return frame >= 0 && frame < SKIN_COUNT ? kFrameNames[frame] : "";
}

SkinFrame SkinFrameByName(const std::string& name) {
  for (int i = 0; i < SKIN_COUNT; ++i)
    if (name == kFrameNames[i]) return static_cast<SkinFrame>(i);
  return SKIN_COUNT;
}

bool LoadSkinImage(TSkinImage& image, std::string* error) {
  image.pieces = {};
  image.opaque = {};
  std::string why;
  const TImagePtr png = LoadPngImage(image.path, &why);
  if (!png) {
    if (error) *error = "cannot read skin image " + image.path + ": " + why;
    return false;
  }
  const int mw = png->Width() - image.left - image.right;
  const int mh = png->Height() - image.top - image.bottom;
  if (image.left < 0 || image.top < 0 || image.right < 0 || image.bottom < 0 || mw < 1 || mh < 1) {
    if (error)
      *error = "skin image " + image.path + " (" + std::to_string(png->Width()) + "x" +
               std::to_string(png->Height()) + ") is too small for its slices " +
               std::to_string(image.left) + ", " + std::to_string(image.top) + ", " +
               std::to_string(image.right) + ", " + std::to_string(image.bottom);
    return false;
  }
  if (image.scale < 1 || image.scale > kMaxSkinScale) {
    if (error)
      *error = "skin scale must be a whole number from 1 to " + std::to_string(kMaxSkinScale);
    return false;
  }
  const TPixmap source = Lock(png, 0);
  const int s = image.scale;
  const int xs[3] = {0, image.left, png->Width() - image.right};
  const int ys[3] = {0, image.top, png->Height() - image.bottom};
  const int ws[3] = {image.left, mw, image.right};
  const int hs[3] = {image.top, mh, image.bottom};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (ws[col] == 0 || hs[row] == 0) continue;  // a side without a slice has no piece
      const int across = col == 1 ? Repeats(ws[col] * s) : 1;
      const int down = row == 1 ? Repeats(hs[row] * s) : 1;
      const TImagePtr& piece = image.pieces[row * 3 + col] =
          CutPiece(source, xs[col], ys[row], ws[col], hs[row], s, across, down);
      image.opaque[row * 3 + col] = piece && AllOpaque(piece);
    }
  if (!image.pieces[4]) {
    if (error) *error = "skin image " + image.path + " is too large";
    image.pieces = {};
    return false;
  }
  return true;
}

void DrawSkinImage(const TSkinImage& image, int x, int y, int w, int h) {
  if (!image.Loaded() || w <= 0 || h <= 0) return;
  const TScale saved_scale = CurrentScale();
  SetScale(1, 1);
  UseRole(ROLE_IMAGE);
  const int s = image.scale;
  const int l = image.left * s, t = image.top * s, r = image.right * s, b = image.bottom * s;
  const int xs[3] = {x, x + l, x + w - r};
  const int ys[3] = {y, y + t, y + h - b};
  const int ws[3] = {l, w - l - r, r};
  const int hs[3] = {t, h - t - b, b};
  // A frame smaller than its corners shows them cut.
  std::optional<TClip> clip;
  if (w < l + r || h < t + b) clip.emplace(x, y, w, h);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (const TImagePtr& piece = image.pieces[row * 3 + col])
        Tile(piece, image.opaque[row * 3 + col], xs[col], ys[row], ws[col], hs[row]);
  SetScale(saved_scale.x, saved_scale.y);
}

bool DrawSkinFrame(SkinFrame frame, int x, int y, int w, int h) {
  const TSkinImage& image = CurrentTheme().skin.frames[frame];
  if (!image.Loaded()) return false;
  DrawSkinImage(image, x, y, w, h);
  return true;
}

}  // namespace bevel
