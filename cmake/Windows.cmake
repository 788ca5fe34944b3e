# SPDX-License-Identifier: MIT
# The Windows program and its zip: a windowed program (no console) that carries its icon
# MAINICON and its version information as resources, and a zip with everything it needs
# on a Windows with nothing installed: Qt's libraries and plugins, the compiler's runtime,
# the licences and a read-me. `cpack` writes blobrush-<version>-windows-x64.zip.
enable_language(RC)
set(blobrush_windows_dir ${PROJECT_BINARY_DIR}/windows)
configure_file(${PROJECT_SOURCE_DIR}/res/windows/blobrush.rc.in ${blobrush_windows_dir}/blobrush.rc @ONLY)
target_sources(blobrush PRIVATE ${blobrush_windows_dir}/blobrush.rc)
set_source_files_properties(${blobrush_windows_dir}/blobrush.rc PROPERTIES OBJECT_DEPENDS ${BLOBRUSH_ICO})
set_target_properties(blobrush PROPERTIES WIN32_EXECUTABLE ON)

# Qt's licences and the word on where its source is lie beside the Qt they describe: the
# build of Qt for Windows (scripts/windows-qt.sh) puts them there.
get_filename_component(blobrush_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
set(blobrush_qt_licenses ${blobrush_qt_prefix}/licenses)
if(NOT EXISTS ${blobrush_qt_licenses}/SOURCE.txt)
  message(FATAL_ERROR "The Qt in ${blobrush_qt_prefix} has no licenses/SOURCE.txt to ship in the zip: "
    "build Qt for Windows with scripts/windows.sh, which builds it with scripts/windows-qt.sh.")
endif()

# The compiler's runtime, which the program and Qt's libraries load: C++, GCC's support,
# POSIX threads and the stack protector. Its licences come from Debian's packages of it.
set(blobrush_runtime "")
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler's runtime library ${dll} is not where ${CMAKE_CXX_COMPILER} looks.")
  endif()
  list(APPEND blobrush_runtime ${path})
endforeach()
set(BLOBRUSH_GCC_COPYRIGHT /usr/share/doc/gcc-mingw-w64-base/copyright CACHE FILEPATH
  "The licences of GCC's runtime libraries for MinGW-w64, the Runtime Library Exception among them")
set(BLOBRUSH_MINGW_COPYRIGHT /usr/share/doc/mingw-w64-common/copyright CACHE FILEPATH
  "The licences of MinGW-w64's own libraries, POSIX threads among them")

configure_file(${PROJECT_SOURCE_DIR}/res/windows/README.txt.in ${blobrush_windows_dir}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${blobrush_windows_dir}/LICENSE.txt COPYONLY)

# Qt finds its plugins in folders named for their kind beside the program.
install(TARGETS blobrush RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> ${blobrush_runtime}
  DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
install(FILES ${blobrush_windows_dir}/README.txt ${blobrush_windows_dir}/LICENSE.txt DESTINATION .)
install(DIRECTORY ${blobrush_qt_licenses}/ DESTINATION licenses/Qt)
install(FILES ${BLOBRUSH_GCC_COPYRIGHT} RENAME GCC-runtime.txt DESTINATION licenses/MinGW-w64)
install(FILES ${BLOBRUSH_MINGW_COPYRIGHT} RENAME MinGW-w64.txt DESTINATION licenses/MinGW-w64)
# Debian ships the runtime with its symbols, four fifths of libstdc++'s size.
foreach(path IN LISTS blobrush_runtime)
  get_filename_component(name ${path} NAME)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${name}\" COMMAND_ERROR_IS_FATAL ANY)")
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME blobrush)
set(CPACK_PACKAGE_FILE_NAME blobrush-${PROJECT_VERSION}-windows-x64)
# Unpacked, the zip makes one folder of that name.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
