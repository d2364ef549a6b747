// A profiler file and its GPS file, damaged, through File > Open as a user meets them: the
// dialog loads, the row that cannot be read and the GPS sentence that is damaged are left
// out, and the open says each, naming its own file and first line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/ui/gssi_profiler_import_dlg.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "settings/positioning_settings.h"
#include "support/ui/file_open_choice.h"

namespace tarvex {
namespace {

using DamagedProfilerOpen = test::ProgramFixture;

TEST_F(DamagedProfilerOpen, TheDamagedRowAndSentenceAreToldWithTheirFiles) {
    AppPositioningSettings().m_bUseRegexForGps = 0;
    const std::string path =
        dir.Write("line.emi",
                  "GSSI Profiler test file\nProject Name,Test\nDate,05/12/2010\n"
                  "GPS Status,Enabled\nCollection Mode,Continuous\nGrid Type,XLBZ\n"
                  "Line Spacing,1.0\nStation Spacing,0.5\nMark Spacing,5.0\nXMin,0\nYMin,0\n"
                  "XMax,10\nYMax,2\nRecord #,LineCoord,StationCoord,Time,C1,C2,C3,Remark\n"
                  "1,0,0,10:00:00.0,1.5,2.5,3.5\n"
                  "2,x,5,10:00:03.0,1.6,2.6,3.6,M\n"
                  "3,0,10,10:00:04.0,1.7,2.7,3.7,LE\n")
            .string();
    const std::string gps =
        dir.Write("line.GPS",
                  "$GPGGA,100001.00,4500.0000,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,,*43 "
                  "05/12/2010 10:00:01.0\n"
                  "$GPGGA,100002.00,45x00.0,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,, "
                  "05/12/2010 10:00:02.0\n")
            .string();
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& dialog) {
        auto* d = dynamic_cast<CGSSIProfilerImportDlg*>(&dialog);
        if (!d) return;
        d->InitDialog();
        d->LoadAndClose();  // OK, with "Use GPS positions" as offered
    };
    const std::size_t before = manager.GetDocumentsVector().size();
    test::ChooseInFileOpen(*this, {{path}, "gssi-profiler"});
    dialogs.inspect = nullptr;
    ASSERT_EQ(manager.GetDocumentsVector().size(), before + 1) << messages.last();
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "1 line of " + path +
                      " was left out: it cannot be read whole; the first is line 16 "
                      "\"2,x,5,10:00:03.0,1.6,2.6,3.6,M\": its line coordinate \"x\" is not a "
                      "number.",
                  "1 line of " + gps +
                      " was left out: it cannot be read whole; the first is line 2 "
                      "\"$GPGGA,100002.00,45x00.0,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,, "
                      "05/12/2010 10:00:02.0\": its latitude \"45x00.0\" is not a number."}));
    auto* doc = dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector().back());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 1);
    ASSERT_EQ(doc->m_pPositionArray->GetLastIndex(), 0);
    EXPECT_EQ(doc->m_pPositionArray->GetY(0), 450000000.0);
}

}  // namespace
}  // namespace tarvex
