include(GoogleTest)
enable_testing()

# vireo_add_test(<name> [CODEPAGE_936] SOURCES ... [LIBS ...] [PROPERTIES ...])
# A GoogleTest executable run under wine; its cases are listed at test time.
# CODEPAGE_936 runs it in the prefix whose ANSI code page is 936.
function(vireo_add_test name)
  cmake_parse_arguments(T "CODEPAGE_936" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vireo_test_support GTest::gtest_main GTest::gmock ${T_LIBS})
  if(T_CODEPAGE_936)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${VIREO_EMULATOR_936}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${T_PROPERTIES})
endfunction()
