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

# vireo_theme_package(<target> FOLDER <dir> OUTPUT <zip>)
# Packs a theme folder into a package whenever one of its files changes.
find_program(PYTHON3 python3 REQUIRED)
function(vireo_theme_package target)
  cmake_parse_arguments(P "" "FOLDER;OUTPUT" "" ${ARGN})
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${P_FOLDER}/*)
  add_custom_command(
    OUTPUT ${P_OUTPUT}
    COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tools/zip_theme.py ${P_FOLDER} ${P_OUTPUT}
    DEPENDS ${inputs} ${CMAKE_SOURCE_DIR}/tools/zip_theme.py
    COMMENT "Theme package ${P_OUTPUT}")
  add_custom_target(${target} ALL DEPENDS ${P_OUTPUT})
endfunction()
