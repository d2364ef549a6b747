// The dialog of File > Utilities > Quenda BIN->ASCII: the trigger file, the text file to
// write, the parser file that decodes the device's records (loaded, edited and saved here),
// the device's record length and the time source.
#pragma once

#include <string>

#include "import/binary_parser/binary_parser.h"
#include "import/quenda_binary/quenda_parser_file.h"
#include "import/ui/log_conversion_dlgs.h"

class wxCheckBox;
class wxTextCtrl;

namespace tarvex {

class CQuendaBinaryToAsciiDlg : public CLogConversionDlg {
public:
    enum : int {
        kIdOutputPath = 1631,
        kIdInputPath = 1632,
        kIdBrowseInputPath = 1633,
        kIdBrowseOutputPath = 1634,
        kIdEditParser = 1635,
        kIdRecordLength = 1636,
        kIdSaveParser = 1637,
        kIdTriggerTime = 1542,
        kIdParserPath = 1543,
        kIdBrowseParser = 1544,
    };
    explicit CQuendaBinaryToAsciiDlg(wxWindow* parent);

    std::string m_strParserFile;
    bool m_bUseTriggerTime = false;
    int m_nRecordLength = 0;  // bytes of the device's record, before the logger's trigger data

    // The parser the conversion uses, and the rest of its file.
    CBinaryParser m_parser;
    QuendaParserHeader m_header;
    int m_bParserLoaded = 1;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // Reads the parser file named in the dialog (nothing for an empty name); a file that
    // cannot be read is reported and leaves the parser unloaded.
    void LoadParserFile();
    // The checks of OK, loading a parser file named but not loaded yet; true when the
    // conversion can run.
    bool AcceptOk();
    // The typed record length into m_nRecordLength; false, with the field refused, when it is
    // not a whole number of bytes a record can have.
    bool ReadRecordLength();
    void OnOk() override;

    void OnBrowseParser();
    void OnEditParser();  // "Parser...": the binary parser dialog over the loaded parser
    void OnSaveParser();  // "Save parser...": asks for a name and writes the parser file
    // Writes the parser file to the dialog's parser path; false after telling the user.
    bool SaveParserFile();

private:
    // The parser holds the file the dialog names.
    bool ParserMatchesPath() const;

    wxTextCtrl* m_parserPath;
    wxCheckBox* m_trigger;
    wxTextCtrl* m_recordLength;
    std::string m_strLoadedParserFile;  // the file the parser came from or went to
};

}  // namespace tarvex
