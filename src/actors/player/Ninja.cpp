#include "actors/player/Ninja.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actors/ScreenPosition.h"
#include "actors/StateDigest.h"
#include "kit/Kit.h"
#include "kit/Sound.h"
#include "play/Assets.h"
#include "play/PlayGlobals.h"

namespace {

constexpr int StartHp = 10;
constexpr float StartX = 816.0F;
constexpr float StartY = 2064.0F;
constexpr int BodyRadius = 46;
constexpr int StarRadius = 40;
constexpr float StarSpeed = 30.0F;
constexpr int BladeRadius = 80;
constexpr int BladeDuration = 15;
constexpr int BladeReach = 80;

constexpr float DragCap = 47.0F;        // pixels per frame, standing
constexpr float ProneDragCap = 11.75F;  // a quarter of that while crawling
constexpr int ProneStroke = -40;        // an upward stroke beyond this lies down
constexpr int StandStroke = 30;         // a downward stroke beyond this stands up
constexpr int AimPose = 101;            // held every frame of an aim
constexpr int ThrowPose = 10;
constexpr int StandingThrowOffset = 23;  // pixels from the centre a star starts
// Lying down, the standing body is laid flat: its ends sit this far either
// side of the centre, and a star thrown prone starts from the head end.
constexpr int ProneHalfLength = Ninja::StandingHeight / 2;
constexpr int ProneThrowOffset = ProneHalfLength;
constexpr uint32_t TapMilliseconds = 300;
constexpr int BodyHeightStep = 5;  // per frame while lying down or getting up
constexpr int ProneHeight = -1;    // 94 - 19 * 5

// The jump a downward drag stroke gives, by the stroke's length in pixels.
constexpr int LeastStroke = 5;     // up to this a stroke does nothing
constexpr int ShortStroke = 10;    // up to this the weak jump
constexpr int LongStroke = 20;     // from this on the strong jump; between, twice the stroke
constexpr float WeakJump = 20.0F;  // pixels per frame upward
constexpr float StrongJump = 40.0F;
constexpr float WeakJumpHeight = 192.0F;  // above the last ground, only the weak jump
constexpr float BoostHeight = 384.0F;     // above the last ground, no jump at all

// The pose images of the sheet and when they show.
constexpr int StandImage = 0;
constexpr int FirstRunImage = 1;  // six running images
constexpr int RunImages = 6;
constexpr int AimImage = 7;
constexpr int ThrowImage = 8;
constexpr int SwingImage = 11;
constexpr int SwingEndImage = 12;    // the last SwingEndFrames of the sword pose
constexpr int FirstCrawlImage = 13;  // four crawling images
constexpr int CrawlImages = 4;
constexpr int AirImage = 17;
constexpr int HurtImage = 18;
constexpr int HurtPoseAbove = 30;  // invincibility frames: the first 30 of a hit's 60
constexpr int SwingEndFrames = 10;
constexpr int AimHeld = AimPose - 1;  // the aim pose, counted down once before drawing
constexpr int ProneDrop = -47;        // pixels: the prone body lies lower in its frame
constexpr float RunningSpeed = 0.1F;  // above this sideways the ninja runs
constexpr float WalkCycle = 60.0F;    // walk units: both cycles repeat within it
constexpr int UnitsPerImage = 5;
constexpr float PixelsPerUnit = 15.0F;

// Squared distance of a screen point from the centre, in integers wide enough
// for any cursor position.
int64_t CentreDistanceSquared(int x, int y) {
    const int64_t dx = static_cast<int64_t>(x) - Ninja::CentreX;
    const int64_t dy = static_cast<int64_t>(y) - Ninja::CentreY;
    return dx * dx + dy * dy;
}

constexpr int64_t ControlRadiusSquared = static_cast<int64_t>(Ninja::ControlRadius) * Ninja::ControlRadius;

}  // namespace

Ninja::Ninja() : Object(StartHp, BodyRadius, assets::NinjaFrames, false) {
    X = StartX;
    Y = StartY;
    for (Shuriken& star : Stars) {
        star.Speed = StarSpeed;
        star.Hit.Radius = StarRadius;
        star.Image = assets::ShurikenImage;
    }
    Blade.Hit.Radius = BladeRadius;
    Blade.Image = assets::SwordImage;
    Blade.Duration = BladeDuration;
    Blade.Reach = BladeReach;
    UpdateHitbox();
}

