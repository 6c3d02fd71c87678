# Fails when a source file includes what its folder may not.  Which way each
# folder may include is this one table: a folder may include itself, the
# folders named after it, and resources/ (data and identifiers only).  The
# portable folders (marked "portable") hold no Windows header, nor any other
# system header: only the C++ and C standard libraries.  A new folder of
# sources must be added here before the check passes.
#
# Run as: cmake -DSOURCE_DIR=<source folder> -P check_layers.cmake
cmake_minimum_required(VERSION 3.21)

set(layer_table
  # folder         kind       may include
  # the navigation of the main window (selectors, span, slider, day selection, keys)
  "nav           | windows  | view shell tray userdates_win winsvc forms almanac engine events userdates dayicon base"
  # the month view of the main window
  "view          | windows  | shell tray userdates_win winsvc forms almanac engine events userdates dayicon base"
  # start-up and the main window's class
  "shell         | windows  | tray userdates_win winsvc forms almanac engine events userdates dayicon base"
  # living in the notification area: the icon, the single running copy, the
  # start with Windows
  "tray          | windows  | forms dayicon base"
  # the user's dates on Windows: the store, the settings, the dialogs, the
  # reminder, the export command
  "userdates_win | windows  | winsvc forms engine events userdates base"
  # window services: tooltip, flat look, subclassing, About box, screen-reader
  # objects, the dialogs' look
  "winsvc        | windows  | forms engine events userdates base"
  # the forms layer over Win32
  "forms         | windows  | base"
  # the day's traditional almanac: gods, officers, mansions, nạp âm
  "almanac       | portable | events engine base"
  # the notification-area icon's picture in pixels
  "dayicon       | portable | base"
  # the user's dates: recurrence, the store's text and the settings' text, iCalendar
  "userdates     | portable | events engine base"
  # festivals, holidays and solar terms
  "events        | portable | engine base"
  # the calendar engine
  "engine        | portable | base"
  # what every layer shares
  "base          | portable | "
  # the installer's custom action, a library of its own beside the program
  "installer     | windows  | "
)

set(layers "")
set(portable "")
foreach(row IN LISTS layer_table)
  string(REPLACE "|" ";" cells "${row}")
  list(GET cells 0 name)
  list(GET cells 1 kind)
  list(GET cells 2 uses)
  string(STRIP "${name}" name)
  string(STRIP "${kind}" kind)
  string(STRIP "${uses}" uses)
  string(REGEX REPLACE "[ \t]+" ";" uses "${uses}")
  list(APPEND layers ${name})
  if(kind STREQUAL "portable")
    list(APPEND portable ${name})
  endif()
  set(uses_${name} ${uses})
endforeach()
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
