// Where the teaching signs stand on each map, as the novice reads them off
// the painting: the gesture each shows and the middle of its board in world
// pixels. The built maps do not keep the signs (they are only painted), so
// they come from the map source texts.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pilot {

enum class Lesson { Drag, Jump, Crawl, Throw, Swing };
constexpr int LessonCount = 5;

struct Signboard {
    Lesson Shows = Lesson::Drag;
    float X = 0.0F;
    float Y = 0.0F;
};

class Signboards {
public:
    Signboards() = default;
    // Reads every source of the directory; a sign of an unknown gesture is
    // left out.
    explicit Signboards(const std::string& sources);

    // The signs of map index (0 to 6), left to right.
    const std::vector<Signboard>& On(int map) const;
    void Put(int map, const Signboard& sign);

private:
    std::map<int, std::vector<Signboard>> Boards;
};

}  // namespace pilot
