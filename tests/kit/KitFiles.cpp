/*
 * Writes and reads files in a temporary directory that serves as the kit's content root, so tests
 * can load pictures made on the spot. File names go through one path helper, and both writers
 * create missing parent directories first. Pictures are built as a 32-bit SDL surface, turned into
 * the wanted pixel layout and saved as PNG or BMP. Failures in SDL's surface or save calls are
 * thrown as std::runtime_error.
 */
#include "KitFiles.h"

#include "kit/Kit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kittest {
namespace {

// Turns a catalogue name into a path below root: "Graphics\\Sheet.bmp" becomes
// root/Graphics/Sheet.bmp. The name is taken by value because it is edited in place.
std::filesystem::path PathOf(const std::filesystem::path& root, std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return root / name;
}

}  // namespace

Picture Filled(int w, int h, uint32_t rgb) {
    Picture picture;
    picture.Width = w;
    picture.Height = h;
    // Widening w first keeps the product out of int arithmetic. Alpha stays empty, which
    // WriteImage takes as fully opaque.
    picture.Pixels.assign(static_cast<size_t>(w) * h, rgb);
    return picture;
}

// The member tree is built before this body runs, so the directory's path is ready to hand to the
// kit.
ContentTree::ContentTree() : tree("kit") { kit::SetContentRoot(tree.Path()); }

// The body runs before the member tree is destroyed, so the content root is changed ahead of the
// directory's removal.
ContentTree::~ContentTree() { kit::SetContentRoot(""); }

void ContentTree::WriteImage(const std::string& catalogueName, const Picture& picture, int layout) const {
    const std::filesystem::path path = PathOf(Root(), catalogueName);
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.Width, picture.Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) throw std::runtime_error("surface");
    for (int y = 0; y < picture.Height; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad a row beyond its pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < picture.Width; ++x) {
            const size_t at = static_cast<size_t>(y) * picture.Width + x;
            const uint32_t alpha = picture.Alpha.empty() ? 0xFFu : picture.Alpha[at];
            // Alpha fills the top byte: 0x80 with 0x112233 gives 0x80112233. Pixels must keep
            // their own top byte zero, or it would mix into the alpha.
            row[x] = alpha << 24 | picture.Pixels[at];
        }
    }
    const Uint32 format = layout == 32  ? SDL_PIXELFORMAT_RGBA32
                          : layout == 8 ? SDL_PIXELFORMAT_INDEX8
                                        : SDL_PIXELFORMAT_RGB24;
    SDL_Surface* written = nullptr;
    if (layout == 8) {
        // A palette of the picture's own colours (tests use only a few).
        written = SDL_CreateRGBSurfaceWithFormat(0, picture.Width, picture.Height, 8, format);
        // Colours are kept in order of first appearance, and a pixel's index is its colour's place
        // here: red, blue, red is stored as 0, 1, 0.
        std::vector<uint32_t> colours;
        for (const uint32_t rgb : picture.Pixels)
            if (std::find(colours.begin(), colours.end(), rgb) == colours.end() && colours.size() < 256)
                colours.push_back(rgb);
        std::vector<SDL_Color> palette;
        for (const uint32_t rgb : colours)
            palette.push_back(
                {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255});
        SDL_SetPaletteColors(written->format->palette, palette.data(), 0, static_cast<int>(palette.size()));
        for (int y = 0; y < picture.Height; ++y) {
            auto* row = static_cast<uint8_t*>(written->pixels) + static_cast<ptrdiff_t>(y) * written->pitch;
            for (int x = 0; x < picture.Width; ++x) {
                const uint32_t rgb = picture.Pixels[static_cast<size_t>(y) * picture.Width + x];
                row[x] = static_cast<uint8_t>(std::find(colours.begin(), colours.end(), rgb) - colours.begin());
            }
        }
    } else {
        written = SDL_ConvertSurfaceFormat(surface, format, 0);
    }
    // Freed before the check below, so a failed conversion does not leak the source surface.
    SDL_FreeSurface(surface);
    if (written == nullptr) throw std::runtime_error("surface");
    // The comparison is case-sensitive: a name ending in ".PNG" would be saved as BMP.
    const bool png = path.extension() == ".png";
    const int result = png ? IMG_SavePNG(written, path.c_str()) : SDL_SaveBMP(written, path.c_str());
    SDL_FreeSurface(written);
    if (result != 0) throw std::runtime_error("cannot write " + path.string());
}

void ContentTree::WriteBytes(const std::string& catalogueName, const std::string& bytes) const {
    const std::filesystem::path path = PathOf(Root(), catalogueName);
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, not an exception.
std::string ContentTree::ReadBytes(const std::string& catalogueName) const {
    std::ifstream file(PathOf(Root(), catalogueName), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace kittest
