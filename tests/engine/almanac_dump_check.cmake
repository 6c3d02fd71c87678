# Runs calendar-dump --almanac over 1582 and 1583 (October 1582 lost ten
# days) and checks the lines: one per existing day, nine tab-separated
# fields, six good watches each, known days as printed.
# Run as: cmake -DDUMP=<calendar-dump> -P almanac_dump_check.cmake
execute_process(COMMAND ${DUMP} --almanac 1582 1583 OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "calendar-dump --almanac exited with ${rc}: ${err}")
endif()
string(REGEX MATCHALL "[^\n]*\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 720)
  message(FATAL_ERROR "expected 720 lines (355 + 365 days), got ${count}")
endif()
foreach(line ${lines})
  if(NOT line MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\t[^\t]+ [^\t]+\t[^\t,]+,[^\t,]+,[^\t,]+,[^\t,]+,[^\t,]+,[^\t,]+\t[^\t]+\tH(oàng|ắc) đạo\t[^\t]+\t[^\t]+\t[^\t]+\t[^\t]+\n$")
    message(FATAL_ERROR "line out of form: ${line}")
  endif()
endforeach()
foreach(want "1582-10-04\tQuí Dậu\tTí,Dần,Mão,Ngọ,Mùi,Dậu\tKim Đường\tHoàng đạo\tBế\tĐẩu\tMão\tKiếm Phong Kim\n"
             "1582-10-15\tGiáp Tuất\tDần,Thìn,Tỵ,Thân,Dậu,Hợi\tBạch Hổ\tHắc đạo\tKiến\tNgưu\tThìn\tSơn Đầu Hỏa\n")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing line: ${want}")
  endif()
endforeach()
execute_process(COMMAND ${DUMP} --almanac 2049 2050 OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "a year past 2049 should be refused with status 2, got ${rc}")
endif()
