// Real IAGA 2002 observatory files through File > Open under the column-file filter: each
// opens as a base station whose readings are the file's values of its data channel, and
// the format's marks for a missing or unrecorded sample never become readings.
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>

#include "import/ui/surfer_import_dlg.h"
#include "model/containers/reading_array.h"
#include "model/time/time_code.h"
#include "settings/import_settings.h"
#include "settings/settings.h"
#include "support/iaga_minute_file.h"
#include "support/real_fixtures.h"
#include "support/stored_settings_section.h"
#include "support/temp_dir.h"
#include "support/ui/file_open_choice.h"
#include "views/plots/ui/base_stn_view.h"

namespace tarvex {
namespace {

constexpr const char* kColumnFileLine = "column-file";

struct IagaRow {
    double time;  // time code of the row
    double value;
};

// The file's rows read here on their own: date, time, and the value of one column, without
// the rows whose value is a mark (99999 missing, 88888 not recorded).
std::vector<IagaRow> RowsOf(const std::string& path, int column) {
    std::ifstream in(path);
    std::string line;
    bool data = false;
    std::vector<IagaRow> rows;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string date, time;
        words >> date >> time;
        if (!data) {
            data = date == "DATE" && time == "TIME";
            continue;
        }
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);
        const double value = std::stod(rest.at(static_cast<std::size_t>(column - 2)));
        if (value == 99999.0 || value == 88888.0) continue;
        int year, month, day, hour, minute;
        double second;
        std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day);
        std::sscanf(time.c_str(), "%d:%d:%lf", &hour, &minute, &second);
        rows.push_back({TimeCodeFromDate(year % 100, month - 1, day, hour, minute,
                                         static_cast<int>(second), 94) +
                            (second - std::floor(second)) * 10.0,
                        value});
    }
    return rows;
}

class IagaOpen : public test::ProgramFixture {
protected:
    // The column dialog answered as a user does: it shows, `look` sees it as shown and may
    // change it, then OK is pressed; `accepted` tells whether the dialog took the answer.
    void AnswerColumnDialog(std::function<void(CSurferImportDlg&)> look, bool& accepted) {
        dialogs.answer = wxID_OK;
        dialogs.inspect = [look = std::move(look), &accepted](wxDialog& dialog) {
            auto* columns = dynamic_cast<CSurferImportDlg*>(&dialog);
            if (!columns) return;
            columns->InitDialog();
            look(*columns);
            accepted = columns->Accept();
        };
    }
};

TEST_F(IagaOpen, EveryRealFileOpensAsABaseStationOfTheFilesValues) {
    TARVEX_REAL_FIXTURE_OR_SKIP(folder, "iaga2002");
    const struct {
        const char* file;
        const char* channel;  // what the dialog offers as the data channel
        int column;           // 0-based
    } cases[] = {
        {"usgs_bou20141101vmin_fullday_crlf.min", "7:  BOUF", 6},
        {"usgs_BOU20200101vsec_15min.sec", "7:  BOUF", 6},
        {"usgs_BOU202005vmin_gaps_99999_NUL.min", "4:  BOUH", 3},  // no F; NUL columns unused
        {"usgs_LLO20200106vmin_minimal_header_UVW.min", "4:  LLOU", 3},
        {"magpy_lemi025_20110901v_empty_header_88888_offminute.min", "4:  X",
         3},  // F never recorded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (folder / c.file).string();
        const std::vector<IagaRow> rows = RowsOf(path, c.column);
        ASSERT_FALSE(rows.empty());
        std::string offered;
        bool accepted = false;
        // The user looks at the proposal and presses OK.
        AnswerColumnDialog(
            [&](CSurferImportDlg& columns) {
                offered = columns.channelList()->GetCount()
                              ? columns.channelList()->GetString(0).utf8_string()
                              : "";
            },
            accepted);
        const std::size_t before = manager.GetDocumentsVector().size();
        test::ChooseInFileOpen(*this, {{path}, kColumnFileLine});
        dialogs.inspect = nullptr;
        EXPECT_EQ(offered, c.channel);
        ASSERT_TRUE(accepted) << messages.last();
        EXPECT_TRUE(messages.texts().empty()) << messages.last();
        messages.Clear();
        ASSERT_EQ(manager.GetDocumentsVector().size(), before + 1);
        auto* doc = dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector().back());
        ASSERT_NE(doc, nullptr);
        EXPECT_NE(dynamic_cast<CBaseStnView*>(doc->GetFirstView()), nullptr);
        const TReadingArray& r = *doc->m_pReadingArray;
        ASSERT_EQ(r.GetLastIndex() + 1, static_cast<int>(rows.size()));
        // The document keeps the newest reading first.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int at = static_cast<int>(rows.size() - 1 - i);
            ASSERT_EQ(r.GetValueFlag(at, 0), 0) << i;
            ASSERT_NEAR(r.GetValue(at, 0), rows[i].value * 1000.0, 1e-6) << i;
            ASSERT_NEAR(r.GetTime(at), rows[i].time, 1e-6) << i;
        }
        manager.CloseDocuments(true);
    }
}

