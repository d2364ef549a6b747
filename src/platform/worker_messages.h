// Messages raised on worker threads (the serial reader thread), shown by the user-interface
// thread: a window toolkit may only be touched from the thread that runs it. A worker posts
// the text; the desktop program installs a notifier that schedules the showing on its own
// thread, which then takes the texts. Without a notifier the texts wait in the queue.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarvex {

// Called on the posting thread after each post; it must only schedule work.
void SetWorkerMessageNotifier(std::function<void()> notifier);

// Thread-safe.
void PostWorkerMessage(const std::string& text);

// The texts posted so far, oldest first; the queue is emptied.
std::vector<std::string> TakeWorkerMessages();

}  // namespace tarvex