void Ninja::UpdateHitbox() {
    // Standing the axis is vertical; lying down it tips over, the head (end B)
    // ahead of the centre in the facing direction.
    const float d = static_cast<float>(ProneHalfLength - BodyHeight / 2);
    const float s = Facing == 1 ? 1.0F : -1.0F;
    const float half = static_cast<float>(BodyHeight) * 0.5F;
    Hit.AX = X + s * d;
    Hit.AY = Y + half;
    Hit.BX = X - s * d;
    Hit.BY = Y - half;
}

void Ninja::Update() {
    PrevButtons = Buttons;
    Buttons = Input.Buttons;
    PrevMouseX = MouseX;
    PrevMouseY = MouseY;
    MouseX = Input.MouseX;
    MouseY = Input.MouseY;

    if (InputEnabled) {
        ReadGesture();
    }

    if (std::fabs(Vx) > 0.5F) {
        Vx = Vx * 0.95F;
    } else {
        Vx = 0.0F;
    }

    if (Airborne) {
        FallUnderGravity();
    } else {
        GroundY = Y;
    }

    // While aiming or throwing the ninja keeps facing the way it looks; the
    // dead band keeps a slow drift from flipping it.
    if (ThrowPoseTimer <= 0) {
        if (Vx > 1.0F) {
            Facing = 0;
        } else if (Vx < -1.0F) {
            Facing = 1;
        }
    }

    // The body tips over or rises before the capsule is rebuilt from it.
    if (AltForm && BodyHeight > 0) {
        BodyHeight -= BodyHeightStep;
    } else if (!AltForm && BodyHeight < StandingHeight) {
        BodyHeight += BodyHeightStep;
    }

    FinishMotion();
    actors::CountDown(ThrowPoseTimer);
    actors::CountDown(SwordPoseTimer);

    PlayGlobals.PlayerX = X;
    PlayGlobals.PlayerY = Y;
}

void Ninja::ReadGesture() {
    const bool leftDown = (Buttons & kit::MouseLeft) != 0;
    if (!leftDown) {
        if ((PrevButtons & kit::MouseLeft) != 0) {
            // A quick tap swings the sword, unless lying down or the press
            // already threw a star. The difference is taken unsigned so a
            // wrapping millisecond count cannot overflow it.
            const uint32_t held = static_cast<uint32_t>(Input.Clock) - static_cast<uint32_t>(PressTime);
            if (held < TapMilliseconds && !AltForm && DragMode != 0) {
                kit::PlaySoundMem(assets::ThrowSound, kit::PlayBack);
                Blade.Facing = Facing;
                Blade.Timer = Blade.Duration;
                Blade.Live = 1;
                SwordPoseTimer = BladeDuration;
            }
        }
        return;
    }

    if (PrevButtons == 0) {
        PressX = MouseX;
        PressY = MouseY;
        PressTime = Input.Clock;
        const bool starIdle =
            std::any_of(std::begin(Stars), std::end(Stars), [](const Shuriken& s) { return s.Live == 0; });
        DragMode = CentreDistanceSquared(PressX, PressY) < ControlRadiusSquared && starIdle ? 2 : 1;
    }

    if (DragMode == 1) {
        // The scenery follows the cursor: the ninja moves against its motion.
        const float dx = static_cast<float>(static_cast<int64_t>(MouseX) - PrevMouseX);
        const float cap = AltForm ? ProneDragCap : DragCap;
        Vx = std::clamp(-dx, -cap, cap);
        const int64_t dy = static_cast<int64_t>(MouseY) - PrevMouseY;
        if (!Airborne && dy < ProneStroke) {
            AltForm = true;
        }
        TryJump(static_cast<int>(std::clamp<int64_t>(dy, INT32_MIN, INT32_MAX)));
    } else if (DragMode == 2) {
        ThrowPoseTimer = AimPose;
        if (CentreDistanceSquared(MouseX, MouseY) >= ControlRadiusSquared) {
            Throw();
        }
    }
}

