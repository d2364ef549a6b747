# The doc-path check on a tiny made-up repository: each case plants one line in its document
# and says whether the check must pass (0) or fail (1) and what its report must say.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/allowed_list_cases.cmake)
file(REMOVE_RECURSE ${TREE})

function(write_tree root)
  file(WRITE ${root}/dev "#!/bin/sh\n")
  file(WRITE ${root}/.ci/run "#!/bin/sh\n")
  file(WRITE ${root}/src/LAYERS "model:\n")
  file(WRITE ${root}/src/model/open/openers.h "#pragma once\n")
  file(WRITE ${root}/src/settings/kvr_settings.h "#pragma once\n")
  file(WRITE ${root}/src/export/column/writer.cpp "\n")
  file(WRITE ${root}/tests/scripts/check.py "\n")
endfunction()

# name @ line planted in the document @ expected exit code @ text the report must hold
set(cases
  "paths from the root and from src@See `src/model/open/openers.h`, `model/open/openers.h` and `tests/scripts/check.py`.@0@every path"
  "the developer script and CI@Run `./dev test` (CI runs `.ci/run`).@0@every path"
  "a folder, a pattern and a placeholder@`model/open/`, `settings/*_settings.h` and `export/<kind>/`@0@every path"
  "words that are no repository paths@`build/test`, `~/.config/x.ini`, `/dev/ttyUSB0`, `slot::`, `ui/`, `A=b/c`@0@every path"
  "a moved header@`model/open/open_chain.cpp` orders the openers.@1@doc.md:3: `model/open/open_chain.cpp` names src/model/open/open_chain.cpp, which does not exist"
  "a stale path from the root@`tests/scripts/gone.py`@1@`tests/scripts/gone.py` names tests/scripts/gone.py"
  "a file where a folder is named@`model/open/openers.h/`@1@names src/model/open/openers.h/"
  "a pattern that matches nothing@`settings/*_store.h`@1@names src/settings/._store.h"
  "a placeholder under a missing folder@`export/gone/<kind>/`@1@names src/export/gone/<kind>/"
  "a folder that is gone@`olddir/reader.cpp`@1@`olddir/reader.cpp` is in no folder"
  "a missing developer script@`./bench.sh`@1@names bench.sh"
)

set(failed "")
foreach(entry IN LISTS cases)
  case_fields("${entry}" name line expected expected_text)
  set(root ${TREE}/${folder})
  write_tree(${root})
  # The line sits among a fenced block's paths, which are examples and never checked.
  file(WRITE ${root}/doc.md "# Layout\n\n${line}\n\n```cpp\n#include \"`nowhere/x.h`\"\n```\n")
  execute_process(COMMAND ${PYTHON} ${CHECK} ${root} ${root}/doc.md
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  expect_case_outcome("${name}" ${expected} "${expected_text}")
endforeach()
report_failed_cases()
