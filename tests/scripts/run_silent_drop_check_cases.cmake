# The silent-drop check on tiny made-up source trees: each case plants the body of a reader
# function in one file and says whether the check must fail on it, and on which line.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/allowed_list_cases.cmake)
file(REMOVE_RECURSE ${TREE})

# name @ file @ body planted from line 3 (";" stands as SEMI, a line end as NL: both split
# CMake lists) @ expected exit code (0 passes, 1 fails) @ the line the report names @ entries
# of the pending list, if any
set(cases
  # The forms a reader leaves a record out with.
  "a parse that continues@src/instruments/quenda/planted.cpp@while (std::getline(in, line)) {NL    if (!ParseRecord(line, v)) continueSEMINL}@1@4@"
  "a multi-line if with braces@src/kvr/planted.cpp@while (std::getline(in, line)) {NL    if (!ParseRecord(line,NL                     v)) {NL        continueSEMINL    }NL}@1@6@"
  "an empty result of a read@src/positioning/gps_babel/planted.cpp@while (NextTextLine(reader, line)) {NL    const auto fields = Fields(line)SEMINL    if (fields.empty()) continueSEMINL}@1@5@"
  "a flag set by a parse@src/model/document/planted.cpp@for (ReadLine(in, line)SEMI !in.eof()SEMI ReadLine(in, line)) {NL    const bool ok = Parse(line)SEMINL    if (!ok) continueSEMINL}@1@5@"
  "a break on a bad line@src/import/iaga2002/planted.cpp@while (std::fgets(buffer, n, file)) {NL    if (!Parse(buffer)) breakSEMINL}@1@4@"
  "a return false on a bad record@src/kvr/planted.cpp@while (ReadRecord(file, bytes)) {NL    if (!Valid(bytes)) return falseSEMINL}@1@4@"
  "a return of nothing@src/import/prefixed/planted.cpp@while (std::getline(in, line)) {NL    if (!Parse(line)) return {}SEMINL}@1@4@"
  "a skip in a loop that reads in its body@src/positioning/gps_interpolation/planted.cpp@for (SEMISEMI) {NL    if (!NextTextLine(reader, line)) breakSEMINL    if (!Parse(line)) continueSEMINL}@1@5@"
  "a do-while reader@src/instruments/station/planted.cpp@do {NL    if (!Parse(line)) continueSEMINL} while (ReadLine(in, line))SEMI@1@4@"
  "a skip in a nested block@src/processing/planted.cpp@while (ReadWholeLine(in, line)) {NL    if (Wanted(line)) {NL        if (!Parse(line)) continueSEMINL    }NL}@1@5@"
  "an excuse without a reason@src/instruments/rbs/planted.cpp@while (std::getline(in, line)) {NL    if (!Parse(line)) continueSEMI  // not a record:NL}@1@4@"
  "a note elsewhere in the loop@src/instruments/sarvo/planted.cpp@RefusedLines refusedSEMINLwhile (std::getline(in, line)) {NL    if (Cut(line)) {NL        refused.Note(1, line)SEMINL        continueSEMINL    }NL    if (!Parse(line)) continueSEMINL}@1@9@"
  "a note on something else@src/instruments/t450/planted.cpp@while (std::getline(in, line)) {NL    if (!Parse(line)) {NL        log.Note(1, line)SEMINL        continueSEMINL    }NL}@1@6@"
  # The forms that leave nothing out in silence.
  "noted in its block@src/instruments/quenda/planted.cpp@RefusedLines refusedSEMINLwhile (std::getline(in, line)) {NL    if (!Parse(line)) {NL        refused.Note(1, line, 'c')SEMINL        continueSEMINL    }NL}@0@@"
  "noted through a pointer@src/import/em61/planted.cpp@RefusedLines* leftOut = nullptrSEMINLwhile (std::getline(in, line)) {NL    if (!Parse(line)) {NL        if (leftOut) leftOut->Note(1, line)SEMINL        breakSEMINL    }NL}@0@@"
  "noted by a helper@src/import/excess3/planted.cpp@RefusedLines refusedSEMINLauto refuse = [&](const std::string& text) { refused.Note(1, text)SEMI }SEMINLwhile (std::getline(in, line)) {NL    if (!Parse(line)) {NL        refuse(line)SEMINL        continueSEMINL    }NL}@0@@"
  "the refused lines handed to the parse@src/import/surfer/planted.cpp@RefusedLines refusedSEMINLwhile (std::getline(in, line)) {NL    if (!ParseOrRefuse(line, refused)) continueSEMINL}@0@@"
  "the end of the input@src/positioning/planted.cpp@for (SEMISEMI) {NL    if (!NextTextLine(reader, line)) breakSEMINL    Keep(line)SEMINL}@0@@"
  "excused on its line@src/instruments/rbs/planted.cpp@while (std::getline(in, line)) {NL    if (!ParseGps(line, fix)) continueSEMI  // not a record: other sentencesNL}@0@@"
  "excused above its if@src/kvr/planted.cpp@while (std::getline(in, line)) {NL    // not a record: the line naming the columnsNL    if (first) {NL        first = falseSEMINL        continueSEMINL    }NL}@0@@"
  "a detector excused at its loop@src/instruments/t450/planted.cpp@// nothing left out: a detector, its first lines tell the formatNLfor (int i = 0SEMI i < 5 && std::getline(in, line)SEMI ++i) {NL    if (line.empty()) continueSEMINL    if (IsLog(line)) return 1SEMINL}@0@@"
  "a cancel@src/import/xyz/planted.cpp@while (std::getline(in, line)) {NL    if (progress.CancelAsked()) return 0SEMINL    Keep(line)SEMINL}@0@@"
  "a reader object's Next, whatever its name@src/import/surfer/planted.cpp@SurferFileReader reader(path)SEMINLwhile (reader.Next(n, columns)) {NL    if (!Parse(columns)) continueSEMINL}@1@5@"
  "a record that settles itself@src/positioning/planted.cpp@TextLineReader reader(file)SEMINLTextRecord line(refused)SEMINLwhile (reader.Next(line)) {NL    if (!Parse(line.Text())) continueSEMINL    line.Keep()SEMINL}@0@@"
  "a read into a binary record, whatever the call is named@src/kvr/planted.cpp@BinaryRecord<Bytes> record(refused)SEMINLwhile (walk.Take(record)) {NL    if (!Valid(record.Data())) continueSEMINL    record.Keep()SEMINL}@0@@"
  "a record type named with using@src/kvr/planted.cpp@using PlantedRecord = BinaryRecord<Bytes>SEMINLPlantedRecord record(refused)SEMINLwhile (ReadRecord(file, record)) {NL    if (!Valid(record.Data())) breakSEMINL    record.Keep()SEMINL}@0@@"
  "a sniffer's look at a file's kind@src/instruments/quenda/planted.cpp@PlantedSniffer sniffer(head)SEMINLwhile (sniffer.NextRecord(record)) {NL    if (IsLog(record)) return 1SEMINL}@0@@"
  "a reader's look is a read@src/instruments/quenda/planted.cpp@PlantedReader sniffer(head)SEMINLwhile (sniffer.NextRecord(record)) {NL    if (IsLog(record)) return 1SEMINL}@1@5@"
  "a loop that reads nothing@src/instruments/quenda/planted.cpp@for (int i = 0SEMI i < nSEMI ++i) {NL    if (!Parse(values[i])) continueSEMINL}@0@@"
  "a comment@src/instruments/sarvo/planted.cpp@while (std::getline(in, line)) {NL    // if (!ParseLine(line)) continueSEMINL    Keep(line)SEMINL}@0@@"
  "a string@src/instruments/sarvo/planted.cpp@while (std::getline(in, line)) {NL    Log(\"if (!Parse(line)) continueSEMI\")SEMINL}@0@@"
  "a lambda's return@src/processing/planted.cpp@while (std::getline(in, line)) {NL    values.push_back([&] { return Parse(line)SEMI }())SEMINL}@0@@"
  "a switch's break@src/instruments/station/planted.cpp@while (std::getline(in, line)) {NL    switch (Kind(line)) {NL        case 1:NL            Keep(line)SEMINL            breakSEMINL        default:NL            Mark(line)SEMINL            breakSEMINL    }NL}@0@@"
  # The list of drops not mended yet.
  "a pending drop@src/import/xyz/planted.cpp@while (std::getline(in, line)) {NL    if (line.size() < 2) continueSEMINL}@0@@src/import/xyz/planted.cpp: if (line.size() < 2) continueSEMI"
  "a pending entry that no longer drops@src/import/xyz/planted.cpp@while (std::getline(in, line)) {NL    Keep(line)SEMINL}@1@@src/import/xyz/planted.cpp: if (line.size() < 2) continueSEMI"
)

set(failed "")
foreach(entry IN LISTS cases)
  case_fields("${entry}" name path body expected line pending)
  string(REPLACE "SEMI" ";" body "${body}")
  string(REPLACE "NL" "\n" body "${body}")
  string(REPLACE "SEMI" ";" pending "${pending}")
  set(root ${TREE}/${folder})
  file(WRITE ${root}/${path} "// made up\nvoid Read(std::istream& in) {\n${body}\n}\n")
  set(arguments ${root})
  if(pending)
    file(WRITE ${root}/pending.txt "${pending}\n")
    list(APPEND arguments ${root}/pending.txt)
  endif()
  execute_process(COMMAND ${PYTHON} ${CHECK} ${arguments}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(named "")
  if(line)
    set(named "${path}:${line}:")
  endif()
  expect_case_outcome("${name}" ${expected} "${named}")
endforeach()
report_failed_cases()