void Ninja::Throw() {
    Shuriken* star = nullptr;
    for (Shuriken& s : Stars) {
        if (s.Live == 0) {
            star = &s;
            break;
        }
    }
    if (star == nullptr) {
        return;
    }
    kit::PlaySoundMem(assets::ThrowSound, kit::PlayBack);
    const int64_t dx = static_cast<int64_t>(MouseX) - PrevMouseX;
    const int64_t dy = static_cast<int64_t>(MouseY) - PrevMouseY;
    float dirX = static_cast<float>(dx);
    const float dirY = static_cast<float>(dy);
    if (dx == 0 && dy == 0) {
        // The cursor left the circle while input was off and did not move in
        // this frame: the flick has no direction, so the star goes straight
        // ahead and the ninja keeps its facing.
        dirX = Facing == 1 ? -1.0F : 1.0F;
    } else {
        Facing = dx <= 0 ? 1 : 0;
    }
    const float offset = static_cast<float>(AltForm ? ProneThrowOffset : StandingThrowOffset);
    const float startX = Facing == 1 ? X - offset : X + offset;
    star->Launch(startX, Y, dirX, dirY);
    DragMode = 0;
    ThrowPoseTimer = ThrowPose;
}

void Ninja::TryJump(int dy) {
    if (Vy > 0.0F) {
        return;  // falling
    }
    if (Y <= GroundY - BoostHeight) {
        return;
    }
    if (dy <= LeastStroke) {
        return;
    }
    if (AltForm) {
        if (dy > StandStroke && HeadRoom) {
            AltForm = false;
        }
        return;  // a prone ninja never jumps
    }
    if (dy <= ShortStroke || Y <= GroundY - WeakJumpHeight) {
        Vy = -WeakJump;
    } else if (dy >= LongStroke) {
        Vy = -StrongJump;
    } else {
        Vy = static_cast<float>(-2 * dy);
    }
}

void Ninja::Draw() {
    if (!Hidden()) {
        // The walk cycles repeat within WalkCycle units (6 and 4 images of
        // 5 units), so reducing first keeps the conversion in range.
        const float walk = std::isfinite(WalkDistance) ? std::fmod(WalkDistance, WalkCycle) : 0.0F;
        const int w = static_cast<int>(walk);
        int image = StandImage;
        int yOffset = 0;
        bool mirror = Facing == 1;
        if (InvincibleTimer > HurtPoseAbove || Hp == 0) {
            image = HurtImage;  // thrown back by a hit: drawn facing its own way
            mirror = Facing != 1;
        } else if (AltForm) {
            image = FirstCrawlImage + (w / UnitsPerImage) % CrawlImages;
            yOffset = ProneDrop;
        } else if (SwordPoseTimer > SwingEndFrames) {
            image = SwingImage;
        } else if (SwordPoseTimer >= 1) {
            image = SwingEndImage;
        } else if (ThrowPoseTimer == AimHeld) {
            image = AimImage;
        } else if (ThrowPoseTimer >= 1 && ThrowPoseTimer <= ThrowPose) {
            image = ThrowImage;
        } else if (Airborne) {
            image = AirImage;
        } else if (std::fabs(Vx) > RunningSpeed) {
            image = FirstRunImage + (w / UnitsPerImage) % RunImages;
        }
        DrawAt(Frame(image), 0, yOffset, mirror);
    }
    WalkDistance += std::fabs(Vx) / PixelsPerUnit;
}

void Ninja::AddState(StateDigest& digest) const {
    Object::AddState(digest);
    digest.Fields(ThrowPoseTimer, SwordPoseTimer, GroundY, BodyHeight, HeadRoom, WalkDistance);
    for (const Shuriken& star : Stars) star.AddState(digest);
    Blade.AddState(digest);
    digest.Fields(MouseX, MouseY, PrevMouseX, PrevMouseY, Buttons, PrevButtons, PressX, PressY, DragMode, PressTime,
                  InputEnabled, Input.MouseX, Input.MouseY, Input.Buttons, Input.Escape, Input.Clock);
    // Close is left out: it is learnt only after the frame is shown, so a live
    // run hands the ninja false where its replay hands in the recorded record.
}
