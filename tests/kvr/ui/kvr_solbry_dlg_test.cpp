// The spectral model dialog: its fields' ranges, the order they are checked in, and the
// mapping to the document's model.
#include "model/ui/kvr_solbry_dlg.h"

#include <array>

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "support/scripted_messages.h"

namespace tarvex {
namespace {

// The fields are text as typed, in the order of the dialog's edits, so an entry that is no number
// can be tried too. An accepted case has an empty message.
struct RangeCase {
    std::array<const char*, 11> fields;  // A1 s1 A2 s2 A3 s3 T1 sT1 T2 sT2 N
    bool ok;
    const char* message;
};

TEST(KvrSolbryDlg, AmplitudesMayNotGrowNorDecaysSteepenFromOneComponentToTheNext) {
    // Within a group each amplitude is capped by the one before it and each decay has the one
    // before it as its floor: with A1 = 100 a second amplitude of 150 is refused, with s1 = -5 a
    // second decay of -9. The time components start a new chain, so T1 = 80 may follow A3 = 10.
    // The noise may be negative.
    const RangeCase cases[] = {
        {{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, true, ""},
        {{"100", "-5", "50", "-2", "10", "-1", "80", "-4", "40", "-0.5", "-3"}, true, ""},
        {{"-1", "-5", "50", "-2", "10", "-1", "80", "-4", "40", "-0.5", "3"},
         false,
         "\"First geologic amplitude (intercept)\" must be a number from 0 to 100000000."},
        {{"100", "2", "50", "-2", "10", "-1", "80", "-4", "40", "-0.5", "3"},
         false,
         "\"First geologic decay (slope)\" must be a number from -100000000 to 0."},
        {{"100", "-5", "150", "-2", "10", "-1", "80", "-4", "40", "-0.5", "3"},
         false,
         "\"Second geologic amplitude (intercept)\" must be a number from 0 to 100."},
        // A3 is checked before s2, so both wrong report the amplitude.
        {{"100", "-5", "50", "-9", "60", "-1", "80", "-4", "40", "-0.5", "3"},
         false,
         "\"Third geologic amplitude (intercept)\" must be a number from 0 to 50."},
        {{"100", "-5", "50", "-9", "10", "-1", "80", "-4", "40", "-0.5", "3"},
         false,
         "\"Second geologic decay (slope)\" must be a number from -5 to 0."},
        {{"100", "-5", "50", "-2", "10", "-1", "80", "-4", "90", "-0.5", "3"},
         false,
         "\"Second time variation amplitude (intercept)\" must be a number from 0 to 80."},
        {{"100", "-5", "50", "-2", "10", "-1", "80", "-4", "40", "-6", "3"},
         false,
         "\"Second time variation decay (slope)\" must be a number from -4 to 0."},
        {{"100", "-5", "x", "-2", "10", "-1", "80", "-4", "40", "-0.5", "3"},
         false,
         "\"Second geologic amplitude (intercept)\" must be a number."},
        {{"100", "-5", "50", "-2", "10", "-1", "80", "-4", "40", "-0.5", "2e8"},
         false,
         "\"Noise amplitude (intercept)\" must be a number from -100000000 to 100000000."},
    };
    for (const RangeCase& c : cases) {
        // A new recorder for each case keeps an earlier refusal from being taken for this one; an
        // accepted case must leave it empty.
        test::ScriptedMessages messages;
        auto* dialog = new CKVRSolbryDlg(nullptr);
        // ChangeValue sends no text event, unlike SetValue, so nothing reacts before the transfer.
        for (int i = 0; i < CKVRSolbryDlg::kValues; ++i) dialog->Edit(i)->ChangeValue(c.fields[i]);
        EXPECT_EQ(dialog->TransferDataFromWindow(), c.ok) << c.fields[0] << " " << c.message;
        EXPECT_EQ(messages.last(), c.message);
        dialog->Destroy();
    }
}

TEST(KvrSolbryDlg, MapsTheDocumentsModelByComponentAndTakesACaption) {
    // Each value differs from the others, so a swapped pair would show, and halves are exact in a
    // float, so the comparisons need no tolerance.
    TSpectralModel model;
    for (int i = 0; i < kSpectralValues; ++i)
        model.m_adValues[i] = i + 0.5;  // N = 0.5, A1 = 1.5, s1 = 2.5 ...
    auto* dialog = new CKVRSolbryDlg(nullptr, "Computed model parameters");
    EXPECT_EQ(dialog->GetTitle(), "Computed model parameters");
    dialog->SetFromModel(model);
    // The model has the noise first and the dialog has it last: dialog entry i holds model value i
    // + 1, and entry 10 holds model value 0.
    EXPECT_EQ(dialog->m_afValues[0], 1.5f);   // first geologic amplitude
    EXPECT_EQ(dialog->m_afValues[9], 10.5f);  // second time-variation decay
    EXPECT_EQ(dialog->m_afValues[10], 0.5f);  // noise
    // Only the noise is changed. The first amplitude must come back as it was, which shows that
    // storing reverses the shift.
    dialog->m_afValues[10] = 7;
    TSpectralModel back;
    dialog->StoreInModel(back);
    EXPECT_EQ(back.m_adValues[0], 7);
    EXPECT_EQ(back.m_adValues[1], 1.5);
    dialog->Destroy();
    auto* plain = new CKVRSolbryDlg(nullptr);
    EXPECT_EQ(plain->GetTitle(), "More SOLBRY Variables");
    plain->Destroy();
}

}  // namespace
}  // namespace tarvex
