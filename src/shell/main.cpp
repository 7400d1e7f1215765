// Vaskorel: start the kit on the real display, run the game, shut down.
#include "kit/Kit.h"
#include "shell/Shell.h"

int main() {
    // The kit has already said on stderr why it could not start.
    if (kit::Init(kit::Backend::Sdl) != 0) return 1;
    const int status = shell::RunGame();
    kit::End();
    return status;
}
