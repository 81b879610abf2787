# Helpers that keep one library and one test executable per area.

# -Wsubobject-linkage only warns when a type of an anonymous namespace is used from a header; a
# unity build includes every unit into a batch file, where it would fire on every test fixture.
set(ESCRITA_WARNINGS -Wall -Wextra -Wno-subobject-linkage)

# escrita_library(<target> <dir> [RECURSIVE] [DEPS ...]): a static library of every .cpp in <dir>.
# Without RECURSIVE, sub-folders are libraries of their own; with it, the sub-folders of <dir>
# (one per area of the library) are part of the same library.
function(escrita_library target dir)
  cmake_parse_arguments(ARG "RECURSIVE" "" "DEPS" ${ARGN})
  if(ARG_RECURSIVE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${ESCRITA_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    if(ESCRITA_PCH)
      target_precompile_headers(${target} REUSE_FROM escrita_pch_biblioteca)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# escrita_tests(<target> <dir> <libs...>): one GoogleTest executable of every .cpp under <dir>,
# sub-folders included, registered with ctest as a few shards (GoogleTest's own sharding). Each
# shard runs its share of the tests in one process: starting the embedded database engine costs
# more than most tests, so a process per test would spend most of the run starting engines.
function(escrita_tests target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${ESCRITA_WARNINGS} ${ESCRITA_TESTES_OTIMIZACAO})
  target_compile_definitions(${target} PRIVATE
    ESCRITA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    ESCRITA_BUILD_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ESCRITA_PCH)
    target_precompile_headers(${target} REUSE_FROM escrita_pch_testes)
  endif()
  # At least ESCRITA_TESTES_FATIAS shards (fewer only with fewer units), and more for a large
  # executable, about ESCRITA_TESTES_UNIDADES_FATIA units each: with two cores, shards of similar
  # length keep both busy to the end. COST (units per shard) makes ctest start the longest first.
  list(LENGTH sources wUnidades)
  set(wFatias ${ESCRITA_TESTES_FATIAS})
  # An executable whose units are much longer than most sets its own count before the call
  # (ESCRITA_TESTES_UNIDADES_FATIA_<target>).
  set(wPorFatia ${ESCRITA_TESTES_UNIDADES_FATIA})
  if(DEFINED ESCRITA_TESTES_UNIDADES_FATIA_${target})
    set(wPorFatia ${ESCRITA_TESTES_UNIDADES_FATIA_${target}})
  endif()
  math(EXPR wPorTamanho "(${wUnidades} + ${wPorFatia} - 1) / ${wPorFatia}")
  if(wPorTamanho GREATER wFatias)
    set(wFatias ${wPorTamanho})
  endif()
  if(wUnidades LESS wFatias)
    set(wFatias ${wUnidades})
  endif()
  math(EXPR wCusto "(${wUnidades} + ${wFatias} - 1) / ${wFatias}")
  math(EXPR wUltima "${wFatias} - 1")
  foreach(wFatia RANGE ${wUltima})
    add_test(NAME ${target}.${wFatia} COMMAND ${target} --gtest_brief=1)
    set(wAmbiente "ESCRITA_BUILD_DIR=${CMAKE_BINARY_DIR};GTEST_TOTAL_SHARDS=${wFatias};GTEST_SHARD_INDEX=${wFatia}")
    if(ESCRITA_MOTOR_TESTES)
      list(APPEND wAmbiente "FIREBIRD=${ESCRITA_MOTOR_TESTES}")
    endif()
    set_tests_properties(${target}.${wFatia} PROPERTIES ENVIRONMENT "${wAmbiente}" COST ${wCusto})
  endforeach()
endfunction()
