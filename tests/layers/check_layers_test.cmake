# The layers check on a small planted tree: a tree that keeps the layering
# passes, and each planted include against it fails the check, named in its
# message.
# Run as: cmake -DSOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.21)

# A tree in which every folder includes what it may.
function(write_clean_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/base/errors.h "#pragma once\n#include <string>\n#include <stdint.h>\n")
  file(WRITE ${root}/engine/day.h "#pragma once\n#include \"base/errors.h\"\n#include \"cycle.h\"\n#include <vector>\n")
  file(WRITE ${root}/engine/cycle.h "#pragma once\n")
  file(WRITE ${root}/engine/table.cpp "#include \"table.inc\"\n")
  file(WRITE ${root}/resources/table.inc "1,\n")
  file(WRITE ${root}/events/festivals.h "#pragma once\n#include \"engine/day.h\"\n")
  file(WRITE ${root}/userdates/store.h "#pragma once\n#include \"events/festivals.h\"\n#include \"engine/day.h\"\n")
  file(WRITE ${root}/forms/window.h "#pragma once\n#include <windows.h>\n#include \"base/errors.h\"\n")
  file(WRITE ${root}/winsvc/tooltip.h "#pragma once\n#include <commctrl.h>\n#include \"forms/window.h\"\n")
  file(WRITE ${root}/userdates_win/dialog.h
       "#pragma once\n#include \"winsvc/tooltip.h\"\n#include \"userdates/store.h\"\n#include <windows.h>\n")
  file(WRITE ${root}/shell/main_window.h
       "#pragma once\n#include \"winsvc/tooltip.h\"\n#include \"userdates_win/dialog.h\"\n#include \"resources/ids.h\"\n")
  file(WRITE ${root}/view/cells.cpp "#include \"shell/main_window.h\"\n#include \"userdates_win/dialog.h\"\n")
  file(WRITE ${root}/nav/keys.h "#pragma once\n#include \"view/sizes.h\"\n#include \"shell/main_window.h\"\n")
  file(WRITE ${root}/view/sizes.h "#pragma once\n")
  file(WRITE ${root}/dayicon/picture.h "#pragma once\n#include \"base/errors.h\"\n#include <vector>\n")
  file(WRITE ${root}/tray/icon.h "#pragma once\n#include <shellapi.h>\n#include \"forms/window.h\"\n#include \"dayicon/picture.h\"\n")
  file(WRITE ${root}/shell/tray_link.cpp "#include \"tray/icon.h\"\n#include \"shell/main_window.h\"\n")
  file(WRITE ${root}/tests/anything_test.cpp "#include <windows.h>\n#include \"view/cells.h\"\n")
endfunction()

function(run_check root result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${SOURCE_DIR}/cmake/check_layers.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

set(root ${WORK_DIR}/layers_fixture)
set(failures "")

write_clean_tree(${root})
run_check(${root} rc out)
if(NOT rc EQUAL 0)
  list(APPEND failures "the clean tree fails:\n${out}")
endif()

# Each case: the file planted (relative), its text, and what the message must name.
set(cases
  "engine/planted.h|#include <commctrl.h>|engine/planted.h: #include <commctrl.h>"
  "engine/planted.cpp|#include <windows.h>|engine/planted.cpp: #include <windows.h>"
  "base/planted.h|#include \"windows.h\"|base/planted.h: #include \"windows.h\""
  "events/planted.h|#include <oleacc.h>|events/planted.h: #include <oleacc.h>"
  "userdates/planted.cpp|#include <unistd.h>|userdates/planted.cpp: #include <unistd.h>"
  "engine/planted.cpp|#include \"forms/window.h\"|engine/ may not include forms/"
  "events/planted.cpp|#include \"userdates/store.h\"|events/ may not include userdates/"
  "forms/planted.cpp|#include \"engine/day.h\"|forms/ may not include engine/"
  "winsvc/planted.cpp|#include \"shell/main_window.h\"|winsvc/ may not include shell/"
  "shell/planted.cpp|#include \"view/sizes.h\"|shell/ may not include view/"
  "shell/planted.cpp|#include \"nav/keys.h\"|shell/ may not include nav/"
  "view/planted.cpp|#include \"nav/keys.h\"|view/ may not include nav/"
  "userdates_win/planted.cpp|#include \"shell/main_window.h\"|userdates_win/ may not include shell/"
  "userdates_win/planted.cpp|#include \"view/sizes.h\"|userdates_win/ may not include view/"
  "winsvc/planted.cpp|#include \"userdates_win/dialog.h\"|winsvc/ may not include userdates_win/"
  "forms/planted.cpp|#include \"userdates_win/dialog.h\"|forms/ may not include userdates_win/"
  "userdates/planted.cpp|#include \"userdates_win/dialog.h\"|userdates/ may not include userdates_win/"
  "forms/planted.cpp|#include \"winsvc/tooltip.h\"|forms/ may not include winsvc/"
  "tray/planted.cpp|#include \"shell/main_window.h\"|tray/ may not include shell/"
  "tray/planted.cpp|#include \"userdates_win/dialog.h\"|tray/ may not include userdates_win/"
  "forms/planted.cpp|#include \"tray/icon.h\"|forms/ may not include tray/"
  "userdates_win/planted.cpp|#include \"tray/icon.h\"|userdates_win/ may not include tray/"
  "dayicon/planted.cpp|#include <windows.h>|dayicon/planted.cpp: #include <windows.h>"
  "dayicon/planted.cpp|#include \"forms/window.h\"|dayicon/ may not include forms/"
  "view/deeper/planted.cpp|#include \"tools/dump.h\"|view/ may not include tools/"
  "extras/planted.cpp|#include <string>|extras/: a folder of sources the layers do not name")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 text)
  list(GET parts 2 expected)
  write_clean_tree(${root})
  file(WRITE ${root}/${file} "${text}\n")
  run_check(${root} rc out)
  string(FIND "${out}" "${expected}" at)
  if(rc EQUAL 0)
    list(APPEND failures "${file} with ${text}: the check passed")
  elseif(at EQUAL -1)
    list(APPEND failures "${file} with ${text}: the message does not name \"${expected}\":\n${out}")
  endif()
endforeach()

file(REMOVE_RECURSE ${root})
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
