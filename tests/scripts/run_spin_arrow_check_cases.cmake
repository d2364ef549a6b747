# The spin-arrow check on tiny made-up trees: each case plants one line in a dialog's source
# (or in src/gui/, where the field's own arrows live) and says whether the check must pass (0)
# or fail (1) and what its report must say.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/allowed_list_cases.cmake)
file(REMOVE_RECURSE ${TREE})

set(dialog src/views/map/ui/planted_dlg.cpp)
# name @ file @ planted line @ expected exit code @ text the report must hold
set(cases
  "a field with its arrows@${dialog}@    field->AddArrows(row, kIdSpin)@0@no window"
  "a pointer to the arrows a field returns@${dialog}@    wxSpinButton* m_arrows = nullptr@0@no window"
  "a forward declaration@${dialog}@class wxSpinButton@0@no window"
  "a comment and a text@${dialog}@    Say(\"no wxEVT_SPIN here\") // once a wxSpinButton with wxEVT_SPIN_UP@0@no window"
  "the field's own arrows in gui@src/gui/spin_number_field.cpp@    Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { Arrow(+1) })@0@no window"
  "a spin button made@${dialog}@    auto* spin = new wxSpinButton(this, kIdSpin)@1@planted_dlg.cpp:2: makes a spin control"
  "a spin box made@${dialog}@    auto* box = new wxSpinCtrl(this, wxID_ANY)@1@makes a spin control"
  "a spin box of fractions@${dialog}@    wxSpinCtrlDouble box{this}@1@makes a spin control"
  "a spin button as an object@${dialog}@    wxSpinButton arrows(this, wxID_ANY)@1@makes a spin control"
  "a spin button owned@${dialog}@    auto arrows = std::make_unique<wxSpinButton>(this)@1@makes a spin control"
  "the header@${dialog}@#include <wx/spinbutt.h>@1@includes the spin controls' header"
  "the spin box header in quotes@${dialog}@#include \"wx/spinctrl.h\"@1@includes the spin controls' header"
  "a spin event bound@${dialog}@    spin->Bind(wxEVT_SPIN, &Dlg::OnSpin, this)@1@handles a spin event"
  "an up step bound@${dialog}@    Bind(wxEVT_SPIN_UP, &Dlg::OnUp, this, kIdSpin)@1@handles a spin event"
  "a spin box change bound@${dialog}@    Bind(wxEVT_SPINCTRL, &Dlg::OnCount, this)@1@handles a spin event"
  "an event table entry@${dialog}@    EVT_SPIN_DOWN(kIdSpin, Dlg::OnDown)@1@handles a spin event in an event table"
  "a handler's parameter@${dialog}@void Dlg::OnSpin(wxSpinEvent& event) {}@1@handles a spin event"
  "the scroll name of a step@${dialog}@    spin->Bind(wxEVT_SCROLL_LINEUP, &Dlg::OnUp, this)@1@under its scroll name"
  "the scroll name in a table@${dialog}@    EVT_SCROLL_THUMBTRACK(Dlg::OnTrack)@1@under its scroll name"
  "a header of a dialog@src/kvr/ui/planted_page.h@    void OnSpin(wxSpinEvent&)@1@planted_page.h:2: handles a spin event"
)

set(failed "")
foreach(entry IN LISTS cases)
  case_fields("${entry}" name file line expected expected_text)
  set(root ${TREE}/${folder})
  file(WRITE ${root}/src/gui/spin_number_field.h "#pragma once\n")
  file(WRITE ${root}/${file} "// planted\n${line}\n")
  execute_process(COMMAND ${PYTHON} ${CHECK} ${root}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  expect_case_outcome("${name}" ${expected} "${expected_text}")
endforeach()
report_failed_cases()
