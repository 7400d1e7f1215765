// The maps a run may enter next, read ahead on workers: the targets of the
// exits of the map in play, and the map a continue goes back to. Entering
// one then copies grids already read instead of reading three files in the
// frame of the change. The map, the player's start, the failure and the
// lines said about out-of-format cells are exactly what reading the files at
// that moment gives, and they reach the game at that moment.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "stage/StageMap.h"

class MapsAhead {
public:
    // The most maps held or being read at once: a map's exits beyond these
    // are read when entered, as before. Bounds the memory damaged content
    // with many huge maps could take.
    static constexpr int MostHeld = 3;

    // Where a map read ahead puts the player, and its size in tiles.
    struct Start {
        float X = 0;
        float Y = 0;
        int Width = 0;
        int Height = 0;
    };

    MapsAhead() = default;
    // Waits for any reading still under way.
    ~MapsAhead() = default;
    MapsAhead(const MapsAhead&) = delete;
    MapsAhead& operator=(const MapsAhead&) = delete;

    // Starts reading the map unless it is held or being read (or MostHeld
    // are).
    void Read(int stageIndex, int mapIndex, const std::string& contentRoot);
    // Keeps only the maps the exits of `map` lead to, in the order the event
    // grid first names them, and starts reading those not held.
    void ReadExits(const StageMap& map, const std::string& contentRoot);
    // Loads map.MapIndex of map.StageIndex into `map` exactly as LoadStageMap
    // would: from the copy read ahead (waiting for its worker if it is not
    // done), else from the files now. The copy is kept, so entering the map
    // again starts it afresh from the same grids.
    bool Load(float& playerX, float& playerY, StageMap& map, const std::string& contentRoot, std::string* failure);
    // A held map that loaded and has a start cell: its start, when its
    // reading is done (or, with `wait`, once it is). False otherwise.
    bool StartOf(int stageIndex, int mapIndex, bool wait, Start& start);
    // False while the map is being read; true once done or when not held.
    bool Ready(int stageIndex, int mapIndex);
    // The maps now held or being read, in the order asked for.
    std::vector<int> MapIndices() const;

    // Loads since the program began that found no copy read ahead and read
    // the files in place, and those that waited for a worker.
    static int ReadInPlace();
    static int Waited();

private:
    struct Result {
        StageMap Map;
        bool Loaded = false;
        bool HasStart = false;
        float X = 0, Y = 0;
        std::string Failure;
        std::vector<MapNote> Notes;
    };
    struct Entry {
        int Stage = 0;
        int Map = 0;
        std::future<std::shared_ptr<const Result>> Reading;
        std::shared_ptr<const Result> Done;
    };
    Entry* Find(int stageIndex, int mapIndex);
    // The entry's result, waiting for it when `wait`; null while not done.
    const Result* Get(Entry& entry, bool wait);

    std::vector<Entry> held_;
};
