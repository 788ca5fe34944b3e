# SPDX-License-Identifier: MIT
# GoogleTest for a cross build: Debian has it built for Linux only, so it is built here for
# the target from the source that Debian's googletest package installs, which names its
# targets as find_package(GTest) does.
set(BLOBRUSH_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built for a cross build's target")
if(EXISTS ${BLOBRUSH_GOOGLETEST_SOURCE}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${BLOBRUSH_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(GTest_FOUND TRUE)
else()
  set(GTest_FOUND FALSE)
endif()
