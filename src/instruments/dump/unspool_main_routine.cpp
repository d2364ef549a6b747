/*
 * Runs one dump-to-text conversion from an argument list, for the console and in-process alike.
 * UnspoolMain sets up a decoder it does not own, checks the arguments, reads the dump's leading
 * blocks, and only then opens the output and decodes into it. ConverterOutput holds the text until
 * the result decides whether it is kept or discarded. The host supplies the printing, profile,
 * disk check and progress hook, so the routine itself does not know which program it serves.
 */
#include "instruments/dump/unspool_main_routine.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "instruments/dump/dump_decoder_facade.h"
#include "instruments/dump/unspool_switches.h"
#include "platform/atomic_file.h"
#include "platform/tool_run.h"

namespace tarvex {

namespace {

// Program name, two files, seven record-type switches and "-T0": 1 + 2 + 7 + 1 = 11.
constexpr int kMaxArguments = 11;

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The output must never be the program itself, whatever it is called.
bool NamesThisProgram(const std::string& output) {
    // On Linux "/proc/self/exe" links to the running program, so it is recognised under a path or
    // name that the two comparisons miss.
    return EqualIgnoringCase(output, "unspool") || EqualIgnoringCase(output, "unspool.exe") ||
           IsSameFile(output, "/proc/self/exe");
}

// The converter's output: a regular file is written beside the target and moved into place
// when complete, so an existing file survives a failed conversion; devices such as the null
// device are written directly.
class ConverterOutput {
public:
    // A missing target fails stat and so takes the AtomicFile route, like a regular file. "NUL" in
    // any case becomes "/dev/null", which is then opened directly as a device.
    bool Open(const std::string& name) {
        m_path = EqualIgnoringCase(name, "NUL") ? "/dev/null" : name;
        struct stat st;
        if (::stat(m_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            m_direct = std::fopen(m_path.c_str(), "wb");
            return m_direct != nullptr;
        }
        m_file = std::make_unique<AtomicFile>(m_path);
        return m_file->Open();
    }
    // Needs a successful Open first: until then both pointers are null and m_file would be
    // dereferenced.
    std::FILE* stream() const { return m_direct ? m_direct : m_file->stream(); }
    bool Keep() {
        if (m_direct) return Close();
        return m_file->Commit();
    }
    // Why Keep or a write failed: the file and the system's reason.
    std::string error() const {
        // A device written directly has no AtomicFile, so its failures carry no reason. Otherwise
        // the file's own error text goes before the system's reason for a failed write.
        if (!m_file) return {};
        if (!m_file->errorText().empty()) return m_file->errorText();
        if (m_file->writeError() == 0) return {};
        return "Cannot write " + m_path + ": " + std::strerror(m_file->writeError());
    }
    // The destructor calls this even after Keep, so the class counts on Abandon leaving a
    // committed file alone.
    void Discard() {
        if (m_direct) Close();
        if (m_file) m_file->Abandon();
    }
    ~ConverterOutput() { Discard(); }

private:
    bool Close() {
        // fclose writes out what is still buffered, so a full device may show only here. Clearing
        // the pointer keeps the destructor from closing the stream again.
        const bool ok = std::fclose(m_direct) == 0;
        m_direct = nullptr;
        return ok;
    }
    std::string m_path;
    std::FILE* m_direct = nullptr;
    std::unique_ptr<AtomicFile> m_file;
};

// Closes the dump on the early returns of UnspoolMain, which sets f to null after its own fclose
// to prevent a second one.
struct InputFile {
    std::FILE* f = nullptr;
    ~InputFile() {
        if (f) std::fclose(f);
    }
};

// A decode that went through all the data leaves a complete text file even when the data
// proved inconsistent at the end.
bool OutputIsComplete(int code) { return code == 16 || code == 21; }

// The format must hold a single %s, and its fixed text must fit the 64 spare bytes with the ending
// zero. The "Cannot open" format has 32 fixed characters: a 10-character name gets 74 bytes and
// the text is cut to 42.
std::string Printf(const char* format, const std::string& name) {
    std::string text(name.size() + 64, '\0');
    text.resize(static_cast<size_t>(std::snprintf(text.data(), text.size(), format, name.c_str())));
    return text;
}

}  // namespace

void PrintUsage(UnspoolHost& host) {
    host.Print("\n Syntax:     Unspool   inputfile  outputfile  [-Rx -Mx -Dx -Px -Ux -Fx -Sx]");
    host.Print("\n inputfile:  Binary file received with sermove.exe");
    host.Print("\n outputfile: ASCII file");
    host.Print("\n\nThe other arguments are optional.");
    host.Print("\nDisk space checking will not be done if optional arguments are used.");
    host.Print(
        "\nThe default setting formats every type of event in fixed columns to provide\na better "
        "visual display.");
    static constexpr const char* kSubjects[7][2] = {
        {"R", "Readings"},      {"M", "Mark events"},    {"D", "Discontinuities"},
        {"P", "Pause events"},  {"U", "Unpause events"}, {"F", "Field note"},
        {"S", "Serial events"},
    };
    for (const auto& s : kSubjects) {
        host.Print(std::string("\n-") + s[0] + "0  " + s[1] + " will not be output");
        host.Print(std::string("\n-") + s[0] + "1  " + s[1] +
                   " will be formatted using minimum spacing between each field");
    }
    host.Print("\n-T0  Format serial data on COM0 as Resivane QL-X\n");
}

// Returns 0 on success. Too few arguments (1) and files that cannot be opened or created (2, 3)
// are returned without being recorded in the decoder; other failures are recorded there too.
int UnspoolMain(const std::vector<std::string>& args, UnspoolHost& host) {
    dump::TextDecoder& decoder = ProcessDumpDecoder();
    // Comes before any other use: an error kept from an earlier run would make this one end as
    // failed.
    decoder.ResetErrorState();
    decoder.SetProfile(host.Profile());
    decoder.SetPrinter([&host](std::string_view text) { host.Print(text); });
    decoder.SetProgressHook(host.Hook());
    host.Print("\r\nUnspool Ver. 3.01\r\n");

    const int argc = static_cast<int>(args.size());
    if (argc < 3) {
        PrintUsage(host);
        return 1;
    }
    if (argc > kMaxArguments) {
        PrintUsage(host);
        return decoder.ReportError(18);
    }
    const std::string& input = args[1];
    const std::string& output = args[2];
    // The same file under another spelling or through a link would be truncated.
    if (EqualIgnoringCase(input, output) || IsSameFile(input, output)) {
        PrintUsage(host);
        return decoder.ReportError(1);
    }
    if (NamesThisProgram(output)) {
        PrintUsage(host);
        return decoder.ReportError(17);
    }
    TUnspoolSwitches switches;
    if (ParseSwitches(argc - 1, args, switches) < 0) {
        PrintUsage(host);
        return decoder.ReportError(19);
    }
    // Filled by position, so the order must stay that of the fields in Selectors; two swapped
    // values would compile and give one record type the other's layout.
    decoder.selectors() = {switches.r, switches.m, switches.d, switches.p,
                           switches.u, switches.f, switches.s};
    decoder.SetQlxFlag(switches.t != 0);

    InputFile in;
    in.f = std::fopen(input.c_str(), "rb");
    if (!in.f) {
        host.Print(Printf("\n\tCannot open compress file: %s\n\n\n", input));
        return 2;
    }
    // Each reader returns 0 or its own error code. The output is not yet open, so a dump rejected
    // here leaves an existing station file untouched.
    if (int code = decoder.ReadHeader(in.f)) return decoder.ReportError(code);
    if (int code = decoder.ReadSetup(in.f)) return decoder.ReportError(code);
    if (int code = decoder.ReadStateTable(in.f)) return decoder.ReportError(code);
    if (!decoder.CheckFileLength(in.f)) return decoder.ReportError(10);
    // Three arguments mean no switches, hence fixed columns for every type, the layout the
    // estimate is made for.
    if (argc == 3 && !host.CheckDiskSpace(output, decoder.EstimateTextSize()))
        return decoder.ReportError(9);

    ConverterOutput out;
    if (!out.Open(output)) {
        host.Print(Printf("\n\tCannot create ASCII file: %s\n\n\n", output));
        return 3;
    }
    // With nothrow a failed allocation gives null and becomes error 14 instead of an exception.
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow)
                                          uint8_t[dump::TextDecoder::kBlockBufferSize]);
    if (!buffer) return decoder.ReportError(14);

