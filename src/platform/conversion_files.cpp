/*
 * Guides a conversion from opening its two files to keeping or dropping the result. Open comes
 * first; the caller then reads input(), writes output() and calls CountRecord for each record, and
 * Finish decides between Commit and Abandon.
 */
#include "platform/conversion_files.h"

#include <filesystem>

#include "platform/input_file.h"

namespace tarvex {

ConversionFiles::ConversionFiles(const std::string& inputPath, const std::string& outputPath)
    : m_inputPath(inputPath), m_output(outputPath) {}

bool ConversionFiles::Open(std::string& message) {
    std::string reason;
    m_input = OpenInputFile(m_inputPath, reason);
    if (!m_input) {
        message = "Can not open input file. Stop.\n" + m_inputPath + ": " + reason;
        return false;
    }
    // Compared before the output is opened, so that nothing is created beside the input.
    if (IsSameFile(m_inputPath, m_output.target())) {
        message =
            "Output file name is identical to input. Plase change.\n" + m_output.target().string();
        return false;
    }
    if (!m_output.Open()) {
        // Which file, and why: a missing folder, a write-protected file.
        message = "Can not open output file. Stop.\n" + m_output.errorText();
        return false;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(m_inputPath, error);
    // 0 stands for an unknown size, and Percent then stays at 0.
    m_size = error ? 0 : size;
    // Has to precede the first read; the library allocates the 64 KiB buffer itself.
    std::setvbuf(m_input.get(), nullptr, _IOFBF, 1 << 16);
    return true;
}

int ConversionFiles::Percent(std::uintmax_t bytesRead) const {
    // Multiplied before dividing: 50 of 200 bytes gives 25, where 50 / 200 would give 0.
    return m_size > 0 ? static_cast<int>(bytesRead * 100 / m_size) : 0;
}

std::string ConversionFiles::WriteError() const {
    return "Can not write output file. Stop.\n" + m_output.errorText();
}

bool ConversionFiles::Finish(std::string& message) {
    // Tested first, since a read error also ends the caller's loop like an end of file.
    if (std::ferror(m_input.get())) {
        message = "Can not read input file. Stop.\n" + m_inputPath;
        m_output.Abandon();
        return false;
    }
    if (m_records == 0) {
        std::error_code error;
        message = "No record was converted from " + m_inputPath + ".\nNothing was written to " +
                  m_output.target().string() +
                  (std::filesystem::exists(m_output.target(), error) ? "; it is unchanged." : ".");
        m_output.Abandon();
        return false;
    }
    if (!m_output.Commit()) {
        message = "Can not write output file. Stop.\n" + m_output.errorText();
        return false;
    }
    return true;
}

}  // namespace tarvex
