/*
 * Ties a directory's life to an object: the constructor creates it, the file helpers resolve names
 * against its root, and the destructor deletes it.
 */
#include "TempTree.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

TempTree::TempTree(const std::string& purpose) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("vaskorel-" + purpose + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so the pattern holds the real name only after this
    // call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory: " + pattern);
    root = pattern;
}

TempTree::~TempTree() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(root, ignored);
}

std::string TempTree::Path(const std::string& relative) const {
    // Joining an empty name would leave a trailing separator.
    return relative.empty() ? root.string() : (root / relative).string();
}

std::string TempTree::Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings buffered write errors to light; the stream's destructor would swallow
    // them.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string TempTree::Read(const std::string& relative) const {
    std::ifstream in(root / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
