# Windows configuration (MinGW-w64): oskadel.exe and the Win32 tests.

set(WIN_LIBS user32 gdi32 comctl32 kernel32 advapi32 oleaut32 ole32 oleacc shell32 uuid comdlg32)

# Build-time resources (the TCVN3 font stand-in and friends) are generated into
# this folder; the resource script finds them through its include path.
set(OSKADEL_GEN_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${OSKADEL_GEN_DIR})
include(${CMAKE_SOURCE_DIR}/resources/resources.cmake OPTIONAL)
# The version resource carries the project's version.
configure_file(${CMAKE_SOURCE_DIR}/resources/version.rc.in ${OSKADEL_GEN_DIR}/version.rc @ONLY)
list(APPEND OSKADEL_RC_DEPENDS ${OSKADEL_GEN_DIR}/version.rc)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/forms/*.cpp
     ${CMAKE_SOURCE_DIR}/shell/*.cpp
     ${CMAKE_SOURCE_DIR}/view/*.cpp
     ${CMAKE_SOURCE_DIR}/nav/*.cpp
     ${CMAKE_SOURCE_DIR}/winsvc/*.cpp
     ${CMAKE_SOURCE_DIR}/tray/*.cpp
     ${CMAKE_SOURCE_DIR}/userdates_win/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/shell/main\\.cpp$")

add_library(oskadel_app STATIC ${APP_SOURCES})
target_link_libraries(oskadel_app PUBLIC oskadel_almanac oskadel_userdates oskadel_events oskadel_dayicon ${WIN_LIBS})
target_include_directories(oskadel_app PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(oskadel_app PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)

# The resource script is compiled into an object library so that the program
# and the tests carry the same resources (the year table above all).
add_library(oskadel_res OBJECT ${CMAKE_SOURCE_DIR}/resources/oskadel.rc)
target_include_directories(oskadel_res PRIVATE ${CMAKE_SOURCE_DIR}/resources ${OSKADEL_GEN_DIR})
if(TARGET oskadel_generated)
  add_dependencies(oskadel_res oskadel_generated)
endif()
set_property(SOURCE ${CMAKE_SOURCE_DIR}/resources/oskadel.rc APPEND PROPERTY
             OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/resources/yeartable.rc ${OSKADEL_RC_DEPENDS})

add_executable(oskadel WIN32 ${CMAKE_SOURCE_DIR}/shell/main.cpp $<TARGET_OBJECTS:oskadel_res>)
target_link_libraries(oskadel PRIVATE oskadel_app)
target_link_options(oskadel PRIVATE -static -static-libgcc -static-libstdc++)

if(OSKADEL_TESTS AND OSKADEL_HAVE_GTEST)
  file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
  add_executable(win_tests ${WIN_TEST_SOURCES} $<TARGET_OBJECTS:oskadel_res>)
  # version: the version resource read back as Windows reads it.
  target_link_libraries(win_tests PRIVATE oskadel_app GTest::gtest version)
  target_link_options(win_tests PRIVATE -static -static-libgcc -static-libstdc++)
  # The export command's test runs the real program.
  add_dependencies(win_tests oskadel)
  # The start tests make Windows refuse the main window through a hook that
  # Windows loads into the program's process as well.
  add_library(refuse_main_window SHARED ${CMAKE_SOURCE_DIR}/tests/win/hook/refuse_main_window.cpp)
  set_target_properties(refuse_main_window PROPERTIES PREFIX "")
  target_link_options(refuse_main_window PRIVATE -static -static-libgcc -static-libstdc++)
  add_dependencies(win_tests refuse_main_window)
  target_compile_definitions(win_tests PRIVATE OSKADEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             OSKADEL_BINARY_DIR="${CMAKE_BINARY_DIR}" OSKADEL_PROJECT_VERSION="${PROJECT_VERSION}"
                             OSKADEL_PROJECT_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
                             OSKADEL_PROJECT_VERSION_MINOR=${PROJECT_VERSION_MINOR}
                             OSKADEL_PROJECT_VERSION_PATCH=${PROJECT_VERSION_PATCH})
  # One Wine process for the whole suite: each Wine start costs a second or more.
  # Western Windows' code page (1252)...
  set(OSKADEL_IN_LOCALE ${CMAKE_SOURCE_DIR}/tests/win/in_locale.sh)
  add_test(NAME win_tests COMMAND bash ${OSKADEL_IN_LOCALE} C.UTF-8 $<TARGET_FILE:win_tests>)
  # Every test below shows windows on the one X display and runs in the one
  # Wine prefix: they hold the "display" lock, so `ctest -j` runs them one at
  # a time (the engine and build checks still run beside them).
  set_tests_properties(win_tests PROPERTIES TIMEOUT 900 ENVIRONMENT OSKADEL_EXPECT_ACP=1252 RESOURCE_LOCK display)
  # ...and the tests of what the screen shows again under Vietnamese Windows'
  # code page (1258), which the run checks before anything else.
  add_test(NAME win_tests_cp1258 COMMAND bash ${OSKADEL_IN_LOCALE} vi_VN.UTF-8 $<TARGET_FILE:win_tests>
           --gtest_filter=CodePage.*:ScreenText*:MessageBoxes*:ViewScreenshots*)
  set_tests_properties(win_tests_cp1258 PROPERTIES TIMEOUT 600 ENVIRONMENT OSKADEL_EXPECT_ACP=1258
                       RESOURCE_LOCK display)
  # The window's display-scale checks again at 120, 144 and 192 DPI (their
  # 96-DPI run is part of win_tests).  The script changes the prefix's DPI, so
  # nothing else may run meanwhile.
  add_test(NAME win_tests_dpi COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win/dpi_matrix.sh $<TARGET_FILE:win_tests>
                                           ${CMAKE_BINARY_DIR}/artifacts)
  set_tests_properties(win_tests_dpi PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE RESOURCE_LOCK display)
  # The colour-scheme checks again under the classic scheme, Windows 10's
  # defaults and high-contrast black (their run under Wine's default scheme is
  # part of win_tests).  The script changes the prefix's colours and restarts
  # the Wine server, so nothing else may run meanwhile.
  add_test(NAME win_tests_schemes COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win/scheme_matrix.sh
                                              $<TARGET_FILE:win_tests> ${CMAKE_BINARY_DIR}/artifacts)
  set_tests_properties(win_tests_schemes PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE RESOURCE_LOCK display)

  # End to end: the real program driven with real input (xdotool) in Xvfb.
  add_executable(e2e_probe ${CMAKE_SOURCE_DIR}/tests/e2e/probe.cpp)
  target_link_libraries(e2e_probe PRIVATE oskadel_engine user32)
  target_link_options(e2e_probe PRIVATE -static -static-libgcc -static-libstdc++)
  add_test(NAME e2e COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/e2e.sh $<TARGET_FILE:oskadel>
                                 $<TARGET_FILE:e2e_probe> ${CMAKE_BINARY_DIR}/artifacts $<TARGET_FILE:a11y_probe>)
  set_tests_properties(e2e PROPERTIES TIMEOUT 900 RESOURCE_LOCK display)

  # The yardstick of bench/wine/start_bench.sh.
  add_executable(start_probe WIN32 ${CMAKE_SOURCE_DIR}/bench/wine/start_probe.cpp)
  target_link_libraries(start_probe PRIVATE user32 comctl32)
  target_link_options(start_probe PRIVATE -static -static-libgcc -static-libstdc++)

  # Screen readers' view of the real program, asked from another process
  # (Active Accessibility), with real input (xdotool) in Xvfb.
  add_executable(a11y_probe ${CMAKE_SOURCE_DIR}/tests/e2e/a11y_probe.cpp)
  target_link_libraries(a11y_probe PRIVATE oleacc ole32 oleaut32 uuid user32)
  target_link_options(a11y_probe PRIVATE -static -static-libgcc -static-libstdc++)
  add_test(NAME a11y COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/a11y.sh $<TARGET_FILE:oskadel>
                                  $<TARGET_FILE:a11y_probe> ${CMAKE_BINARY_DIR}/artifacts)
  set_tests_properties(a11y PROPERTIES TIMEOUT 300 RESOURCE_LOCK display)

  # A calendar left open over midnight, with the clock faked (faketime) and
  # real input.
  add_test(NAME e2e_new_day COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/new_day.sh $<TARGET_FILE:oskadel>
                                         $<TARGET_FILE:e2e_probe> $<TARGET_FILE:a11y_probe> ${CMAKE_BINARY_DIR}/artifacts)
  set_tests_properties(e2e_new_day PROPERTIES TIMEOUT 300 RESOURCE_LOCK display)
  # Clocks the program cannot use (before 1601, past 2049), with faketime.
  add_test(NAME e2e_clock COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/clock.sh $<TARGET_FILE:oskadel>
                                       $<TARGET_FILE:e2e_probe>)
  set_tests_properties(e2e_clock PROPERTIES TIMEOUT 300 RESOURCE_LOCK display)
  # Going to a typed day, copying it and the keys list, with real input.
  add_test(NAME goto COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/goto.sh $<TARGET_FILE:oskadel> $<TARGET_FILE:e2e_probe>
                                  $<TARGET_FILE:a11y_probe> ${CMAKE_BINARY_DIR}/artifacts)
  set_tests_properties(goto PROPERTIES TIMEOUT 300 RESOURCE_LOCK display)

  # The day's almanac window with real input: Enter on a day, its text read
  # back, the focus day moved with it open, Escape.
  add_test(NAME day_window COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/day_window.sh $<TARGET_FILE:oskadel>
                                       $<TARGET_FILE:e2e_probe> $<TARGET_FILE:a11y_probe> ${CMAKE_BINARY_DIR}/artifacts)
  set_tests_properties(day_window PROPERTIES TIMEOUT 300 RESOURCE_LOCK display)

  # The user's own dates with real input: the dialog from the pop-up menu, a
  # lunar date typed in, its mark and words on the grid, a restart, the
  # reminder, and the export read back by an iCalendar parser.
  add_test(NAME e2e_user_dates COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/user_dates.sh $<TARGET_FILE:oskadel>
                                            $<TARGET_FILE:e2e_probe> $<TARGET_FILE:a11y_probe> ${CMAKE_BINARY_DIR}/artifacts)
  set_tests_properties(e2e_user_dates PROPERTIES TIMEOUT 400 RESOURCE_LOCK display)

  # The dialogs' keys with real input: Enter on the focused button, Tab into
  # a full field, a new date's calendar, and the keys list.
  add_test(NAME e2e_dialog_keys COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/dialog_keys.sh $<TARGET_FILE:oskadel>
                                             $<TARGET_FILE:e2e_probe> ${CMAKE_BINARY_DIR}/artifacts)
  set_tests_properties(e2e_dialog_keys PROPERTIES TIMEOUT 300 RESOURCE_LOCK display)

  # The notification-area icon, one running copy, the start with Windows and
  # the window's settings between runs, with real input.
  add_test(NAME e2e_tray COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/tray.sh $<TARGET_FILE:oskadel>
                                      $<TARGET_FILE:e2e_probe> ${CMAKE_BINARY_DIR}/artifacts)
  set_tests_properties(e2e_tray PROPERTIES TIMEOUT 400 RESOURCE_LOCK display)
endif()

# The release archive: the program, stripped of its symbol table, and a short
# Vietnamese/English readme.  `cmake --build --preset win64 --target package`
# writes oskadel-<version>-win64.zip into the build folder; the unstripped
# program stays in the build folder beside it.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(OSKADEL_ARCH win64)
else()
  set(OSKADEL_ARCH win32)
endif()
install(TARGETS oskadel RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/docs/README-windows.txt DESTINATION . RENAME README.txt)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME oskadel-${PROJECT_VERSION}-${OSKADEL_ARCH})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
# SHA256SUMS beside the packages, again after each packing.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/installer/checksums.cmake)
include(CPack)

# The installer: a per-user MSI built by wixl (Debian's wixl and msitools)
# from installer/oskadel.wxs.  `cmake --build --preset win64 --target msi`
# writes oskadel-<version>-win64.msi into the build folder and SHA256SUMS
# beside it.  The library is the installer's custom action, which takes the
# start-with-Windows value away when the program is removed.
add_library(oskadel_run_value SHARED EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/installer/remove_run_value.cpp)
set_target_properties(oskadel_run_value PROPERTIES PREFIX "")
target_link_options(oskadel_run_value PRIVATE -static -static-libgcc -static-libstdc++ -s)
if(OSKADEL_ARCH STREQUAL win32)
  # The installer looks the entry up by its plain name, without the stdcall
  # decoration of 32-bit Windows.
  target_link_options(oskadel_run_value PRIVATE -Wl,--kill-at)
  set(OSKADEL_MSI_ARCH x86)
else()
  set(OSKADEL_MSI_ARCH x64)
endif()
find_program(OSKADEL_WIXL wixl)
find_program(OSKADEL_MSIBUILD msibuild)
find_program(OSKADEL_MSIINFO msiinfo)
set(OSKADEL_MSI_NAME oskadel-${PROJECT_VERSION}-${OSKADEL_ARCH})
set(OSKADEL_MSI ${CMAKE_BINARY_DIR}/${OSKADEL_MSI_NAME}.msi)
# How the installer is built, also by the installer's test (with another
# version): the arguments of installer/msi.cmake but the version and the output.
set(OSKADEL_MSI_ARGS -DWIXL=${OSKADEL_WIXL} -DMSIBUILD=${OSKADEL_MSIBUILD} -DMSIINFO=${OSKADEL_MSIINFO}
    -DSTRIP=${CMAKE_STRIP} -DARCH=${OSKADEL_MSI_ARCH} -DEXE=$<TARGET_FILE:oskadel>
    -DICON=${CMAKE_SOURCE_DIR}/resources/oskadel.ico -DRUN_VALUE_DLL=$<TARGET_FILE:oskadel_run_value>)
add_custom_command(
  OUTPUT ${OSKADEL_MSI}
  COMMAND ${CMAKE_COMMAND} ${OSKADEL_MSI_ARGS} -DVERSION=${PROJECT_VERSION} -DWORK_DIR=${CMAKE_BINARY_DIR}/msi
          -DOUTPUT=${OSKADEL_MSI} -P ${CMAKE_SOURCE_DIR}/installer/msi.cmake
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DNAME=${OSKADEL_MSI_NAME}
          -P ${CMAKE_SOURCE_DIR}/installer/checksums.cmake
  DEPENDS oskadel oskadel_run_value ${CMAKE_SOURCE_DIR}/installer/oskadel.wxs ${CMAKE_SOURCE_DIR}/installer/texts.sql
          ${CMAKE_SOURCE_DIR}/installer/msi.cmake ${CMAKE_SOURCE_DIR}/installer/checksums.cmake
          ${CMAKE_SOURCE_DIR}/resources/oskadel.ico
  COMMENT "Building ${OSKADEL_MSI_NAME}.msi"
  VERBATIM)
add_custom_target(msi DEPENDS ${OSKADEL_MSI})

# The installer under Wine in a prefix of its own: install, run, upgrade,
# remove.  It reads the win32 package too (test.sh builds both packages
# before the tests).
if(OSKADEL_TESTS AND OSKADEL_ARCH STREQUAL win64)
  add_test(NAME msi COMMAND bash ${CMAKE_SOURCE_DIR}/tests/installer/msi.sh ${CMAKE_BINARY_DIR}/msi-test
                                 ${PROJECT_VERSION} ${OSKADEL_MSI}
                                 ${CMAKE_SOURCE_DIR}/build/win32/oskadel-${PROJECT_VERSION}-win32.msi
                                 ${CMAKE_COMMAND} ${CMAKE_SOURCE_DIR}/installer/msi.cmake ${OSKADEL_MSI_ARGS})
  set_tests_properties(msi PROPERTIES TIMEOUT 300 RESOURCE_LOCK display)
endif()

# The readme opens right in every Notepad.
add_test(NAME readme_windows COMMAND ${CMAKE_COMMAND} -DFILE=${CMAKE_SOURCE_DIR}/docs/README-windows.txt
                                     -P ${CMAKE_SOURCE_DIR}/cmake/check_readme_windows.cmake)
