/*
 * Keeps the posted texts and one notifier in a single queue behind one mutex; posting appends a
 * text and then notifies, and taking empties the queue.
 */
#include "platform/worker_messages.h"

#include <mutex>

namespace tarvex {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::string> texts;
    std::function<void()> notifier;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void SetWorkerMessageNotifier(std::function<void()> notifier) {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.notifier = std::move(notifier);
}

void PostWorkerMessage(const std::string& text) {
    Queue& q = TheQueue();
    std::function<void()> notify;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.texts.push_back(text);
        notify = q.notifier;
    }
    // Runs on a copy after the lock is released, so a notifier may itself take the texts or set
    // another notifier without deadlock.
    if (notify) notify();
}

std::vector<std::string> TakeWorkerMessages() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    std::vector<std::string> texts;
    texts.swap(q.texts);
    return texts;
}

}  // namespace tarvex
