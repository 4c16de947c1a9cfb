include(GoogleTest)
enable_testing()

# vireo_add_test(<name> SOURCES ... [LIBS ...] [PROPERTIES ...])
# A GoogleTest executable run under wine; its cases are listed at test time.
function(vireo_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vireo_test_support GTest::gtest_main GTest::gmock ${T_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${T_PROPERTIES})
endfunction()
