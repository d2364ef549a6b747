// What the document's logic needs from the desktop: its dialogs and its views. The wx
// document implements it; tests use a scripted one; without a GUI every dialog counts as
// cancelled and the view actions do nothing. Messages and questions do not come through
// here: they go through ShowMessage.
#pragma once

#include <string>
#include <vector>

#include "model/grid/grid_orientation.h"

namespace tarvex {

class SurveyDoc;
class DespikeSetup;

// The GPS correction dialog: the clock differences and whether to follow day changes.
struct GpsCorrectionRequest {
    std::string fileName;  // the correction file's name, without its folder
    int hours = 0;         // local time to GPS time, hours
    int seconds = 0;       // local time to UTC, seconds
    int noDayChange = 0;   // "Do not track day change"
};

// The serial-data selection of a T-430 recording.
struct SerialChannelRequest {
    std::vector<std::string> entries;   // "BINARY DATA", "DATA ON COM%d"..., maybe "QLX RESIVANE"
    std::vector<int> channelCounts;     // values per line of entries 1, 2, ...
    std::vector<int> assignedChannels;  // value indexes chosen, in order
    std::vector<std::string> assignedNames;
    int forcedQlx = 0;
    // The dialog's result: 0 binary data, the COM number for a channel entry, the list index
    // for any other entry.
    int selection = 0;
    // The list index chosen. The selection alone cannot tell "DATA ON COM2" (2) from a
    // last entry that sits at index 2, so the loader asks this one which entry it was.
    int chosenEntry = 0;
};

// How a KVR database save through the map view ended.
enum class KvrSave { NoMapView, NotWritten, Written };

class IDocUi {
public:
    virtual ~IDocUi() = default;

    // Dialogs: true when closed with OK.
    virtual bool GpsCorrectionDialog(GpsCorrectionRequest& request) = 0;
    virtual bool SerialChannelDialog(SerialChannelRequest& request) = 0;
    // Cancel is offered only when allowCancel is set.
    virtual bool GridOrientationDialog(TGridSettingValues& values, bool allowCancel) = 0;
    // The Despike Setup dialog over its set-up, which may despike and undo on the document
    // while the dialog is open.
    virtual bool DespikeSetupDialog(DespikeSetup& setup) = 0;
    // The Save As file chooser; false when cancelled. The path holds the survey's own on the
    // way in (the chooser starts beside it) and comes back with ".stn" added when the user
    // typed no extension.
    virtual bool ChooseSaveAsPath(std::string& path) = 0;
    virtual void AddToRecentFiles(const std::string& path) = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // Recompute and redraw every view of the document, each by its class.
    virtual void RefreshAllViews() = 0;
    // Drop the picture of every map view and redraw it.
    virtual void RedrawMapViews() = 0;
    // Recompute the layout of every map view, then redraw it.
    virtual void RecalcMapViews() = 0;
    // Offer the KVR database save through the first map view: whether a map view was there
    // and, if so, whether the database was written (the user may cancel, the export may fail).
    virtual KvrSave SaveKvrThroughMapView() = 0;
};

// Nothing to show: dialogs are cancelled, view actions do nothing.
class NullDocUi : public IDocUi {
public:
    bool GpsCorrectionDialog(GpsCorrectionRequest&) override { return false; }
    bool SerialChannelDialog(SerialChannelRequest&) override { return false; }
    // A dialog that cannot be cancelled counts as confirmed with the values it was given.
    bool GridOrientationDialog(TGridSettingValues&, bool allowCancel) override {
        return !allowCancel;
    }
    bool DespikeSetupDialog(DespikeSetup&) override { return false; }
    bool ChooseSaveAsPath(std::string&) override { return false; }
    void AddToRecentFiles(const std::string&) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void RefreshAllViews() override {}
    void RedrawMapViews() override {}
    void RecalcMapViews() override {}
    KvrSave SaveKvrThroughMapView() override { return KvrSave::NoMapView; }
};

// Shows the wait cursor for the life of the object.
class WaitCursor {
public:
    explicit WaitCursor(IDocUi& ui) : m_ui(ui) { m_ui.BeginWaitCursor(); }
    ~WaitCursor() { m_ui.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    IDocUi& m_ui;
};

}  // namespace tarvex
