# The layering check on tiny made-up source trees: each case plants one line in a file of a
# clean tree and says whether the check must pass (0), fail on the include (1) or refuse the
# rules (2), and what its report must say.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${TREE})

set(clean_rules [[
platform:
model:       platform
model/doc:   model
export:      model
views:       export
gui:         platform wx
model/ui:    model gui
export/ui:   export model/ui
views/ui:    views model/ui
]])

# A clean tree: each folder includes what is beneath it.
function(write_clean_tree root)
  file(WRITE ${root}/src/LAYERS "${clean_rules}")
  file(WRITE ${root}/src/platform/p.h "#pragma once\n")
  file(WRITE ${root}/src/model/m.h "#include \"platform/p.h\"\n")
  file(WRITE ${root}/src/model/m.cpp "#include \"m.h\"\n#include <vector>\n")
  file(WRITE ${root}/src/model/doc/d.h "#include \"model/m.h\"\n")
  file(WRITE ${root}/src/export/e.h "#include \"model/m.h\"\n")
  file(WRITE ${root}/src/views/v.h "#include \"export/e.h\"\n")
  file(WRITE ${root}/src/model/ui/w.h "#include <wx/window.h>\n#include \"model/m.h\"\n")
  file(WRITE ${root}/src/export/ui/ew.h "#include \"model/ui/w.h\"\n#include \"export/e.h\"\n")
  file(WRITE ${root}/src/views/map/ui/vw.h "#include \"model/ui/w.h\"\n#include \"views/v.h\"\n")
  file(WRITE ${root}/known.txt "# nothing to move\n")
endfunction()

