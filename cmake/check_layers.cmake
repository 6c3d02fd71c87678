# Fails when a source file includes what its folder may not.  The folders, top
# down; each may include itself and the folders listed for it:
#
#   view/ nav/   the month view and the navigation of the main window
#   shell/       start and the main window's class
#   winsvc/      window services: tooltip, flat look, subclassing, About box,
#                screen-reader objects, the user's dates on disk (so it may use
#                the portable folders as well)
#   forms/       the forms layer over Win32
#   base/        what every layer shares
#
# and beside them the portable folders, which hold no Windows header (nor any
# other system header; only the C++ and C standard libraries):
#
#   engine/      the calendar engine, on base/
#   events/      festivals, holidays and solar terms, on engine/ and base/
#   userdates/   the user's dates, on events/, engine/ and base/
#
# resources/ holds data and identifiers only; every folder may include it.
# A new folder of sources must be added here before the check passes.
#
# Run as: cmake -DSOURCE_DIR=<source folder> -P check_layers.cmake
cmake_minimum_required(VERSION 3.21)

set(portable base engine events userdates)
set(uses_base "")
set(uses_engine base)
set(uses_events engine base)
set(uses_userdates events engine base)
set(uses_forms base)
set(uses_winsvc forms engine events userdates base)
set(uses_shell winsvc forms engine events userdates base)
set(uses_view nav shell winsvc forms engine events userdates base)
set(uses_nav view shell winsvc forms engine events userdates base)
set(layers view nav shell winsvc forms base engine events userdates)
# Folders that hold no sources of the program.
set(outside tests tools bench build cmake docs scripts resources)

# The headers of the C++ standard library have no extension; these are the C
# library's.
set(c_headers assert complex ctype errno fenv float inttypes iso646 limits locale math setjmp signal
              stdalign stdarg stdbool stddef stdint stdio stdlib string tgmath time uchar wchar wctype)
list(JOIN c_headers "|" c_headers)

set(failures "")
file(GLOB children LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder ${children})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder} OR folder MATCHES "^\\." OR folder IN_LIST outside)
    continue()
  endif()
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    continue()
  endif()
  if(NOT folder IN_LIST layers)
    list(APPEND failures "${folder}/: a folder of sources the layers do not name (add it to cmake/check_layers.cmake)")
    continue()
  endif()
  set(allowed ${folder} resources ${uses_${folder}})
  foreach(source ${sources})
    get_filename_component(here ${source} DIRECTORY)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(path ${CMAKE_MATCH_1})
        if(path MATCHES "^([^/]+)/")
          if(NOT CMAKE_MATCH_1 IN_LIST allowed)
            list(APPEND failures "${source}: ${line}  (${folder}/ may not include ${CMAKE_MATCH_1}/)")
          endif()
        elseif(NOT EXISTS ${here}/${path} AND NOT EXISTS ${SOURCE_DIR}/resources/${path})
          list(APPEND failures "${source}: ${line}  (neither beside it nor in resources/)")
        endif()
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
        set(header ${CMAKE_MATCH_1})
        if(folder IN_LIST portable AND NOT header MATCHES "^[a-z_]+$" AND NOT header MATCHES "^(${c_headers})\\.h$")
          list(APPEND failures "${source}: ${line}  (${folder}/ is portable: standard headers only)")
        endif()
      elseif(folder IN_LIST portable)
        list(APPEND failures "${source}: ${line}  (an include the check cannot read)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes against the layering:\n  ${text}")
endif()
