// The inversion export's dialogs answered as a user would, for a window's File > Export
// File: the format, the title and the file set by the test, along the lines' mean
// direction. The export makes its dialogs through a factory of plain functions, hence the
// answers are static.
#pragma once

#include <memory>
#include <string>

#include "export/resistivity/inversion_export.h"

class wxWindow;

namespace tarvex::test {

class InversionAnswers final : public IResvInversionDialogs {
public:
    static inline int format = kResvRes2dinv;
    static inline std::string title, file;

    static std::unique_ptr<IResvInversionDialogs> Make(wxWindow*) {
        return std::make_unique<InversionAnswers>();
    }

    bool ChooseExportType(TResvExportChoice& choice) override {
        choice.format = format;
        choice.orientation = kResvAverageDirection;
        return true;
    }
    bool EditInterpex(TInterpexParams&) override { return false; }
    bool EditRes2dinv(TRes2dinvParams& params) override {
        params.title = title;
        params.file = file;
        return true;
    }
};

}  // namespace tarvex::test
