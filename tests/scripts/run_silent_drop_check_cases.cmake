# The silent-drop check on tiny made-up source trees: each case plants one line in a reader's
# loop and says whether the check must fail on it.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${TREE})

# name @ file @ line planted (no semicolons: they split CMake lists, ";" stands as SEMI) @
# expected exit code (0 passes, 1 fails)
set(cases
  "a parse that continues@src/instruments/quenda/planted.cpp@        if (!ParseRecord(record, v)) continueSEMI@1"
  "a scan that continues@src/instruments/station/import_410_ascii.cpp@        if (!ScanForLoad(line, layout, f)) continueSEMI@1"
  "a decode that continues@src/import/em61/planted.cpp@        if (! DecodeEm61Mk2Record(record, 19, values) ) continue SEMI@1"
  "a member's parse@src/import/excess3/planted.cpp@        if (!reader.ParseLine(line)) continueSEMI@1"
  "a namespaced parse@src/instruments/t440/planted.h@        if (!tarvex::ParseStamp(line, 0, s)) continueSEMI@1"
  "a column file reader@src/import/surfer/planted.cpp@        if (!ParseSurferDateTime(d, t, 0, code)) continueSEMI@1"
  "excused on its line@src/instruments/rbs/planted.cpp@        if (!ParseRbsGpsLine(line, fix)) continueSEMI  // not a record: other sentences@0"
  "an excuse without a reason@src/instruments/rbs/planted.cpp@        if (!ParseRbsGpsLine(line, fix)) continueSEMI  // not a record:@1"
  "noted before it continues@src/instruments/sarvo/planted.cpp@        if (!parsed) continueSEMI@0"
  "a comment@src/instruments/sarvo/planted.cpp@        // if (!ParseLine(line)) continueSEMI@0"
  "outside the readers@src/positioning/planted.cpp@        if (!ParseRecord(record, v)) continueSEMI@0"
  "another shell@src/instruments/station/station_reader.cpp@        if (!ParseRecord(record, v)) continueSEMI@0"
)

set(failed "")
foreach(entry IN LISTS cases)
  string(REPLACE "@" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  list(GET parts 2 line)
  list(GET parts 3 expected)
  string(REPLACE "SEMI" ";" line "${line}")
  string(MAKE_C_IDENTIFIER "${name}" folder)
  set(root ${TREE}/${folder})
  file(WRITE ${root}/${path} "// made up\nvoid Read() {\n${line}\n}\n")
  execute_process(COMMAND ${PYTHON} ${CHECK} ${root}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    list(APPEND failed "${name}: exit ${rc}, expected ${expected}\n${out}${err}")
  elseif(expected EQUAL 1 AND NOT out MATCHES "${path}:3:")
    list(APPEND failed "${name}: the report does not name ${path}:3\n${out}")
  endif()
endforeach()

if(failed)
  string(JOIN "\n" text ${failed})
  message(FATAL_ERROR "${text}")
endif()
