// One line on stderr for every content file that cannot be loaded.
//
// A player with a damaged install has nothing else to go on, so each line
// names the file as the catalogue does (with '/') and says why, e.g.
// "vaskorel: Graphics/Ninja.bmp: not a BMP or PNG image; drawing nothing in
// its place". Kit-internal.
#pragma once

#include <string>

namespace kit::detail {

// The catalogue name as a player finds it on disk: backslashes become '/'.
std::string ShownName(const std::string& catalogueName);
// "vaskorel: <file>: <reason>; <consequence>" and a newline.
std::string UnloadableLine(const std::string& catalogueName, const std::string& reason, const char* consequence);
// Writes that line on stderr.
void ReportUnloadable(const std::string& catalogueName, const std::string& reason, const char* consequence);
// Writes a line of the kit's own from any thread, once no HeldStderr is
// catching: caught, it would be taken for a library's words about the file
// being loaded, and that file would be called damaged.
void SayOnStderr(const std::string& line);

// Holds back what libraries write on stderr while it lives (libpng,
// fontconfig and mpg123 speak there and never name the file), so that our
// own line naming the file can come first. Nothing is lost: Finish writes
// `first` and then whatever was caught.
class HeldStderr {
public:
    HeldStderr();
    ~HeldStderr();  // Finish("") if not finished
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;
    void Finish(const std::string& first);
    // True when something was written while held.
    bool Caught() const;

private:
    bool finished_ = false;
    int saved_ = -1;
    int sink_ = -1;
};

}  // namespace kit::detail
