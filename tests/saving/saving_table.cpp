/*
 * Collects the rows that Rows objects add at startup, for Table() to return. CancelAtPoll and
 * CancelPoll share one poll number, so a rule can move a row's cancel. StderrOf captures
 * descriptor 2 through a pipe.
 */
#include "saving_table.h"

#include <unistd.h>

#include <cstdio>

namespace tarvex::saving {
namespace {

std::vector<Writer>& TheRows() {
    // A local static is built on first use, so rows can be added whatever order the files
    // initialise in.
    static std::vector<Writer> rows;
    return rows;
}

long g_cancelPoll = 0;  // 0: each row's own

}  // namespace

std::string StderrOf(const std::function<void()>& work) {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(ends[1], 2);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    // The write ends are closed by now; otherwise read would wait instead of returning 0.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(ends[0]);
    return text;
}

const std::vector<Writer>& Table() { return TheRows(); }

long CancelPoll(long usual) { return g_cancelPoll > 0 ? g_cancelPoll : usual; }

CancelAtPoll::CancelAtPoll(long at) { g_cancelPoll = at; }
CancelAtPoll::~CancelAtPoll() { g_cancelPoll = 0; }

Rows::Rows(std::initializer_list<Writer> rows) {
    TheRows().insert(TheRows().end(), rows.begin(), rows.end());
}

}  // namespace tarvex::saving