    // The records the decoding leaves out are told through the program's output, when the
    // run ends: before the completion line, or after the error that stopped it.
    ToolRun run([&host](const std::string& text) { host.Tell(text); });
    const int result =
        decoder.Decode(in.f, out.stream(), {buffer.get(), dump::TextDecoder::kBlockBufferSize},
                       run.Refused(input, "record"), run.Flagged(input, "record"));
    std::fclose(in.f);
    in.f = nullptr;
    // Decode may return a code without recording it; recording it here lets the branch below
    // handle both kinds of failure.
    if (result != 0 && !decoder.HasError()) decoder.ReportError(result);
    if (decoder.HasError()) {
        // The recorded code is more exact than the result: after a failed block read Decode
        // returns 1 while the decoder holds 11, 12 or 13.
        const int code = decoder.errorCode();
        // The reason for a failed write is known to the output, so it is fetched before Discard
        // abandons the file.
        if (code == 20) decoder.AddErrorReason(out.error());
        if (OutputIsComplete(code))
            out.Keep();
        else
            out.Discard();
        // Codes 16 and 21 are still returned as failures, although their text file was kept.
        return code;
    }
    // Moving the file into place can itself fail, so success is announced only afterwards.
    if (!out.Keep()) return decoder.ReportError(20, out.error());
    run.Tell();
    host.Print("\nDecompression completed !!!\n");
    return 0;
}

// Takes the list UnspoolArguments builds. This host prints nothing, so failure shows in the
// returned code and the decoder's error text.
int RunUnspoolInProcess(const std::vector<std::string>& args,
                        dump::TextDecoder::ProgressHook progress, ToolRun::Teller tell) {
    InProcessUnspoolHost host(std::move(progress), std::move(tell));
    return UnspoolMain(args, host);
}

}  // namespace tarvex
