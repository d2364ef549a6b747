// What opening a file came to. Openers and the dispatch answer with one of four kinds:
// the file is not theirs (the chain goes on), it was theirs but nothing opened (they have
// said why), the user cancelled (nothing opened, nothing to report, a recent-file entry
// stays), or a document.
#pragma once

namespace tarvex {

class SurveyDoc;

struct OpenResult {
    enum class Kind { NotMine, NothingOpened, Cancelled, Opened };

    Kind kind = Kind::NotMine;
    SurveyDoc* doc = nullptr;
    // Nothing opened, and the user knows why: the load said so, or they cancelled it. No
    // failure message is added.
    bool explained = false;

    static OpenResult NotMine() { return {Kind::NotMine, nullptr}; }
    static OpenResult NothingOpened() { return {Kind::NothingOpened, nullptr}; }
    static OpenResult Cancelled() { return {Kind::Cancelled, nullptr}; }
    static OpenResult Opened(SurveyDoc* document) { return {Kind::Opened, document}; }
    // A template's open: a document, or nothing opened.
    static OpenResult FromDocument(SurveyDoc* document) {
        return document ? Opened(document) : NothingOpened();
    }
    // A template's open whose load may have ended with the user knowing why.
    static OpenResult FromDocument(SurveyDoc* document, bool explained) {
        OpenResult r = FromDocument(document);
        r.explained = !document && explained;
        return r;
    }

    bool notMine() const { return kind == Kind::NotMine; }
    bool opened() const { return kind == Kind::Opened; }
};

}  // namespace tarvex
