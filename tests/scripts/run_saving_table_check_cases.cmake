# The saving-table check on tiny made-up source trees: each case plants one line in
# src/export/planted.cpp, beside a table whose one row names src/export/listed.cpp, and says
# whether the check must fail.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/allowed_list_cases.cmake)
file(REMOVE_RECURSE ${TREE})
set(objects_text "AtomicFile | src/platform/atomic_file\nRunOutputs | src/platform/run_outputs\nSetAsideFile | src/platform/set_aside_file\nMoveFileReplacing | src/platform/atomic_file\nKeepWrittenCopy | src/platform/run_outputs\n")
set(table_text "const Writer kWriters[] = {\n    {\"listed\", \"src/export/listed.cpp\"},\n}\n")

# name @ line planted (no semicolons: they split CMake lists) @ expected exit code
set(cases
  "a saving object made@    AtomicFile out(path)@1"
  "a saving object made with braces@    AtomicFile out{path}@1"
  "a member by value@    AtomicFile m_out@1"
  "a temporary@    return AtomicFile(path).Open()@1"
  "made on the heap@    m_file = std::make_unique<AtomicFile>(path)@1"
  "made later in an optional@    std::optional<tarvex::AtomicFile> m_out@1"
  "made with new@    auto* out = new AtomicFile(path)@1"
  "another saving object@    RunOutputs outputs(inputs)@1"
  "a saving object under its namespace@    tarvex::AtomicFile out(path)@1"
  "a saving object under the global namespace@    ::tarvex::AtomicFile out{path}@1"
  "saving objects held in a vector@    std::vector<AtomicFile> m_files@1"
  "saving objects of a namespace held in a vector@    std::vector<tarvex::SetAsideFile> outputs@1"
  "a saving object under another name@    Outputs outputs(inputs)@1"
  "a saving object under a name given by typedef@    Save out(path)@1"
  "a file moved into place@    if (!MoveFileReplacing(from, to, &error)) return false@1"
  "what was written kept under another name@    return KeepWrittenCopy(file, name, access, true, error)@1"
  "pointers to saving objects in a vector@    std::vector<AtomicFile*> m_files@0"
  "a pointer to a saving object of a namespace@    std::unique_ptr<tarvex::AtomicFile> m_file@0"
  "references to saving objects in a vector@    std::vector<std::reference_wrapper<AtomicFile>> files@0"
  "a reference passed in@    void WriteRows(AtomicFile& file)@0"
  "a pointer held@    std::unique_ptr<AtomicFile> m_file@0"
  "a forward declaration@class AtomicFile@0"
  "a comment@    // AtomicFile out(path) would need a row@0"
  "a message@    ShowMessage(\"AtomicFile out(path)\")@0"
  "a longer name@    MyAtomicFile out(path)@0"
)

set(failed "")
foreach(entry IN LISTS cases)
  case_fields("${entry}" name line expected)
  set(root ${TREE}/${folder})
  file(WRITE ${root}/src/platform/atomic_file.cpp "void Save() {\n    AtomicFile self(path)\n}\n")
  file(WRITE ${root}/src/export/listed.cpp "void Write() {\n    AtomicFile out(path)\n}\n")
  file(WRITE ${root}/src/export/planted.cpp "// made up\nvoid Write() {\n${line}\n}\n")
  # Other names of saving objects, given in another file.
  file(WRITE ${root}/src/platform/names.h "using Outputs = tarvex::RunOutputs;\ntypedef AtomicFile Save;\n")
  file(WRITE ${root}/objects.txt "${objects_text}")
  file(WRITE ${root}/pending.txt "# none\n")
  file(WRITE ${root}/table_test.cpp "${table_text}")
  execute_process(COMMAND ${PYTHON} ${CHECK} ${root} ${root}/objects.txt ${root}/pending.txt
                          ${root}/table_test.cpp
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    list(APPEND failed "${name}: exit ${rc}, expected ${expected}\n${out}${err}")
  elseif(expected EQUAL 1 AND NOT out MATCHES "src/export/planted.cpp:3:")
    list(APPEND failed "${name}: the report does not name src/export/planted.cpp:3\n${out}")
  elseif(out MATCHES "listed.cpp:|atomic_file.cpp:")
    list(APPEND failed "${name}: a file with a row, or the saving path, was reported\n${out}")
  endif()
endforeach()

# The list of writers still without a row: an entry lets its file pass, an entry whose file
# has a row or makes no saving object fails, and an entry needs its reason.
set(root ${TREE}/pending_list)
file(WRITE ${root}/src/export/listed.cpp "void Write() {\n    AtomicFile out(path)\n}\n")
file(WRITE ${root}/src/export/planted.cpp "void Write() {\n    AtomicFile out(path)\n}\n")
file(WRITE ${root}/src/export/plain.cpp "int x\n")
file(WRITE ${root}/objects.txt "${objects_text}")
file(WRITE ${root}/table_test.cpp "${table_text}")
foreach(pending_case "src/export/planted.cpp@0" "src/export/listed.cpp@1" "src/export/plain.cpp@1")
  case_fields("${pending_case}" listed expected)
  file(WRITE ${root}/pending.txt "${listed} | no row yet\n")
  if(NOT listed STREQUAL "src/export/planted.cpp")
    file(APPEND ${root}/pending.txt "src/export/planted.cpp | no row yet\n")
  endif()
  execute_process(COMMAND ${PYTHON} ${CHECK} ${root} ${root}/objects.txt ${root}/pending.txt
                          ${root}/table_test.cpp
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    list(APPEND failed "listed without a row, ${listed}: exit ${rc}, expected ${expected}\n${out}${err}")
  endif()
endforeach()

# A row that names a file that does not exist fails.
file(WRITE ${root}/pending.txt "src/export/planted.cpp | no row yet\n")
file(WRITE ${root}/table_test.cpp "{\"gone\", \"src/export/gone.cpp\"}, {\"listed\", \"src/export/listed.cpp\"}\n")
execute_process(COMMAND ${PYTHON} ${CHECK} ${root} ${root}/objects.txt ${root}/pending.txt
                        ${root}/table_test.cpp RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1 OR NOT out MATCHES "src/export/gone.cpp")
  list(APPEND failed "a row naming a missing file: exit ${rc}\n${out}")
endif()

file(WRITE ${root}/table_test.cpp "${table_text}")
file(WRITE ${root}/objects.txt "AtomicFile\n")
execute_process(COMMAND ${PYTHON} ${CHECK} ${root} ${root}/objects.txt ${root}/pending.txt
                        ${root}/table_test.cpp RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "has no reason")
  list(APPEND failed "a saving object without its file: exit ${rc}\n${err}")
endif()
report_failed_cases()
