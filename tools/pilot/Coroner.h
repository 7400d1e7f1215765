// Says what killed the ninja and where: watches every frame for the hit that
// took a hit point and blames the enemy kind whose body touched him; a death
// with no such hit is a fall out of the map (a pit) or a deadly cell, named
// after its painting (spikes, water, fire) from the map's source text.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class World;

namespace pilot {

// Where a death happened and why.
struct Death {
    float X = 0.0F;
    float Y = 0.0F;
    std::string Cause;  // an enemy kind, "pit", "spikes", "water", "fire" or "hazard"
    // For a fall or a deadly cell: the enemy kind whose hit threw the ninja
    // there shortly before, or empty.
    std::string ThrownBy;
};

class Coroner {
public:
    // sources: the directory of the map source texts; without them a deadly
    // cell is blamed as "hazard".
    explicit Coroner(const std::string& sources);

    // Call after every frame. Returns true in the frame the ninja died, with
    // the death filled in.
    bool Watch(const World& world, Death& death);
    // A new World (a continue): its ninja starts unhurt.
    void Forget();

private:
    std::string HazardAt(int map, int c, int r) const;

    std::map<int, std::vector<std::string>> Sources;  // map index -> rows of its source grid
    int LastHp = -1;
    bool Dead = false;
    std::string LastBlow;
    int SinceBlow = 0;  // frames since LastBlow landed
};

}  // namespace pilot
