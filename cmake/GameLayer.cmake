# One static library per top-level folder; sources are picked up by glob so that adding a
# file needs no edit here. Test sources live in `tests/` folders and never enter a library.
# EXCLUDE takes regexes of sub-folders that hold targets of their own.
function(gamelayer_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _gl "" "" "EXCLUDE")
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER _srcs EXCLUDE REGEX "/tests/")
  foreach(_ex ${_gl_EXCLUDE})
    list(FILTER _srcs EXCLUDE REGEX "${_ex}")
  endforeach()
  if(NOT _srcs)
    # A target whose first sources are still to come links as an empty library.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "")
    set(_srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One test program per module folder: every .cpp under `<dir>/tests`.
function(gamelayer_tests name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "GAMELAYER_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
