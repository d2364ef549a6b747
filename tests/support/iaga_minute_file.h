// A small IAGA 2002 minute file as an observatory writes it: four header records and a
// comment before the column names, F reported but never recorded (88888), and the first
// sample of X missing (99999), so only the second row holds a reading.
#pragma once

#include <string>

namespace tarvex::test {

// `secondX` is the X value of the second minute, the file's one reading, written as four
// characters ("1.50") so the columns stay aligned.
inline std::string IagaMinuteFile(const std::string& secondX) {
    return " Format                 IAGA-2002                                    |\r\n"
           " IAGA CODE              ABC                                          |\r\n"
           " Reported               XYZF                                         |\r\n"
           " Data Type              variation                                    |\r\n"
           " # one comment                                                       |\r\n"
           "DATE       TIME         DOY     ABCX      ABCY      ABCZ      ABCF   |\r\n"
           "2024-01-01 00:00:00.000 001     99999.00     2.00      3.00  88888.00\r\n"
           "2024-01-01 00:01:00.000 001        " +
           secondX + "      2.00      3.00  88888.00\r\n";
}

}  // namespace tarvex::test
