/*
 * Converts between 0xAARRGGBB pixel buffers and PNG files through libpng. Writing goes row by row,
 * repacking each pixel into RGBA bytes in one reused row buffer, and libpng's errors come back
 * there by longjmp. Reading uses the simplified png_image interface, which returns failures as
 * values and fills the caller's buffer directly. Both report failure by returning false with a
 * message that starts with the path.
 */
#include "platform/png.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace bevel {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* argb, int w, int h, int pitch,
              std::string* error) {
  if (w <= 0 || h <= 0 || pitch < w) {
    SetError(error, path + ": nothing to write (empty image)");
    return false;
  }
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    SetError(error, path + ": cannot open for writing (" + std::strerror(errno) + ")");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    SetError(error, path + ": out of memory");
    return false;
  }
  // Built before setjmp, so that a longjmp out of libpng skips no constructor and the vector is
  // still freed on return.
  std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
  // Cleared so that no stale code is reported; where libpng fails without setting errno, the
  // message falls back to EIO.
  errno = 0;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    SetError(error, path + ": write failed (" + std::strerror(errno ? errno : EIO) + ")");
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = argb + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < w; ++x) {
      // Shifts make this independent of byte order: 0x80FF4020 is stored as FF 40 20 80.
      row[x * 4 + 0] = static_cast<uint8_t>(src[x] >> 16);
      row[x * 4 + 1] = static_cast<uint8_t>(src[x] >> 8);
      row[x * 4 + 2] = static_cast<uint8_t>(src[x]);
      row[x * 4 + 3] = static_cast<uint8_t>(src[x] >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // What is still buffered reaches the disk here; a full disk shows only now.
  errno = 0;
  // Tested before FileCloser runs, because that drops the result of fclose.
  if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
    SetError(error, path + ": write failed (" + std::strerror(errno ? errno : EIO) + ")");
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, std::vector<uint32_t>& argb, int& w, int& h,
             std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    SetError(error, path + ": " + image.message);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;  // little-endian bytes B,G,R,A == 0xAARRGGBB words
  argb.assign(static_cast<size_t>(image.width) * image.height, 0);
  // A row stride of 0 means tightly packed rows, which is what argb was sized for.
  if (!png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr)) {
    SetError(error, path + ": " + image.message);
    png_image_free(&image);
    return false;
  }
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  return true;
}

}  // namespace bevel
