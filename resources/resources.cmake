# Build-time resources of the Windows build: the "ABC Sans Serif" stand-in
# (regular and bold faces, made from Liberation Sans 2 by tools/mkfont.py) and the
# committed pictures.  Included by cmake/windows.cmake; OSKADEL_GEN_DIR is set
# there and the resource script finds the generated files through its include
# path.

# fontTools lives in the system Python only.
find_program(OSKADEL_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(OSKADEL_LIBERATION_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Folder of LiberationSans-Regular.ttf and LiberationSans-Bold.ttf (Debian fonts-liberation2)")
set(OSKADEL_MKFONT ${CMAKE_SOURCE_DIR}/tools/mkfont.py)

add_custom_command(
  OUTPUT ${OSKADEL_GEN_DIR}/abcsans.ttf
  COMMAND ${OSKADEL_SYSTEM_PYTHON3} ${OSKADEL_MKFONT}
          ${OSKADEL_LIBERATION_DIR}/LiberationSans-Regular.ttf ${OSKADEL_GEN_DIR}/abcsans.ttf
  DEPENDS ${OSKADEL_MKFONT} ${OSKADEL_LIBERATION_DIR}/LiberationSans-Regular.ttf
  COMMENT "Building the ABC Sans Serif font"
  VERBATIM)

add_custom_command(
  OUTPUT ${OSKADEL_GEN_DIR}/abcsans-bold.ttf
  COMMAND ${OSKADEL_SYSTEM_PYTHON3} ${OSKADEL_MKFONT}
          ${OSKADEL_LIBERATION_DIR}/LiberationSans-Bold.ttf ${OSKADEL_GEN_DIR}/abcsans-bold.ttf --bold
  DEPENDS ${OSKADEL_MKFONT} ${OSKADEL_LIBERATION_DIR}/LiberationSans-Bold.ttf
  COMMENT "Building the ABC Sans Serif Bold font"
  VERBATIM)

add_custom_target(oskadel_generated ALL
  DEPENDS ${OSKADEL_GEN_DIR}/abcsans.ttf ${OSKADEL_GEN_DIR}/abcsans-bold.ttf)

list(APPEND OSKADEL_RC_DEPENDS
  ${OSKADEL_GEN_DIR}/abcsans.ttf
  ${OSKADEL_GEN_DIR}/abcsans-bold.ttf
  ${CMAKE_SOURCE_DIR}/resources/oskadel.manifest
  ${CMAKE_SOURCE_DIR}/resources/oskadel.ico
  ${CMAKE_SOURCE_DIR}/resources/hand_point.cur
  ${CMAKE_SOURCE_DIR}/resources/hand_open.cur
  ${CMAKE_SOURCE_DIR}/resources/split_lr.cur)
