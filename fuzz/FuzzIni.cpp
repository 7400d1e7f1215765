// Fuzzes the INI header reader: any bytes, a few section and key names.
#include "FuzzFile.h"

#include "stage/IniHeader.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file;
    const std::string& path = file.Write(data, size);
    static const char* const names[][2] = {
        {"header", "width"}, {"header", "height"}, {"HEADER", "Width"}, {"", ""}, {" header ", " height"}};
    for (const auto& name : names) {
        // With two different fallbacks a reader either finds the key (same
        // value both times) or gives back each fallback.
        const int low = ReadIniInt(path, name[0], name[1], INT_MIN);
        const int high = ReadIniInt(path, name[0], name[1], INT_MAX);
        if (low != high && !(low == INT_MIN && high == INT_MAX)) {
            std::fprintf(stderr, "INI reader is inconsistent: %d / %d\n", low, high);
            std::abort();
        }
    }
    return 0;
}
