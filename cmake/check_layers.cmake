# Fails when a source file includes a header of a layer above its own:
# base/ stands alone, engine/ uses base/, forms/ uses base/ (never engine/),
# and neither base/ nor engine/ includes a Windows header.
# Run as: cmake -DSOURCE_DIR=<source folder> -P check_layers.cmake
set(allowed_base "")
set(allowed_engine "base")
set(allowed_forms "base|forms")
set(all_layers "base|engine|forms|shell|view|nav|winsvc")

set(failures "")
foreach(layer base engine forms)
  file(GLOB sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(line MATCHES "\"(${all_layers})/" AND NOT line MATCHES "\"(${layer}|${allowed_${layer}})/")
        list(APPEND failures "${source}: ${line}")
      endif()
      if(NOT layer STREQUAL "forms" AND line MATCHES "<windows\\.h>")
        list(APPEND failures "${source}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes against the layering:\n  ${text}")
endif()
