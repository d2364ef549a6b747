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
  "rename a temporary onto its target@    rename(tmp, target)@1"
  "rename from the global namespace@    if (::rename(a, b) != 0) return false@1"
  "wx rename@    wxRenameFile(from, to)@1"
  "wx copy@    wxCopyFile(from, to, true)@1"
  "wx file created@    const bool made = file.wxFile::Create(path, true)@1"
  "wx file opened later@    wxFile out{}@1"
  "filesystem remove@    std::filesystem::remove(target, ec)@1"
  "remove all through an alias@    fs::remove_all(folder)@1"
  "resize a file@    std::filesystem::resize_file(target, 0)@1"
  "truncate a file@    ::truncate(path, 0)@1"
  "C remove of a file@    std::remove(path.c_str())@1"
  "unlink@    ::unlink(path.c_str())@1"
  "image saved@    image.SaveFile(path, wxBITMAP_TYPE_PNG)@1"
  "mkstemp@    int fd = mkstemp(name.data())@1"
  "open with the flags in a variable@    int fd = ::open(path, flags, 0644)@1"
  "open returned with the flags in a variable@    return open(path, flags)@1"
  "open after a condition@    if (ok && open(path, flags) >= 0) return@1"
  "open with the flags on the next line@    const int fd = open(path.c_str(),@1"
  "a file stream buffer@    std::filebuf out@1"
  "a file stream buffer of wide characters@    std::basic_filebuf<wchar_t> out@1"
  "copy through an alias of the file system library@    stdfs::copy(from, to)@1"
  "remove through an alias of the file system library@    stdfs::remove(target)@1"
  "rename through a pointer@    int (*move)(const char*, const char*) = &std::rename@1"
  "remove through a pointer@    auto drop = &::unlink@1"
  "a shell told to copy@    std::system(\"cp a b\")@1"
  "a pipe to a shell@    FILE* p = popen(command.c_str(), \"r\")@1"
  "a started program writing a file@    posix_spawn_file_actions_addopen(&actions, 1, path, O_WRONLY | O_CREAT, 0644)@1"
  "a started program given flags in a variable@    posix_spawn_file_actions_addopen(&actions, 1, path, flags, 0644)@1"
  "a drawing written to a file@    wxSVGFileDC dc(path, 800, 600)@1"
  "a started program reading a file@    posix_spawn_file_actions_addopen(&actions, 0, \"/dev/null\", O_RDONLY, 0)@0"
  "a member named system@    const auto& s = settings.system(units)@0"
  "an algorithm copying values@    std::copy(a.begin(), a.end(), b.begin())@0"
  "fopen to read@    std::FILE* f = std::fopen(path.c_str(), \"rb\")@0"
  "wrapper to read@    UniqueFile f = OpenUniqueFile(path, \"r\")@0"
  "ifstream@    std::ifstream in(path, std::ios::binary)@0"
  "open to read@    int fd = ::open(path, O_RDONLY)@0"
  "open to read with more flags@    int fd = ::open(path, O_RDONLY | O_CLOEXEC)@0"
  "remove over a range@    v.erase(std::remove(v.begin(), v.end(), x), v.end())@0"
  "a member named rename@    layer.rename(\"old\", \"new\")@0"
  "a variable named open@    wxFileDialog open(parent, title)@0"
  "a callback named open@    open(paths[i])@0"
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
  # Another name of the file system library, given in another file.
  file(WRITE ${root}/src/platform/paths.h "namespace stdfs = std::filesystem\n")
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
