# SPDX-License-Identifier: MIT
# What the tests share, as libraries: the unit tests' fixture (one QApplication for each binary, on the offscreen
# platform), the process runner, and the test desktop that every end-to-end binary drives the real program through.
set(support_dir ${CMAKE_CURRENT_SOURCE_DIR}/support)

add_library(blobrush_testsupport STATIC ${support_dir}/unit/TestMain.cpp ${support_dir}/unit/Fixture.h ${support_dir}/unit/Fixture.cpp
  ${support_dir}/unit/Libraries.h)
target_link_libraries(blobrush_testsupport PUBLIC blobrush_core Qt6::Test GTest::gtest)
target_include_directories(blobrush_testsupport PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# Which libraries the test's process has loaded, as the system tells.
if(WIN32)
  target_sources(blobrush_testsupport PRIVATE ${support_dir}/unit/LibrariesWindows.cpp)
  # windows.h's macros (min, max, ...) would break the files compiled after it.
  set_source_files_properties(${support_dir}/unit/LibrariesWindows.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  # The binaries run under Wine, through a script that puts Qt's and the compiler's libraries on Wine's path.
  get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(qt_bin ${qt_core} DIRECTORY)
  set(wine_path "Z:${qt_bin}")
  foreach(dll IN ITEMS libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(dir ${path} DIRECTORY)
    string(APPEND wine_path ";Z:${dir}")
  endforeach()
  # Qt's offscreen platform draws text with the fonts of one folder, on Windows as well: the ones the layouts were
  # made for, which the program under Wine finds as well.
  find_path(BLOBRUSH_TEST_FONTS LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  configure_file(${support_dir}/unit/wine-run.in ${CMAKE_CURRENT_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_BINARY_DIR}/wine-run)
else()
  target_sources(blobrush_testsupport PRIVATE ${support_dir}/unit/LibrariesLinux.cpp)
  # Running a tool to its end, for every test that runs one: all of them Linux's.
  add_library(blobrush_process STATIC ${support_dir}/Process.h ${support_dir}/Process.cpp)
  target_link_libraries(blobrush_process PUBLIC Qt6::Core)
  target_include_directories(blobrush_process PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(blobrush_testsupport PUBLIC blobrush_process)
endif()
# GoogleTest's, Qt Test's and Qt's headers are parsed once, here, and that parse is reused by every binary that links
# the support: a test file then compiles in a fraction of the time.
target_precompile_headers(blobrush_testsupport PRIVATE <gtest/gtest.h> <QTest> <QApplication> <QWidget> <QPainter>
  <QString> <QTimer> <functional> <string> <vector>)
function(blobrush_unit_binary name)
  target_link_libraries(${name} PRIVATE blobrush_testsupport)
  target_precompile_headers(${name} REUSE_FROM blobrush_testsupport)
endfunction()

if(WIN32)
  return()
endif()

# The test desktop, support/desktop/, but for the window manager of its own that it starts. It is compiled for the
# Linux program and, but in the sanitizer build, for the Windows program of the zip, run under Wine through a
# launcher.
file(GLOB e2e_support_sources CONFIGURE_DEPENDS ${support_dir}/desktop/*.cpp ${support_dir}/desktop/*.h)
list(REMOVE_ITEM e2e_support_sources ${support_dir}/desktop/LateFramer.cpp)
configure_file(${support_dir}/desktop/blobrush-wine.in ${CMAKE_CURRENT_BINARY_DIR}/blobrush-wine @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# A window manager of the tests' own, which frames each window late and in two steps.
add_executable(late_framer ${support_dir}/desktop/LateFramer.cpp)
target_link_libraries(late_framer PRIVATE PkgConfig::XCB)
set(e2e_programs linux)
if(NOT BLOBRUSH_SANITIZED_SET)
  list(APPEND e2e_programs wine)
endif()
foreach(program IN LISTS e2e_programs)
  set(library blobrush_e2esupport_${program})
  add_library(${library} STATIC ${e2e_support_sources})
  target_link_libraries(${library} PUBLIC blobrush_process Qt6::Widgets GTest::gtest PRIVATE PkgConfig::XCB)
  target_include_directories(${library} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${library} PUBLIC BLOBRUSH_LATE_FRAMER="$<TARGET_FILE:late_framer>")
  add_dependencies(${library} late_framer)
  target_precompile_headers(${library} PRIVATE <gtest/gtest.h> <QApplication> <QImage> <QProcess> <QString>
    <QWidget> <functional> <string> <vector>)
endforeach()
target_compile_definitions(blobrush_e2esupport_linux PUBLIC BLOBRUSH_EXE="$<TARGET_FILE:blobrush>")
if(TARGET blobrush_e2esupport_wine)
  target_compile_definitions(blobrush_e2esupport_wine PUBLIC BLOBRUSH_EXE="${CMAKE_CURRENT_BINARY_DIR}/blobrush-wine")
endif()

# An end-to-end binary of the given sources, on the test desktop with the Linux program or with the Windows one.
function(blobrush_e2e name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE blobrush_e2esupport_linux GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM blobrush_e2esupport_linux)
  add_dependencies(${name} blobrush)
endfunction()
function(blobrush_wine_e2e name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE blobrush_e2esupport_wine GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM blobrush_e2esupport_wine)
endfunction()
