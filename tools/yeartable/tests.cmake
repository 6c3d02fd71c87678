# Checks of the year table, run by ctest in the native configuration.  They
# need node (NODE_EXECUTABLE) and the packages of tools/yeartable, installed
# by `npm ci --prefix tools/yeartable` (scripts/setup-tests.sh does both).
set(YEARTABLE_DIR ${CMAKE_SOURCE_DIR}/tools/yeartable)
set(YEARTABLE_RESOURCES ${CMAKE_SOURCE_DIR}/resources)

# Without node every check is still there, and fails saying why.
if(NOT NODE_EXECUTABLE)
  message(WARNING "node not found: the year table checks will fail")
  foreach(name yeartable_regenerate yeartable_table yeartable_dump yeartable_oracle yeartable_terms yeartable_windres)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -P ${YEARTABLE_DIR}/no-node.cmake)
    set_tests_properties(${name} PROPERTIES LABELS yeartable)
  endforeach()
  return()
endif()

# The generator reproduces the committed table byte for byte.
add_test(NAME yeartable_regenerate
         COMMAND ${CMAKE_COMMAND} -DNODE=${NODE_EXECUTABLE} -DGENERATOR=${YEARTABLE_DIR}/generate.mjs
                 -DEXPECTED=${YEARTABLE_RESOURCES} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/yeartable-regenerated
                 -P ${YEARTABLE_DIR}/regenerate.cmake)

# Packing, layouts and every day of the committed table against the source.
add_test(NAME yeartable_table COMMAND ${NODE_EXECUTABLE} ${YEARTABLE_DIR}/check-table.mjs ${YEARTABLE_RESOURCES})

# The real engine over the whole table.
add_test(NAME yeartable_dump COMMAND ${NODE_EXECUTABLE} ${YEARTABLE_DIR}/check-dump.mjs $<TARGET_FILE:calendar-dump>)

# 1968-2049 against an independent implementation of the Vietnamese calendar.
add_test(NAME yeartable_oracle COMMAND ${NODE_EXECUTABLE} ${YEARTABLE_DIR}/check-oracle.mjs ${YEARTABLE_RESOURCES})

# The solar terms of 1900-2049 against two independent computations, as UTC moments.
add_test(NAME yeartable_terms COMMAND ${NODE_EXECUTABLE} ${YEARTABLE_DIR}/check-terms.mjs ${YEARTABLE_RESOURCES})

set_tests_properties(yeartable_regenerate yeartable_table yeartable_dump yeartable_oracle yeartable_terms
                     PROPERTIES LABELS yeartable)

# The string table as GNU windres compiles it holds the same bytes.
find_program(YEARTABLE_WINDRES NAMES x86_64-w64-mingw32-windres i686-w64-mingw32-windres windres)
if(YEARTABLE_WINDRES)
  add_test(NAME yeartable_windres
           COMMAND ${NODE_EXECUTABLE} ${YEARTABLE_DIR}/check-rc.mjs ${YEARTABLE_WINDRES} ${YEARTABLE_RESOURCES})
  set_tests_properties(yeartable_windres PROPERTIES LABELS yeartable)
endif()
