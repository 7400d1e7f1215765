// Hands fuzz input to code that reads files: an in-memory file (memfd) whose
// /proc/self/fd path opens like any other, so no run touches the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

class FuzzFile {
public:
    FuzzFile() {
        Fd = memfd_create("vaskorel-fuzz", 0);
        if (Fd < 0) std::abort();
        Path = "/proc/self/fd/" + std::to_string(Fd);
    }
    // Replaces the file's content.
    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(Fd, 0) != 0 || pwrite(Fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
        return Path;
    }

private:
    int Fd = -1;
    std::string Path;
};
