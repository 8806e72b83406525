# Compiler and linker settings for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Response files would hide the include paths from clangd and ccache.
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)

# Tables are rows of aggregates that leave their trailing fields at the default.
string(APPEND CMAKE_CXX_FLAGS " -Wall -Wextra -Werror -Wno-missing-field-initializers")
string(APPEND CMAKE_CXX_FLAGS " -Wa,-mbig-obj")
if(KESTROVANE_CPU STREQUAL i686)
    # The same arithmetic as in 64 bit. Callers align the stack to four bytes only, which SSE does not accept.
    string(APPEND CMAKE_CXX_FLAGS " -msse2 -mfpmath=sse -mstackrealign")
endif()

set(CMAKE_CXX_FLAGS_DEBUG "-g1 -D_GLIBCXX_ASSERTIONS -fsanitize=undefined -fsanitize-undefined-trap-on-error")
# Objects that Windows hands us carry no C++ type information.
string(APPEND CMAKE_CXX_FLAGS_DEBUG " -fno-sanitize=vptr")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# The optimiser raises false alarms inside std::wstring, wherever one is made from L"" or moved.
string(APPEND CMAKE_CXX_FLAGS_RELEASE " -Wno-array-bounds -Wno-stringop-overread -Wno-maybe-uninitialized")

add_link_options(-static)
link_libraries(comctl32 comdlg32 gdiplus imm32 msimg32 ole32 oleaut32 shlwapi uuid uxtheme version)

# GNU ld needs many seconds for unoptimised objects, lld less than one. This GCC has the path of its ld built in,
# but takes the program that starts the linker, collect2, from the folder under -B.
if(CMAKE_BUILD_TYPE STREQUAL Debug)
    find_program(LLD ld.lld REQUIRED)
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/linker/collect2 CONTENT "#!/bin/sh\nexec ${LLD} \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    add_link_options(-B${PROJECT_BINARY_DIR}/linker -fno-use-linker-plugin)
endif()

# With these settings several work trees share one cache, precompiled headers included.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=locale,pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
