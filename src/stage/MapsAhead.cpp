/*
 * Reads the maps behind the current map's exits on other threads, so that entering one need not
 * wait for its files. ReadExits picks the targets and starts a task for each; Load, StartOf and
 * Ready then look an entry up by stage and map index and collect its result through Get. A map
 * that is not held is read by Load on the spot. The tasks touch only their own Result, while the
 * two counters are shared by all instances.
 */
#include "stage/MapsAhead.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>

#include "stage/CellCodes.h"

namespace {

std::atomic<int> readInPlace{0};
std::atomic<int> waited{0};

}  // namespace

int MapsAhead::ReadInPlace() { return readInPlace.load(); }
int MapsAhead::Waited() { return waited.load(); }

MapsAhead::Entry* MapsAhead::Find(int stageIndex, int mapIndex) {
    for (Entry& entry : held_) {
        if (entry.Stage == stageIndex && entry.Map == mapIndex) return &entry;
    }
    return nullptr;
}

// Does nothing for a map already held or once MostHeld entries exist, so a repeated call never
// starts a second read.
void MapsAhead::Read(int stageIndex, int mapIndex, const std::string& contentRoot) {
    if (Find(stageIndex, mapIndex) != nullptr || static_cast<int>(held_.size()) >= MostHeld) return;
    Entry entry;
    entry.Stage = stageIndex;
    entry.Map = mapIndex;
    try {
        // The captures are copies, since the task may outlive the caller's arguments.
        entry.Reading = std::async(std::launch::async, [stageIndex, mapIndex, contentRoot] {
            auto result = std::make_shared<Result>();
            result->Map.StageIndex = stageIndex;
            result->Map.MapIndex = mapIndex;
            // The loader moves the player only when the map has a start cell.
            float x = std::numeric_limits<float>::quiet_NaN();
            float y = x;
            result->Loaded = LoadStageMapQuietly(x, y, result->Map, contentRoot, &result->Failure, result->Notes);
            result->HasStart = !std::isnan(x);
            result->X = x;
            result->Y = y;
            return std::shared_ptr<const Result>(std::move(result));
        });
    } catch (const std::system_error&) {
        return;  // no thread to be had: the map is read when entered
    }
    held_.push_back(std::move(entry));
}

void MapsAhead::ReadExits(const StageMap& map, const std::string& contentRoot) {
    std::vector<int> targets;
    for (int row = 0; row < map.Height; ++row) {
        for (int column = 0; column < map.Width; ++column) {
            const int code = GridValue(map, map.EventGrid, column, row);
            if (!cells::IsExit(code)) continue;
            const int target = cells::ExitTarget(code);
            if (std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
        }
    }
    // Targets stand in the order the grid scan met them, row by row, so the ones beyond MostHeld
    // are those found last.
    if (static_cast<int>(targets.size()) > MostHeld) targets.resize(MostHeld);
    // Dropped before the new reads to make room under MostHeld. An entry still being read holds
    // this call up, because the future of a std::async task waits for it when destroyed.
    std::erase_if(held_, [&](const Entry& entry) {
        return entry.Stage != map.StageIndex || std::find(targets.begin(), targets.end(), entry.Map) == targets.end();
    });
    for (int target : targets) Read(map.StageIndex, target, contentRoot);
}

// A future gives its result only once, so the first successful call moves it into Done and later
// calls answer from there. Null is returned only when wait is false and the read is still running.
const MapsAhead::Result* MapsAhead::Get(Entry& entry, bool wait) {
    if (!entry.Done) {
        if (!wait && entry.Reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
        entry.Done = entry.Reading.get();
    }
    return entry.Done.get();
}

bool MapsAhead::Load(float& playerX, float& playerY, StageMap& map, const std::string& contentRoot,
                     std::string* failure) {
    Entry* entry = Find(map.StageIndex, map.MapIndex);
    if (entry == nullptr) {
        ++readInPlace;
        return LoadStageMap(playerX, playerY, map, contentRoot, failure);
    }
    // Counts the loads that came before their read was finished; Done is tested first because a
    // future already collected may not be waited on.
    if (!entry->Done && entry->Reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) ++waited;
    const Result& read = *Get(*entry, true);
    // Copied, not moved: the entry stays held and can serve the same map again.
    map = read.Map;
    if (read.HasStart) {
        playerX = read.X;
        playerY = read.Y;
    }
    if (!read.Loaded && failure != nullptr) *failure = read.Failure;
    // The background read only collected its notes; they are said here, when the map is really
    // entered.
    SayMapNotes(read.Notes);
    return read.Loaded;
}

bool MapsAhead::StartOf(int stageIndex, int mapIndex, bool wait, Start& start) {
    Entry* entry = Find(stageIndex, mapIndex);
    if (entry == nullptr) return false;
    const Result* read = Get(*entry, wait);
    if (read == nullptr || !read->Loaded || !read->HasStart) return false;
    start = {read->X, read->Y, read->Map.Width, read->Map.Height};
    return true;
}

bool MapsAhead::Ready(int stageIndex, int mapIndex) {
    Entry* entry = Find(stageIndex, mapIndex);
    // A map not held counts as ready, as there is no read to wait for.
    return entry == nullptr || Get(*entry, false) != nullptr;
}

std::vector<int> MapsAhead::MapIndices() const {
    std::vector<int> indices;
    for (const Entry& entry : held_) indices.push_back(entry.Map);
    return indices;
}
