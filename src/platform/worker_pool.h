#pragma once

#include <functional>

namespace tarvex {

// Runs work(0) .. work(count - 1) spread over the calling thread and a few helper threads
// that live as long as the program, and returns when all are done. Views that repaint many
// times a second split each picture this way without starting threads for every paint.
// A task that calls it runs the inner tasks itself. Calls from several threads at once are
// taken one after the other.
void RunOnWorkers(int count, const std::function<void(int)>& work);

// How many threads RunOnWorkers uses at most, the calling one included.
int WorkerCount();

}  // namespace tarvex
