// Spreads independent trials over worker processes. The game keeps its play
// state in process-wide globals, so trials cannot share a process's threads;
// each worker is a fork of the caller and sends its results back as text.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pilot {

class Fanout {
public:
    // Runs work(i) for i in [0, count) in up to jobs worker processes (in
    // this one when jobs is 1 or less) and returns the texts in the order of
    // i. A worker that dies or sends a broken answer fails the whole call:
    // an empty vector, with *reason saying why.
    static std::vector<std::string> Run(int count, int jobs, const std::function<std::string(int)>& work,
                                        std::string* reason);
};

}  // namespace pilot
