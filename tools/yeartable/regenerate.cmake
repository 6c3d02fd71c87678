# Re-runs the year table generator into OUT and fails unless every generated
# file is byte for byte the committed one in EXPECTED.
# cmake -DNODE=... -DGENERATOR=.../generate.mjs -DEXPECTED=.../resources -DOUT=... -P regenerate.cmake
foreach(var NODE GENERATOR EXPECTED OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "regenerate.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${NODE}" "${GENERATOR}" --out "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed (${result})")
endif()

set(failed 0)
foreach(name yeartable.rc yeartable.inc yeartable.records.txt solarterms.inc)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${EXPECTED}/${name}"
                  RESULT_VARIABLE different)
  if(different)
    message(SEND_ERROR "${name}: the generator's output differs from the committed resources/${name}")
    set(failed 1)
  else()
    message(STATUS "${name}: identical")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "regenerate the table (node tools/yeartable/generate.mjs) and commit it")
endif()
