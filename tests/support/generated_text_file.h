// A big generated text file for the open benchmarks, written in megabyte pieces so the
// generator never holds the whole file. The file is a kept temporary file: the caller
// removes it.
#pragma once

#include <cstdio>
#include <string>

namespace tarvex::test {

class GeneratedTextFile {
public:
    explicit GeneratedTextFile(const char* prefix);
    ~GeneratedTextFile();
    GeneratedTextFile(const GeneratedTextFile&) = delete;
    GeneratedTextFile& operator=(const GeneratedTextFile&) = delete;

    // Append the lines here, calling Spill after each.
    std::string text;
    void Spill();
    // Writes what is left; the file's path.
    std::string Close();

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
};

}  // namespace tarvex::test