function(run_check root out_rc out_text)
  execute_process(COMMAND ${PYTHON} ${CHECK} ${root} ${root}/known.txt ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

# name @ file planted in @ line planted as line 3 @ expected exit code @ text the report must hold
set(cases
  "a clean tree@src/views/v2.cpp@#include \"model/m.h\"@0@keeps to src/LAYERS"
  "an include from beside the file@src/model/m2.cpp@#include \"m.h\"@0@keeps to src/LAYERS"
  "a ui folder sees its area and the document window@src/export/ui/ew2.cpp@#include \"model/ui/w.h\"@0@keeps"
  "an outside folder sees a folder's sublayers@src/views/v2.cpp@#include \"model/doc/d.h\"@0@keeps to src/LAYERS"
  "a folder's part includes a sublayer above it@src/model/m2.cpp@#include \"model/doc/d.h\"@1@src/model/m2.cpp:3: includes \"model/doc/d.h\", but model may not include model/doc"
  "an include upwards@src/model/m2.cpp@#include \"views/v.h\"@1@src/model/m2.cpp:3: includes \"views/v.h\", but model may not include views"
  "a relative include upwards@src/model/m2.cpp@#include \"../views/v.h\"@1@src/model/m2.cpp:3:"
  "wx in a headless folder@src/model/m2.cpp@#include <wx/string.h>@1@src/model/m2.cpp:3: includes \"wx/string.h\", but model may not include wx"
  "a headless folder includes a ui folder@src/views/v2.cpp@#include \"views/map/ui/vw.h\"@1@src/views/v2.cpp:3:.*views may not include views/ui"
  "a ui folder includes another area's ui folder@src/views/map/ui/vw2.cpp@#include \"export/ui/ew.h\"@1@src/views/map/ui/vw2.cpp:3:.*views/ui may not include export/ui"
  "folders include each other@src/export/e2.cpp@#include \"views/v.h\"@1@circle: export -> views -> export"
  "a source file at the root of src@src/stray.cpp@#include \"model/m.h\"@2@src/stray.cpp: a source file at the root of src/ belongs to no layer"
)

set(failed "")
foreach(entry IN LISTS cases)
  string(REPLACE "@" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 planted_in)
  list(GET parts 2 line)
  list(GET parts 3 expected)
  list(GET parts 4 expected_text)
  string(MAKE_C_IDENTIFIER "${name}" folder)
  set(root ${TREE}/${folder})
  write_clean_tree(${root})
  file(WRITE ${root}/${planted_in} "// made up\n#include \"platform/p.h\"\n${line}\n")
  run_check(${root} rc text)
  if(NOT rc EQUAL expected)
    list(APPEND failed "${name}: exit ${rc}, expected ${expected}\n${text}")
  elseif(NOT text MATCHES "${expected_text}")
    list(APPEND failed "${name}: the report does not say \"${expected_text}\"\n${text}")
  endif()
endforeach()

# The known list: a listed violation passes, a listed one that no longer occurs fails, and
# --list writes the list that makes today's tree pass.
set(root ${TREE}/known_list)
write_clean_tree(${root})
file(WRITE ${root}/src/model/m2.cpp "#include \"views/v.h\"\n")
file(WRITE ${root}/known.txt "src/model/m2.cpp -> views/v.h\n")
run_check(${root} rc text)
if(NOT rc EQUAL 0)
  list(APPEND failed "a listed violation: exit ${rc}, expected 0\n${text}")
endif()
file(WRITE ${root}/src/model/m2.cpp "#include \"model/m.h\"\n")
run_check(${root} rc text)
if(NOT rc EQUAL 1 OR NOT text MATCHES "\"src/model/m2.cpp -> views/v.h\" no longer occurs")
  list(APPEND failed "a listed violation that is gone: exit ${rc}, expected 1 naming the entry\n${text}")
endif()
file(WRITE ${root}/src/model/m2.cpp "#include \"views/v.h\"\n#include <wx/string.h>\n")
run_check(${root} rc listed --list)
file(WRITE ${root}/known.txt "${listed}")
run_check(${root} rc text)
if(NOT rc EQUAL 0 OR NOT listed MATCHES "src/model/m2.cpp -> views/v.h\nsrc/model/m2.cpp -> wx/string.h\n")
  list(APPEND failed "the check with the list it wrote: exit ${rc}, expected 0\n${listed}\n${text}")
endif()

# Rules that cannot hold are refused before any include is looked at.
# name @ line added to the rules @ text the refusal must hold
set(rule_cases
  "rules in a circle@model: platform views@the rules go in a circle: export -> model -> views -> export"
  "a headless folder granted a ui folder@export: model model/ui@export is headless and may never include model/ui"
  "a headless folder granted wx@platform: wx@platform is headless and may never include wx"
  "a name without a line@views: export maps@\"maps\", which has no line"
  "a sublayer of a folder without a line@maps/x: model@maps/x is a part of maps, which has no line"
  "a sublayer without its folder@model/gone: model@model/gone has a line, but there is no such folder"
)
foreach(entry IN LISTS rule_cases)
  string(REPLACE "@" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 rule)
  list(GET parts 2 expected_text)
  string(MAKE_C_IDENTIFIER "${name}" folder)
  set(root ${TREE}/${folder})
  write_clean_tree(${root})
  # The added line replaces the folder's own line.
  string(REGEX MATCH "^[^:]+" ruled "${rule}")
  string(REGEX REPLACE "(^|\n)${ruled}:[^\n]*" "\\1" rules "${clean_rules}")
  file(WRITE ${root}/src/LAYERS "${rules}${rule}\n")
  run_check(${root} rc text)
  if(NOT rc EQUAL 2 OR NOT text MATCHES "${expected_text}")
    list(APPEND failed "${name}: exit ${rc}, expected 2 saying \"${expected_text}\"\n${text}")
  endif()
endforeach()

# A new folder needs its own line.
set(root ${TREE}/new_folder)
write_clean_tree(${root})
file(WRITE ${root}/src/maps/x.cpp "#include \"model/m.h\"\n")
run_check(${root} rc text)
if(NOT rc EQUAL 2 OR NOT text MATCHES "no line for maps")
  list(APPEND failed "a folder without a line: exit ${rc}, expected 2\n${text}")
endif()

if(failed)
  string(JOIN "\n" text ${failed})
  message(FATAL_ERROR "${text}")
endif()
