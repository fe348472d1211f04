// bevel-compare-pictures COMMITTED_DIR DRAWN_DIR: compares the pictures of the documentation
// (COMMITTED_DIR/*.png and COMMITTED_DIR/images/*.png) with the same pictures drawn by the code
// as it is now (DRAWN_DIR, laid out alike), by their decoded pixels, so that a PNG written by
// another libpng or with other settings still counts as the same picture. Lists every picture
// that differs, was not drawn, or was drawn but is not committed; exits with 1 if any.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/png.hpp"

namespace fs = std::filesystem;

namespace {

// The .png files of `dir` and of its images/ folder, as paths relative to `dir`.
std::set<std::string> PicturesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const char* sub : {"", "images"}) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir / sub, ec))
      if (e.is_regular_file() && e.path().extension() == ".png")
        names.insert((fs::path(sub) / e.path().filename()).generic_string());
  }
  return names;
}

// What differs between the two files: empty when their pixels are the same.
std::string Difference(const fs::path& committed, const fs::path& drawn) {
  std::vector<uint32_t> a, b;
  int aw = 0, ah = 0, bw = 0, bh = 0;
  std::string error;
  if (!bevel::ReadPng(committed.string(), a, aw, ah, &error)) return error;
  if (!bevel::ReadPng(drawn.string(), b, bw, bh, &error)) return error;
  if (aw != bw || ah != bh)
    return "committed " + std::to_string(aw) + "x" + std::to_string(ah) + ", drawn " +
           std::to_string(bw) + "x" + std::to_string(bh);
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  if (differ == 0) return "";
  return std::to_string(differ) + " of " + std::to_string(a.size()) + " pixels differ";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bevel-compare-pictures COMMITTED_DIR DRAWN_DIR\n");
    return 2;
  }
  const fs::path committed = argv[1], drawn = argv[2];
  const std::set<std::string> old_ones = PicturesIn(committed), new_ones = PicturesIn(drawn);
  if (new_ones.empty()) {
    std::fprintf(stderr, "bevel-compare-pictures: no pictures in %s\n", drawn.c_str());
    return 2;
  }
  int stale = 0;
  const auto report = [&](const std::string& name, const std::string& what) {
    std::printf("  %s: %s\n", (committed / name).c_str(), what.c_str());
    ++stale;
  };
  for (const std::string& name : old_ones) {
    if (!new_ones.count(name))
      report(name, "nothing draws it any more");
    else if (const std::string what = Difference(committed / name, drawn / name); !what.empty())
      report(name, what);
  }
  for (const std::string& name : new_ones)
    if (!old_ones.count(name)) report(name, "drawn but not committed");
  std::printf("%zu pictures compared, %d stale\n", old_ones.size(), stale);
  return stale == 0 ? 0 : 1;
}
