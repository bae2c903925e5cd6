# GoogleTest for unit tests: the system package natively, Debian's bundled sources when cross-compiling.
if(NOT BUILD_TESTING)
  return()
endif()
if(CMAKE_CROSSCOMPILING)
  if(NOT TARGET gtest)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/_googletest EXCLUDE_FROM_ALL)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# add_unit_test(name SOURCES ... LIBS ...): one GoogleTest executable, its cases registered with ctest.
function(add_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  # The tests' shared helpers (a temporary folder, whole-file reads and writes).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/support/testing)
  # Listing the cases starts the program, under Wine for Windows builds: on a busy machine that
  # takes longer than the default five seconds.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES LABELS unit)
endfunction()
