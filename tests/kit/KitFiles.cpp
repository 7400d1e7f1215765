#include "KitFiles.h"

#include "kit/Kit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace kittest {
namespace {

std::filesystem::path PathOf(const std::filesystem::path& root, std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return root / name;
}

}  // namespace

Picture Filled(int w, int h, uint32_t rgb) {
    Picture picture;
    picture.Width = w;
    picture.Height = h;
    picture.Pixels.assign(static_cast<size_t>(w) * h, rgb);
    return picture;
}

ContentTree::ContentTree() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("vaskorel-kit-" + std::to_string(seed()));
    std::filesystem::create_directories(root_);
    kit::SetContentRoot(root_.string());
}

ContentTree::~ContentTree() {
    kit::SetContentRoot("");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void ContentTree::WriteImage(const std::string& catalogueName, const Picture& picture) const {
    const std::filesystem::path path = PathOf(root_, catalogueName);
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.Width, picture.Height, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) throw std::runtime_error("surface");
    for (int y = 0; y < picture.Height; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < picture.Width; ++x) {
            const uint32_t rgb = picture.Pixels[static_cast<size_t>(y) * picture.Width + x];
            row[x * 3 + 0] = static_cast<uint8_t>(rgb >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(rgb >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(rgb);
        }
    }
    const bool png = path.extension() == ".png";
    const int result = png ? IMG_SavePNG(surface, path.c_str()) : SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + path.string());
}

void ContentTree::WriteBytes(const std::string& catalogueName, const std::string& bytes) const {
    const std::filesystem::path path = PathOf(root_, catalogueName);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ContentTree::ReadBytes(const std::string& catalogueName) const {
    std::ifstream file(PathOf(root_, catalogueName), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace kittest
