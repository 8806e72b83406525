# The three kinds of target: libraries, COM servers and test programs. Each takes every source file of its folder and
# of the folders below it.

set(KESTROVANE_PRECOMPILED
    <algorithm> <array> <atomic> <chrono> <cstdint> <filesystem> <functional> <map> <memory> <mutex> <optional>
    <source_location> <span> <string> <string_view> <variant> <vector> <windows.h> <ole2.h> <ocidl.h>)

# A static library that exists only for its precompiled header.
function(kestrovane_precompiled name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} STATIC ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${KESTROVANE_PRECOMPILED} ${ARGN})
endfunction()

kestrovane_precompiled(precompiled)

# Sets `variable` to the sources under the given folders and the given files; by default under the current folder.
function(kestrovane_sources variable)
    set(sources)
    if(NOT ARGN)
        set(ARGN .)
    endif()
    foreach(path IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH path NORMALIZE)
        if(IS_DIRECTORY ${path})
            file(GLOB_RECURSE path CONFIGURE_DEPENDS ${path}/*.cpp ${path}/*.rc)
        endif()
        list(APPEND sources ${path})
    endforeach()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# kestrovane_library(NAME [FROM folder-or-file...] [USES library...])
function(kestrovane_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FROM;USES")
    kestrovane_sources(sources ${arg_FROM})
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${arg_USES})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_USES})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# Everything that is installed: the servers and their data.
add_custom_target(product)

file(GLOB_RECURSE data CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/data/*)
list(FILTER data EXCLUDE REGEX "^help/")
set(copies)
foreach(file IN LISTS data)
    set(original ${PROJECT_SOURCE_DIR}/data/${file})
    set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file})
    add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${original} ${copy} DEPENDS ${original})
    list(APPEND copies ${copy})
    cmake_path(GET file PARENT_PATH folder)
    install(FILES ${original} DESTINATION ./${folder})
endforeach()
add_custom_target(data DEPENDS ${copies})
add_dependencies(product data)

# Where the import library of KestrovaneThreads.dll stands under the name of the static threading runtime.
set(KESTROVANE_THREADS_IMPORTS ${PROJECT_BINARY_DIR}/threads)

# Sets `variable` to the path of the toolchain's library `file`, which the compiler must know.
function(kestrovane_toolchain_library variable file what)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file} OUTPUT_VARIABLE path
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE ${path})
        message(FATAL_ERROR "The compiler knows no ${what} (${file})")
    endif()
    set(${variable} ${path} PARENT_SCOPE)
endfunction()

# The static threading runtime, of which KestrovaneThreads.dll is made.
kestrovane_toolchain_library(KESTROVANE_THREADING_RUNTIME libwinpthread.a "static threading runtime")

# In 32 bit, the unwinder's registry of a DLL's frames, made from the toolchain's, with its calls to the threading
# runtime turned to platform/server/FrameRegistry.cpp, whose lock needs no freeing (cmake/FrameRegistry.cmake). The
# toolchain's is never linked then, as this one defines all that it would.
if(KESTROVANE_CPU STREQUAL i686)
    kestrovane_toolchain_library(unwinder libgcc_eh.a "static unwinder")
    set(KESTROVANE_FRAME_REGISTRY ${PROJECT_BINARY_DIR}/frames/FrameRegistry.obj)
    set(registry_script ${PROJECT_SOURCE_DIR}/cmake/FrameRegistry.cmake)
    add_custom_command(OUTPUT ${KESTROVANE_FRAME_REGISTRY}
                       COMMAND ${CMAKE_COMMAND} -D AR=${CMAKE_AR} -D OBJCOPY=${CMAKE_OBJCOPY} -D NM=${CMAKE_NM}
                               -D UNWINDER=${unwinder} -D RUNTIME=${KESTROVANE_THREADING_RUNTIME}
                               -D OUTPUT=${KESTROVANE_FRAME_REGISTRY} -P ${registry_script}
                       DEPENDS ${unwinder} ${KESTROVANE_THREADING_RUNTIME} ${registry_script} VERBATIM)
    add_custom_target(KestrovaneFrameRegistry DEPENDS ${KESTROVANE_FRAME_REGISTRY})
endif()

# kestrovane_unloadable(TARGET)
#
# A DLL that can be unloaded and loaded again any number of times in a process: it uses the shared threading runtime,
# KestrovaneThreads.dll, keeps its thread-local variables itself (platform/server/EmulatedTls.cpp), and makes its
# function-local statics with nothing that stays behind (platform/server/StaticGuards.cpp); in 32 bit, the unwinder's
# registry of its frames is locked with nothing that stays behind either (platform/server/FrameRegistry.cpp). A
# thread-local object with a destructor would leave that destructor with the runtime, which outlives the DLL: the link
# fails on it with an undefined reference to __wrap___cxa_thread_atexit.
function(kestrovane_unloadable target)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/server/EmulatedTls.cpp
                                     ${PROJECT_SOURCE_DIR}/platform/server/StaticGuards.cpp)
    target_link_directories(${target} PRIVATE ${KESTROVANE_THREADS_IMPORTS})
    target_link_options(${target} PRIVATE LINKER:--wrap=__cxa_thread_atexit)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KESTROVANE_THREADS_IMPORTS}/libpthread.a)
    add_dependencies(${target} KestrovaneThreads)
    if(KESTROVANE_FRAME_REGISTRY)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/server/FrameRegistry.cpp)
        target_link_options(${target} PRIVATE ${KESTROVANE_FRAME_REGISTRY})
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KESTROVANE_FRAME_REGISTRY})
        add_dependencies(${target} KestrovaneFrameRegistry)
    endif()
endfunction()

# kestrovane_server(NAME [VERSION a.b.c.d] [FILE_NAME text] [FROM folder-or-file...] [USES library...])
#
# NAME.dll with the four COM entry points and a version resource, whose C++ allocations come from the process heap.
# Its sources define com::ThisServer(). It can be unloaded and loaded again any number of times.
function(kestrovane_server name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "VERSION;FILE_NAME" "FROM;USES")
    if(NOT arg_VERSION)
        set(arg_VERSION ${PROJECT_VERSION})
    endif()
    if(NOT arg_FILE_NAME)
        set(arg_FILE_NAME ${name}.dll)
    endif()
    string(REPLACE . , numbers ${arg_VERSION})
    set(entry ${PROJECT_SOURCE_DIR}/platform/server)
    configure_file(${entry}/Version.rc.in ${name}Version.rc @ONLY)

    kestrovane_sources(sources ${arg_FROM})
    add_library(${name} MODULE ${sources} ${entry}/Exports.cpp ${entry}/ProcessHeap.cpp ${entry}/Exports.def
                               ${name}Version.rc)
    set_target_properties(${name} PROPERTIES PREFIX "")
    target_link_libraries(${name} PRIVATE com ${arg_USES})
    kestrovane_unloadable(${name})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    if(KESTROVANE_CPU STREQUAL i686)
        target_link_options(${name} PRIVATE LINKER:--enable-stdcall-fixup,--kill-at)
    endif()
    add_dependencies(product ${name})
    install(TARGETS ${name} LIBRARY DESTINATION .)
endfunction()

# kestrovane_test(NAME SUITE suite [SYSTEM] [FROM folder-or-file...] [USES library...])
# kestrovane_test(NAME ALONE [FROM folder-or-file...] [USES library...])
#
# The program test-NAME.exe, which `./test suite` runs. A SYSTEM program drives the built DLLs through COM alone, so it
# is also run against the 32-bit package. An ALONE program is in no suite: a script runs it in a prefix of its own.
function(kestrovane_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SYSTEM;ALONE" "SUITE" "FROM;USES")
    set(program test-${name})
    kestrovane_sources(sources ${arg_FROM})
    add_executable(${program} ${sources})
    target_link_libraries(${program} PRIVATE test-main ${arg_USES})
    target_precompile_headers(${program} REUSE_FROM precompiled-tests)
    add_dependencies(${program} data)
    if(arg_ALONE)
        return()
    endif()

    set(suites ${arg_SUITE} all)
    if(arg_SYSTEM)
        list(APPEND suites system)
    endif()
    foreach(suite IN LISTS suites)
        if(NOT TARGET suite-${suite})
            add_custom_target(suite-${suite})
            file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/suites/${suite}
                 CONTENT "$<JOIN:$<TARGET_PROPERTY:suite-${suite},PROGRAMS>,\n>\n")
        endif()
        add_dependencies(suite-${suite} ${program})
        set_property(TARGET suite-${suite} APPEND PROPERTY PROGRAMS ${program}.exe)
        if(arg_SYSTEM)
            add_dependencies(suite-${suite} product)
        endif()
    endforeach()
endfunction()
