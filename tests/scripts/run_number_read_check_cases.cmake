# The typed-number check on tiny made-up source trees: each case plants one line in a
# function of a file beside an allowed file and says whether the check must fail on it.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/allowed_list_cases.cmake)
file(REMOVE_RECURSE ${TREE})
set(allowed_text "# test list\nsrc/instruments/ui/ports.cpp | the number of a port's name\nsrc/positioning/coordinates.cpp except ParseLatLonText | coordinate files\n")

# name @ file @ function the line sits in @ line planted (no semicolons: they split CMake
# lists) @ expected exit code (0 passes, 1 fails)
set(ui src/views/plots/ui/planted.cpp)
set(cases
  "wx to double@${ui}@Read@    edit->GetValue().ToCDouble(&value)@1"
  "wx to double in the locale@${ui}@Read@    ok = text.ToDouble(&value)@1"
  "wx to long@${ui}@Read@    edit->GetValue().ToLong(&count)@1"
  "wx atof@${ui}@Read@    value = wxAtof(edit->GetValue())@1"
  "atof@${ui}@Read@    value = std::atof(text.c_str())@1"
  "atoi@${ui}@Read@    count = atoi(text.c_str())@1"
  "strtod@${ui}@Read@    value = std::strtod(text, &end)@1"
  "strtol@${ui}@Read@    count = std::strtol(text, nullptr, 10)@1"
  "sscanf@${ui}@Read@    ok = std::sscanf(text, \"%lf\", &value) == 1@1"
  "stod@${ui}@Read@    value = std::stod(text)@1"
  "a header in a ui folder@src/model/ui/planted.h@Read@    return std::strtod(text, nullptr)@1"
  "the laybacks' core@src/model/grid/line_laybacks.cpp@Read@    ok = sscanf(text, \"%lf\", &v) == 1@1"
  "the interpolator's columns@src/positioning/gps_interpolation/interpolator_values.cpp@Columns@    column = std::atoi(token)@1"
  "a core file@src/positioning/utm_setup.cpp@ReadUtmFile@    part = std::strtod(piece, nullptr)@1"
  "a reader of files not on the list@src/import/planted.cpp@Read@    value = std::strtod(text, &end)@1"
  "the typed part of an allowed file@src/positioning/coordinates.cpp@ParseLatLonText@    part = std::strtod(piece, nullptr)@1"
  "beside the typed part@src/positioning/coordinates.cpp@ReadUtmFile@    part = std::strtod(piece, nullptr)@0"
  "the shell@src/gui/planted.cpp@Read@    value = std::strtod(text, &end)@1"
  "the shell's header@src/gui/planted.h@Read@    return wxAtof(text)@1"
  "strtod in the C locale@${ui}@Read@    value = strtod_l(text, nullptr, locale)@1"
  "wide strtod@${ui}@Read@    value = std::wcstod(text, &end)@1"
  "wx strtod@${ui}@Read@    value = wxStrtod(text, &end)@1"
  "wx to int@${ui}@Read@    ok = edit->GetValue().ToInt(&count)@1"
  "wx to unsigned int@${ui}@Read@    ok = edit->GetValue().ToUInt(&count)@1"
  "from_chars@src/model/planted.cpp@Read@    std::from_chars(text, text + size, value)@1"
  "a stream read@${ui}@Read@    ok = static_cast<bool>(std::istringstream(text) >> value)@1"
  "a wide scanf@${ui}@Read@    ok = std::swscanf(text, L\"%lf\", &value) == 1@1"
  "wx scanf@${ui}@Read@    ok = wxSscanf(text, \"%lf\", &value) == 1@1"
  "the KVR leading number@src/kvr/planted.cpp@Read@    lag = kvr::LeadingNumber(text)@1"
  "an input stream handed to a helper@src/model/planted.cpp@Read@    bool Value(std::istream& in, double& v) { return static_cast<bool>(in >> v) }@1"
  "strtoimax@${ui}@Read@    count = std::strtoimax(text, nullptr, 10)@1"
  "wide strtoumax@${ui}@Read@    count = std::wcstoumax(text, nullptr, 10)@1"
  "wx number formatter@${ui}@Read@    ok = wxNumberFormatter::FromString(edit->GetValue(), &value)@1"
  "strtod through a pointer@${ui}@Read@    double (*parse)(const char*, char**) = &std::strtod@1"
  "wx to double through a member pointer@${ui}@Read@    auto read = &wxString::ToCDouble@1"
  "an input stream split into words@src/model/planted.cpp@Read@    void Word(std::istream& in, std::string& word) { in >> word }@0"
  "a spin box@${ui}@Read@    count = static_cast<wxSpinCtrl*>(FindWindow(id))->GetValue()@1"
  "a spin box of reals@${ui}@Read@    auto* spin = new wxSpinCtrlDouble(this, wxID_ANY)@1"
  "the spin box's guarded place@${ui}@Read@    auto* field = new SpinNumberField(this, wxID_ANY, 0, 10, 1)@0"
  "through the guarded reader@${ui}@Read@    ok = ReadRangedDouble(edit, 0, 1, value)@0"
  "a comment@${ui}@Read@    // not ToCDouble, which takes nan@0"
  "a message@${ui}@Read@    ShowMessage(\"atof(text) failed\")@0"
  "a name that only ends alike@${ui}@Read@    value = MyStrtod(text)@0"
)

set(failed "")
foreach(entry IN LISTS cases)
  string(REPLACE "@" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  list(GET parts 2 function)
  list(GET parts 3 line)
  list(GET parts 4 expected)
  string(MAKE_C_IDENTIFIER "${name}" folder)
  set(root ${TREE}/${folder})
  file(WRITE ${root}/src/instruments/ui/ports.cpp "int Port(const char* name) {\n    return std::atoi(name + 3)\n}\n")
  file(WRITE ${root}/${path} "// made up\nint ${function}(const char* text) {\n${line}\n}\n")
  file(WRITE ${root}/allowed.txt "${allowed_text}")
  execute_process(COMMAND ${PYTHON} ${CHECK} ${root} ${root}/allowed.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    list(APPEND failed "${name}: exit ${rc}, expected ${expected}\n${out}${err}")
  elseif(expected EQUAL 1 AND NOT out MATCHES "${path}:3:")
    list(APPEND failed "${name}: the report does not name ${path}:3\n${out}")
  elseif(out MATCHES "ports.cpp:")
    list(APPEND failed "${name}: the allowed file was reported\n${out}")
  endif()
endforeach()

expect_reason_required(${TREE}/no_reason src/views/ui/planted.cpp ${PYTHON} ${CHECK})
report_failed_cases()
