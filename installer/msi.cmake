# Builds Oskadel's installer: the program stripped of its symbol table, packed
# by wixl from oskadel.wxs; then the package's code page is set to Vietnamese
# (1258) and the Vietnamese texts of texts.sql are put in with msibuild
# (wixl itself writes code page 1252 only), and read back.
#
# Run as: cmake -DWIXL=<wixl> -DMSIBUILD=<msibuild> -DMSIINFO=<msiinfo> -DSTRIP=<strip>
#               -DVERSION=<x.y.z> -DARCH=<x64|x86> -DEXE=<oskadel.exe> -DICON=<oskadel.ico>
#               -DRUN_VALUE_DLL=<the custom action's library> -DWORK_DIR=<scratch folder>
#               -DOUTPUT=<package> -P msi.cmake
cmake_minimum_required(VERSION 3.21)
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)

foreach(tool WIXL MSIBUILD MSIINFO)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} not found: install Debian's wixl and msitools (scripts/setup-tests.sh does)")
  endif()
endforeach()

# One product code per version, the same in every build of it and for both
# processor kinds: a second package of a version that is installed already is
# refused by Windows as another version of the same product instead of going
# in beside it.
string(UUID product_code NAMESPACE 8DE4CC8D-6164-481B-9E8D-8B09D1308677 NAME "Oskadel ${VERSION}" TYPE SHA1 UPPER)

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  # wixl warns of the attributes it does not know and leaves them out: such
  # a package is not the one the source describes.
  if(NOT rc EQUAL 0 OR err MATCHES "WARNING|CRITICAL")
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# wixl finds the files by names relative to the folder it runs in.
run("strip" ${STRIP} -o ${WORK_DIR}/oskadel.exe ${EXE})
file(SIZE ${WORK_DIR}/oskadel.exe bytes)
math(EXPR size_kb "(${bytes} + 1023) / 1024")
file(COPY_FILE ${ICON} ${WORK_DIR}/oskadel.ico)
file(COPY_FILE ${RUN_VALUE_DLL} ${WORK_DIR}/run_value.dll)
file(COPY_FILE ${here}/oskadel.wxs ${WORK_DIR}/oskadel.wxs)
run("wixl" ${WIXL} -a ${ARCH} -D Version=${VERSION} -D ProductCode=${product_code} -D Arch=${ARCH}
    -D SizeKB=${size_kb} -D Exe=oskadel.exe -D Icon=oskadel.ico -D RunValueDll=run_value.dll -o oskadel.msi oskadel.wxs)

file(WRITE ${WORK_DIR}/codepage.idt "\r\n\r\n1258\t_ForceCodepage\r\n")
run("setting the code page" ${MSIBUILD} oskadel.msi -i codepage.idt)
file(STRINGS ${here}/texts.sql queries ENCODING UTF-8 REGEX "^UPDATE ")
foreach(query IN LISTS queries)
  run("${query}" ${MSIBUILD} oskadel.msi -q "${query}")
  # An update whose row is missing changes nothing and says nothing: read the
  # text back.
  if(NOT query MATCHES "^UPDATE `([A-Za-z]+)` SET `[A-Za-z_]+` = '([^']+)' WHERE")
    message(FATAL_ERROR "texts.sql: cannot read ${query}")
  endif()
  set(text "${CMAKE_MATCH_2}")
  execute_process(COMMAND ${MSIINFO} export oskadel.msi ${CMAKE_MATCH_1} WORKING_DIRECTORY ${WORK_DIR}
                  OUTPUT_VARIABLE table RESULT_VARIABLE rc)
  string(FIND "${table}" "${text}" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "texts.sql: the package does not read back '${text}'")
  endif()
endforeach()
file(RENAME ${WORK_DIR}/oskadel.msi ${OUTPUT})
