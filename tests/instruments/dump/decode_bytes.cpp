/*
 * Runs dump bytes through the text decoder by way of a temporary file and gathers codes, error
 * text and station text in one outcome. Header, setup and state table are read in that order from
 * one stream, then the length is checked if asked, and the records are decoded last. The first
 * step to fail ends the run, and every exit passes through the same closing step.
 */
#include "decode_bytes.h"

#include <cstdio>
#include <vector>

namespace tarvex::test {

DecodeOutcome DecodeBytes(const std::vector<uint8_t>& bytes, const DecodeSetup& setup,
                          dump::TextDecoder* given) {
    dump::TextDecoder local;
    // A caller that passes its own decoder can inspect it afterwards; its earlier error state is
    // cleared first.
    dump::TextDecoder& d = given ? *given : local;
    DecodeOutcome o;
    d.ResetErrorState();
    d.SetProfile(setup.profile);
    d.selectors() = setup.selectors;
    d.SetQlxFlag(setup.qlx);
    d.SetProgressHook(setup.hook);

    std::FILE* in = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), in);
    std::fflush(in);
    std::FILE* out = setup.outputPath ? std::fopen(setup.outputPath, "w+b") : std::tmpfile();

    auto finish = [&](int code) {
        o.checks = code;
        if (code) d.ReportError(code);
        o.errorCode = d.HasError() ? d.errorCode() : 0;
        o.errorText = d.errorText();
        // Text is read back only from the temporary file; with an outputPath, o.text stays empty
        // and the caller reads the file.
        if (out && !setup.outputPath) {
            std::fflush(out);
            std::rewind(out);
            char buf[65536];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, out)) > 0) o.text.append(buf, n);
        }
        if (out) std::fclose(out);
        std::fclose(in);
        return o;
    };
    if (int r = d.ReadHeader(in)) return finish(r);
    if (int r = d.ReadSetup(in)) return finish(r);
    if (int r = d.ReadStateTable(in)) return finish(r);
    if (setup.checkLength && !d.CheckFileLength(in)) return finish(10);
    std::vector<uint8_t> buffer(dump::TextDecoder::kBlockBufferSize);
    o.result = d.Decode(in, out, buffer, o.refused, o.flagged);
    // An error the decoder has already recorded is kept, not replaced by the bare result code.
    if (o.result && !d.HasError()) d.ReportError(o.result);
    return finish(0);
}

}  // namespace tarvex::test
