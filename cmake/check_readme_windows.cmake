# The readme in the release archive opens in every Notepad: UTF-8 with a
# byte-order mark, and CR LF line ends only.
# Run as: cmake -DFILE=<docs/README-windows.txt> -P check_readme_windows.cmake
file(READ ${FILE} head LIMIT 3 HEX)
if(NOT head STREQUAL "efbbbf")
  message(FATAL_ERROR "${FILE} does not start with the UTF-8 byte-order mark")
endif()
file(READ ${FILE} text HEX)
# Every LF (0a) must follow a CR (0d); hex digits pair up, so look at byte
# boundaries only.
string(REGEX MATCHALL "(..)" bytes "${text}")
set(previous "")
foreach(byte ${bytes})
  if(byte STREQUAL "0a" AND NOT previous STREQUAL "0d")
    message(FATAL_ERROR "${FILE} has a line end without CR")
  endif()
  set(previous ${byte})
endforeach()
