#include "Coroner.h"

#include "Bodies.h"
#include "MapSources.h"
#include "play/PlayGlobals.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "world/CapsuleTests.h"
#include "world/World.h"

namespace pilot {

namespace {

// A hit this recent put the ninja where he fell: the throw back lasts about
// this long before the hand has him again.
constexpr int ThrowBackFrames = 90;

}  // namespace

Coroner::Coroner(const std::string& sources) {
    for (const maps::MapSource& source : ReadMapSources(sources)) {
        for (const int number : source.Maps) {
            Sources[number - 1] = source.Rows;
        }
    }
}

void Coroner::Forget() {
    LastHp = -1;
    Dead = false;
    LastBlow.clear();
    SinceBlow = 0;
}

std::string Coroner::HazardAt(int map, int c, int r) const {
    const auto found = Sources.find(map);
    if (found != Sources.end() && r >= 0 && r < static_cast<int>(found->second.size()) && c >= 0 &&
        c < static_cast<int>(found->second[static_cast<size_t>(r)].size())) {
        switch (found->second[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
        case '^':
            return "spikes";
        case '~':
            return "water";
        case '*':
            return "fire";
        default:
            break;
        }
    }
    return "hazard";
}

bool Coroner::Watch(const World& world, Death& death) {
    const Ninja& n = *world.Player;
    ++SinceBlow;
    if (LastHp >= 0 && n.Hp < LastHp) {
        // A deadly cell takes every hit point at once and touches no one:
        // only a hit from a body that touches the ninja is a blow.
        for (const auto& slot : world.Slots) {
            if (slot && CapsulesOverlap(n.Hit, slot->Hit)) {
                LastBlow = KindName(*slot);
                SinceBlow = 0;
                break;
            }
        }
    }
    LastHp = n.Hp;
    if (Dead || PlayGlobals.PlayerDead == 0) {
        return false;
    }
    Dead = true;
    death.X = n.X;
    death.Y = n.Y;
    const StageMap& map = *world.Map;
    const int c = TileIndex(n.X);
    const int r = TileIndex(n.Y);
    death.ThrownBy.clear();
    if (n.Y > static_cast<float>(map.Height) * 96.0F) {
        death.Cause = "pit";
        death.Y = static_cast<float>(map.Height) * 96.0F - 48.0F;
    } else if (GridValue(map, map.EventGrid, c, r) == cells::Deadly) {
        death.Cause = HazardAt(map.MapIndex, c, r);
    } else {
        death.Cause = LastBlow.empty() ? "enemy" : LastBlow;
        return true;
    }
    if (!LastBlow.empty() && SinceBlow <= ThrowBackFrames) {
        death.ThrownBy = LastBlow;
    }
    return true;
}

}  // namespace pilot
