# The writer check on tiny made-up source trees: each case plants one line in
# src/export/planted.cpp beside an allowed writer and says whether the check must fail.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/allowed_list_cases.cmake)
file(REMOVE_RECURSE ${TREE})
set(allowed_text "# test list\nsrc/platform/atomic_file.cpp | the saving path\n")

# name @ line planted (no semicolons: they split CMake lists) @ expected exit code (0 passes, 1 fails)
set(cases
  "ofstream@    std::ofstream out(path, std::ios::binary)@1"
  "wofstream@    std::wofstream out(path)@1"
  "fstream for update@    std::fstream both(path)@1"
  "fopen to write@    std::FILE* f = std::fopen(path.c_str(), \"wb\")@1"
  "fopen to append@    std::FILE* f = fopen(path, \"a\")@1"
  "fopen to update@    std::FILE* f = std::fopen(path.c_str(), \"r+b\")@1"
  "fopen with a mode in a variable@    std::FILE* f = std::fopen(path.c_str(), mode)@1"
  "open to create@    int fd = ::open(path, O_WRONLY | O_CREAT, 0644)@1"
  "wrapper to write@    UniqueFile f = OpenUniqueFile(path, \"w\")@1"
  "copy onto a file@    std::filesystem::copy_file(from, to, ec)@1"
  "rename onto a file@    std::filesystem::rename(from, to, ec)@1"
  "wx file for writing@    wxFile file(path, wxFile::write)@1"
  "wx output stream@    wxFileOutputStream out(path)@1"
  "fopen to read@    std::FILE* f = std::fopen(path.c_str(), \"rb\")@0"
  "wrapper to read@    UniqueFile f = OpenUniqueFile(path, \"r\")@0"
  "ifstream@    std::ifstream in(path, std::ios::binary)@0"
  "open to read@    int fd = ::open(path, O_RDONLY)@0"
  "the header only@#include <fstream>@0"
  "a comment@    // never std::ofstream here: AtomicFile keeps the old file@0"
  "the saving path@    AtomicFile out(path) out.Open()@0"
)

set(failed "")
foreach(entry IN LISTS cases)
  string(REPLACE "@" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  string(MAKE_C_IDENTIFIER "${name}" folder)
  set(root ${TREE}/${folder})
  file(WRITE ${root}/src/platform/atomic_file.cpp "void Save() {\n    m_stream = ::fdopen(fd, \"wb\");\n}\n")
  file(WRITE ${root}/src/export/planted.cpp "// made up\nvoid Write() {\n${line}\n}\n")
  file(WRITE ${root}/allowed.txt "${allowed_text}")
  execute_process(COMMAND bash ${CHECK} ${root} ${root}/allowed.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    list(APPEND failed "${name}: exit ${rc}, expected ${expected}\n${out}${err}")
  elseif(expected EQUAL 1 AND NOT out MATCHES "src/export/planted.cpp:3:")
    list(APPEND failed "${name}: the report does not name src/export/planted.cpp:3\n${out}")
  elseif(out MATCHES "atomic_file.cpp:")
    list(APPEND failed "${name}: the allowed file was reported\n${out}")
  endif()
endforeach()

expect_reason_required(${TREE}/no_reason src/export/planted.cpp bash ${CHECK})
report_failed_cases()
