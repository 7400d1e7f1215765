// Where the novices died on one map, as a heat map over the map's review
// picture (the same drawing as `vaskorel-stage render` over its painting):
// the hotter and redder, the more deaths there.
#pragma once

#include <string>
#include <vector>

#include "Coroner.h"

namespace pilot {

class DeathMap {
public:
    // mapDirectory: the map's files (content/stage/01/map/NN); background:
    // its painting. Writes the picture to out; false with *reason when the
    // map or the painting cannot be read or the picture not written.
    static bool Write(const std::string& mapDirectory, const std::string& background, const std::vector<Death>& deaths,
                      const std::string& out, std::string* reason);
};

}  // namespace pilot
