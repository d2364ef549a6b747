// The external KVR tools replaced by the stand-in program the tests build: copies of it
// under the tools' names in a folder put first on PATH while the object lives. What the
// copies do is set by KVR_STANDIN_MODE (see kvr/standin/kvr_tool_standin.cpp).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace tarvex::test {

class KvrToolStandIns {
public:
    KvrToolStandIns(const std::filesystem::path& folder,
                    std::initializer_list<const char*> names = {"PRASKO.EXE", "TULVEN.EXE",
                                                                "MERDOK.EXE", "SOLBRY.EXE",
                                                                "VINTAR.EXE", "GAZLIN.EXE"}) {
        namespace fs = std::filesystem;
        fs::create_directories(folder);
        for (const char* name : names)
            fs::copy_file(KVR_TOOL_STANDIN, folder / name, fs::copy_options::overwrite_existing);
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        ::setenv("PATH", (folder.string() + ":" + m_oldPath).c_str(), 1);
    }
    ~KvrToolStandIns() { ::setenv("PATH", m_oldPath.c_str(), 1); }
    KvrToolStandIns(const KvrToolStandIns&) = delete;
    KvrToolStandIns& operator=(const KvrToolStandIns&) = delete;

private:
    std::string m_oldPath;
};

}  // namespace tarvex::test
