// The tips file ("tvxtips.txt" in the data folder) as the Tip of the Day reads it: one tip
// a line; lines that begin with a blank, a tab or ";" are comments and empty lines are
// skipped; a tip is at most 999 characters; after the last tip comes the first again.
// Each dialog continues where the previous one stopped, and a replaced file (a new
// modification time) starts again from its first tip.
#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/tips/tip_profile.h"

namespace tarvex {

inline constexpr const char* kTipsFileName = "tvxtips.txt";
inline constexpr const char* kTipsMissingText =
    "Tips file does not exist in the prescribed directory";
inline constexpr const char* kTipsTroubleText = "Trouble reading the tips file";
inline constexpr std::size_t kMaxTipLength = 999;

// The standard ctime text of a time in local time, without its line end.
std::string FileTimeText(std::time_t time);

class TipsReader {
public:
    // Opens the tips file and finds the first tip to show, starting at the profile's
    // "FilePos", or at the start when the file's time differs from "TimeStamp" (the new
    // time is then written to the store).
    TipsReader(const std::filesystem::path& tipsFile, const TipProfileStore& store);
    // Writes where the next tip is to be searched from.
    ~TipsReader();
    TipsReader(const TipsReader&) = delete;
    TipsReader& operator=(const TipsReader&) = delete;

    bool HasFile() const { return m_file != nullptr; }
    // Show tips at start-up: the inverse of the stored "StartUp".
    bool showAtStartup() const { return m_showAtStartup; }
    // The tip to show, line end removed (the missing-file text without a file).
    const std::string& tip() const { return m_tip; }
    // A failure to report ("Trouble reading the tips file"), empty when there was none;
    // reading it clears it.
    std::string TakeError();

    // Moves on to the next tip; false (with TakeError()) when none could be read.
    bool Next();
    // "&Close": stores whether tips show at start-up.
    void Close(bool showAtStartup);

private:
    bool ReadLine(std::string& line, bool& atEnd);

    const TipProfileStore& m_store;
    std::FILE* m_file = nullptr;
    bool m_showAtStartup = true;
    std::string m_tip;
    std::string m_error;
};

}  // namespace tarvex