// How column files are read, as the settings file would hold it.
std::string StoredColumnReading() {
    return test::StoredSettingsSection("SURFER IMPORT ADVANCED SETTINGS");
}

// An IAGA 2002 file is read with its preset for itself alone: the user's column-file settings
// stay as the user left them while its dialog shows, after it opened and in the settings
// file, and the next column file is read with them.
TEST_F(IagaOpen, ThePresetLeavesTheUsersSettingsAsTheyWere) {
    ResetSettings();
    ImportSettings& user = AppImportSettings();
    user.m_bSurferAdvanced = 1;
    user.m_nSurferHeaderLines = 1;
    user.m_strSurferComments = "!";
    user.m_nSurferTimeFormat = 1;  // day/month/year
    user.m_dSurferScaleData = 2.5;
    const std::string stored = StoredColumnReading();
    ASSERT_FALSE(stored.empty());

    test::TempDir dir;
    const std::string made =
        dir.Write("obs20240101dmin.min", test::IagaMinuteFile("1.50")).string();
    std::vector<std::string> files = {made};
    const std::filesystem::path real =
        test::RealFixturesFolder() / "iaga2002" / "usgs_bou20141101vmin_fullday_crlf.min";
    if (std::filesystem::exists(real)) files.push_back(real.string());

    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        std::string whileShown;
        bool accepted = false;
        AnswerColumnDialog([&](CSurferImportDlg&) { whileShown = StoredColumnReading(); },
                           accepted);
        const std::size_t before = manager.GetDocumentsVector().size();
        test::ChooseInFileOpen(*this, {{path}, kColumnFileLine});
        dialogs.inspect = nullptr;
        ASSERT_TRUE(accepted) << messages.last();
        EXPECT_EQ(whileShown, stored);
        EXPECT_EQ(StoredColumnReading(), stored);
        ASSERT_EQ(manager.GetDocumentsVector().size(), before + 1) << messages.last();
        messages.Clear();
    }
    // The made file's one sample, unscaled: the preset's scale, not the user's 2.5.
    auto* iaga = dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector().front());
    ASSERT_NE(iaga, nullptr);
    ASSERT_EQ(iaga->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_DOUBLE_EQ(iaga->m_pReadingArray->GetValue(0, 0), 1500.0);
    manager.CloseDocuments(true);

    // A column file after them: one header line and "!" comments before its column names,
    // day/month/year dates and values scaled by 2.5, as the user has it.
    const std::string plain = dir.Write("base.dat",
                                        "Base station of the day\n"
                                        "! operator's note\n"
                                        "TIME DATE F\n"
                                        "10:00:00 02/03/2024 100\n"
                                        "10:00:01 02/03/2024 101\n")
                                  .string();
    std::vector<std::string> offered;
    bool accepted = false;
    AnswerColumnDialog(
        [&](CSurferImportDlg& columns) {
            offered = columns.m_astrColumns;
            columns.combo(CSurferImportDlg::kIdHowToLoad)->SetSelection(3);  // base station
            columns.AddChannels({2});
        },
        accepted);
    test::ChooseInFileOpen(*this, {{plain}, kColumnFileLine});
    dialogs.inspect = nullptr;
    EXPECT_EQ(offered, (std::vector<std::string>{"1:  TIME", "2:  DATE", "3:  F"}));
    ASSERT_TRUE(accepted) << messages.last();
    ASSERT_EQ(manager.GetDocumentsVector().size(), 1u) << messages.last();
    auto* base = dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector().front());
    ASSERT_NE(base, nullptr);
    const TReadingArray& r = *base->m_pReadingArray;
    ASSERT_EQ(r.GetLastIndex(), 1) << messages.last();
    EXPECT_DOUBLE_EQ(r.GetValue(0, 0), 252500.0);
    EXPECT_EQ(r.GetTime(1), TimeCodeFromDate(24, 2, 2, 10, 0, 0, 94));  // 2 March
    EXPECT_EQ(StoredColumnReading(), stored);
    ResetSettings();
}

}  // namespace
}  // namespace tarvex
