#include "instruments/serial/data_set_files.h"

#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/output_file_check.h"

namespace tarvex {

bool CheckDataSetFiles(const std::array<int, kDataSetCount>& selected,
                       const std::array<std::string, kDataSetCount>& paths,
                       const std::array<int, kDataSetCount>& browsed) {
    for (int i = 0; i < kDataSetCount; ++i) {
        for (int j = i + 1; j < kDataSetCount; ++j) {
            // Two spellings of one file ("survey.stn", "./survey.stn", a link) are one name:
            // the second data set would replace the first.
            if (selected[i] && selected[j] && NamesSameFile(paths[i], paths[j])) {
                ShowMessage("File " + paths[i] + "\n" + "is defined more than once.\n",
                            MsgIcon::Warning);
                return false;
            }
        }
    }
    // A name picked with BROWSE was confirmed in the file dialog already.
    for (int i = 0; i < kDataSetCount; ++i)
        if (selected[i] && !ConfirmOutputFile(paths[i], browsed[i] != 0)) return false;
    return true;
}

}  // namespace tarvex
