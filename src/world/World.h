// One run of play: the player, the current map and 100 slots of enemies,
// enemy projectiles and the boss, advanced by exactly one frame per call of
// FrameUpdate. One call updates every actor, resolves terrain collision and
// combat, moves the camera, draws the scene, runs the event logic, draws the
// heads-up display, and says which scene the shell shows next.
//
// The shell owns the World and replaces it whenever a run is abandoned,
// continued or finished. A World never ends by itself.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "actors/player/Ninja.h"
#include "actors/Object.h"
#include "play/FrameInput.h"
#include "play/Scenes.h"
#include "stage/MapsAhead.h"
#include "stage/StageMap.h"

class World {
public:
    static constexpr int SlotCount = 100;
    // Results of FrameUpdate: the scene the shell shows next.
    static constexpr int ResultPlay = scenes::Play;
    static constexpr int ResultGameOver = scenes::GameOver;
    static constexpr int ResultGameClear = scenes::GameClear;

    // Builds the player, loads map 0 of stage 0 from the kit's content root
    // and places the player on its start cell, loads that map's background and
    // chooses the stage music. A map that cannot be read sets LoadFailed (and
    // LoadFailure says why); construction still completes.
    World();
    // Stops CurrentMusic and releases the player, the map and every slot actor.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One frame of play on this frame's input, drawn into the back buffer.
    // Returns ResultPlay, ResultGameOver (DeathCount has then been raised) or
    // ResultGameClear. Called by the play scene once per unpaused frame. The
    // input is the only thing from outside the game a frame reads, so the
    // same inputs from the same start give the same frames.
    int FrameUpdate(const play::FrameInput& input);

    // Enemies, enemy projectiles and the boss (slot 0); null = free. Slot
    // order is update, combat and draw order.
    std::array<std::unique_ptr<Object>, SlotCount> Slots;
    std::unique_ptr<Ninja> Player;
    std::unique_ptr<StageMap> Map;
    int LastMapIndex = 0;     // map index at the end of the previous event step
    int DeathCount = 0;       // deaths in the current run; the shell shows and resets it
    int PlayingMusic = -1;    // the music handle last seen playing
    bool LoadFailed = false;  // a map failed to load; the shell ends the program
    std::string LoadFailure;  // which map file failed and why, when LoadFailed
    int FramesRun = 0;        // calls of FrameUpdate so far
    // Slot actors the player's stars and sword brought to 0 hit points, by
    // kind (ActorKind), since this World was built. Projectiles that run out
    // by themselves are not counted.
    std::map<std::string, int> Kills;

    // The maps this run may enter next, read ahead.
    MapsAhead NextMaps;

    // Lowest free slot, or -1 when all are taken. For the spawner and the
    // event step, which create actors there.
    int FreeSlot() const;

    // Loads the map Map->MapIndex names (from the copy read ahead when there
    // is one) and places the player on its start cell; sets LoadFailed and
    // LoadFailure when it cannot be read. Then starts reading the maps its
    // exits lead to, whose first views are written ahead once this map is
    // on screen. For the event step's map change.
    void EnterReadMap();
    // A continue: the first event step goes to this map (LastMapIndex). It
    // is read now and its first view written ahead, with map 0's, so neither
    // of the run's first two frames writes a background of its own.
    void ContinueOn(int mapIndex);

private:
    // Asks the kit to write ahead the first view of map `mapIndex` with the
    // player at `start`, as DrawBackground will draw it.
    void PrepareView(int mapIndex, const MapsAhead::Start& start) const;
    // Once the map in play has been drawn and its exits' maps are read: asks
    // for their first views, once a map entry.
    void PrepareExitViews();
    int MapEnteredAt = 0;         // FramesRun when the map in play was entered
    bool ExitViewsAsked = false;  // PrepareExitViews has asked, for this entry

    void UpdateSlotActors();
    void DrawBackground() const;
    void DrawActors();
    void DrawHud(const play::FrameInput& input) const;
};
