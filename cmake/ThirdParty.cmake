# zlib from the mingw package, minizip built from Debian's zlib source.
# The static library: the DLLs import system DLLs only.
find_library(ZLIB_MINGW NAMES libz.a REQUIRED)
find_path(ZLIB_MINGW_INCLUDE zlib.h REQUIRED)

add_library(minizip STATIC
  ${VIREO_CACHE}/minizip/unzip.c
  ${VIREO_CACHE}/minizip/ioapi.c
  ${VIREO_CACHE}/minizip/iowin32.c
  ${VIREO_CACHE}/minizip/zip.c)
target_include_directories(minizip SYSTEM PUBLIC ${VIREO_CACHE}/minizip ${ZLIB_MINGW_INCLUDE})
target_compile_definitions(minizip PRIVATE NOCRYPT NOUNCRYPT)
target_compile_options(minizip PRIVATE -w)
target_link_libraries(minizip PUBLIC ${ZLIB_MINGW})

# GoogleTest, built by the same toolchain.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
