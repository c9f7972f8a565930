// uikit: packs the rasterised UI kit into atlas pages and writes their index.
//
//   uikit KIT_JSON PNG_DIR OUT_DIR
//
// Every PNG_DIR/NAME.png (the kit's SVGs drawn by librsvg) goes into OUT_DIR/kitN.png; OUT_DIR/kit.json
// maps each name to its page, pixel rectangle (top row first) and nine-slice border. Names are packed in
// sorted order and the PNG writer is deterministic, so the same sources give the same bytes.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPageSize = 2048;
constexpr int kPad = 2;  // each picture's edge pixels are repeated into its padding, so filtering never bleeds

struct Picture {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  int page = -1, x = 0, y = 0;
};

std::vector<Picture> ReadPictures(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<Picture> out;
  for (const auto& f : files) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(f.string().c_str(), &w, &h, &n, 4);
    if (!data) throw std::runtime_error("cannot read " + f.string());
    Picture p{f.stem().string(), w, h, std::vector<std::uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(data);
    if (w + 2 * kPad > kPageSize || h + 2 * kPad > kPageSize) throw std::runtime_error(f.string() + " is larger than a page");
    out.push_back(std::move(p));
  }
  return out;
}

// Packs what is left onto new pages until everything has a place; returns the page count.
int Pack(std::vector<Picture>& pictures) {
  int pages = 0;
  for (;;) {
    std::vector<stbrp_rect> rects;
    for (size_t i = 0; i < pictures.size(); ++i)
      if (pictures[i].page < 0)
        rects.push_back({static_cast<int>(i), pictures[i].width + 2 * kPad, pictures[i].height + 2 * kPad, 0, 0, 0});
    if (rects.empty()) return pages;
    std::vector<stbrp_node> nodes(kPageSize);
    stbrp_context ctx;
    stbrp_init_target(&ctx, kPageSize, kPageSize, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
    for (const auto& r : rects)
      if (r.was_packed) {
        Picture& p = pictures[static_cast<size_t>(r.id)];
        p.page = pages;
        p.x = r.x + kPad;
        p.y = r.y + kPad;
      }
    ++pages;
  }
}

void Blit(std::vector<std::uint8_t>& page, const Picture& p) {
  for (int y = -kPad; y < p.height + kPad; ++y)
    for (int x = -kPad; x < p.width + kPad; ++x) {
      const int sx = std::clamp(x, 0, p.width - 1), sy = std::clamp(y, 0, p.height - 1);
      const size_t from = (static_cast<size_t>(sy) * p.width + sx) * 4;
      const size_t to = (static_cast<size_t>(p.y + y) * kPageSize + (p.x + x)) * 4;
      std::copy_n(&p.rgba[from], 4, &page[to]);
    }
}

// The page's used height, so sparse last pages stay small.
int UsedHeight(const std::vector<Picture>& pictures, int page) {
  int h = 1;
  for (const auto& p : pictures)
    if (p.page == page) h = std::max(h, p.y + p.height + kPad);
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: uikit KIT_JSON PNG_DIR OUT_DIR\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    const nlohmann::json kit = nlohmann::json::parse(in);
    const float scale = kit.at("scale").get<float>();
    const auto& borders = kit.value("borders", nlohmann::json::object());
    auto pictures = ReadPictures(argv[2]);
    const int pages = Pack(pictures);
    const fs::path out = argv[3];
    fs::create_directories(out);
    nlohmann::json index = {{"scale", scale}, {"pages", nlohmann::json::array()}, {"sprites", nlohmann::json::object()}};
    for (int page = 0; page < pages; ++page) {
      const int height = UsedHeight(pictures, page);
      std::vector<std::uint8_t> pixels(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
      for (const auto& p : pictures)
        if (p.page == page) Blit(pixels, p);
      const std::string file = "kit" + std::to_string(page) + ".png";
      if (!stbi_write_png((out / file).string().c_str(), kPageSize, height, 4, pixels.data(), kPageSize * 4))
        throw std::runtime_error("cannot write " + (out / file).string());
      index["pages"].push_back({{"file", file}, {"width", kPageSize}, {"height", height}});
    }
    for (const auto& p : pictures) {
      nlohmann::json border = borders.contains(p.name) ? borders[p.name] : nlohmann::json::array({0, 0, 0, 0});
      for (auto& b : border) b = b.get<float>() * scale;
      index["sprites"][p.name] = {{"page", p.page}, {"rect", {p.x, p.y, p.width, p.height}}, {"border", border}};
    }
    for (const auto& [name, b] : borders.items())
      if (!index["sprites"].contains(name)) throw std::runtime_error("kit.json gives a border to \"" + name + "\", which has no SVG");
    std::ofstream(out / "kit.json") << index.dump(1) << '\n';
  } catch (const std::exception& e) {
    std::cerr << "uikit: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
