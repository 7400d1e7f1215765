// A fresh directory under the system's temporary directory for one test,
// removed with everything in it when the object goes. Its name is made
// unique by mkdtemp, so tests running side by side (ctest -j, or two builds
// at once) never share or remove each other's files.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class TempTree {
public:
    // `purpose` goes into the directory's name, to tell leftovers apart.
    explicit TempTree(const std::string& purpose = "test");
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::filesystem::path& Root() const { return root; }
    // The path of a file or directory inside the tree, as text; the root itself without an argument.
    std::string Path(const std::string& relative = "") const;
    // Writes a file, making its directories, and returns its path.
    std::string Write(const std::string& relative, const std::string& bytes) const;
    // The bytes of a file in the tree; empty when it cannot be read.
    std::string Read(const std::string& relative) const;

private:
    std::filesystem::path root;
};

}  // namespace testsupport
