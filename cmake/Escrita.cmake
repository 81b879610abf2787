# Helpers that keep one library and one test executable per area.

set(ESCRITA_WARNINGS -Wall -Wextra)

# escrita_library(<target> <dir> [DEPS ...]): a static library of every .cpp in <dir>
# (sub-folders are libraries of their own).
function(escrita_library target dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${ESCRITA_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# escrita_tests(<target> <dir> <libs...>): one GoogleTest executable of every .cpp under <dir>.
function(escrita_tests target dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${ESCRITA_WARNINGS})
  target_compile_definitions(${target} PRIVATE
    ESCRITA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    ESCRITA_BUILD_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ESCRITA_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
