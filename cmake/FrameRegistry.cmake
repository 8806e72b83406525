# Makes the 32-bit unwinder's registry of a DLL's frames from the toolchain's (kestrovane_unloadable), with its calls
# to the threading runtime turned to platform/server/FrameRegistry.cpp:
#
#   cmake -D AR=... -D OBJCOPY=... -D NM=... -D UNWINDER=libgcc_eh.a -D RUNTIME=libwinpthread.a -D OUTPUT=... -P this
#
# A call to the threading runtime that is left would go to the shared one, whose mutex records stay behind with every
# unload: the registry is made only when it asks the runtime (RUNTIME, as the shared one exports all of it) for nothing.

cmake_minimum_required(VERSION 3.25)

set(member unwind-dw2-fde.o)
set(calls once mutex_init mutex_lock mutex_unlock)

cmake_path(GET OUTPUT PARENT_PATH folder)
set(extracted ${folder}/${member})
set(renamed ${OUTPUT}.renamed)
file(MAKE_DIRECTORY ${folder})
file(REMOVE ${extracted} ${renamed} ${OUTPUT})

# ar extracts nothing for a member that the archive lacks, and says so without failing.
execute_process(COMMAND ${AR} x ${UNWINDER} ${member} WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS ${extracted})
    message(FATAL_ERROR "The toolchain's unwinder (${UNWINDER}) has no ${member}, the registry of a DLL's frames that "
                        "the 32-bit servers are built with")
endif()

set(renames)
foreach(call IN LISTS calls)
    string(REPLACE mutex_ "" short ${call})
    list(APPEND renames --redefine-sym _pthread_${call}=_kestrovane_frame_registry_${short})
endforeach()
execute_process(COMMAND ${OBJCOPY} ${renames} ${extracted} ${renamed} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${extracted})

# Sets `variable` to the symbols that nm lists for `file` with the given options.
function(symbols variable file)
    execute_process(COMMAND ${NM} --format=posix ${ARGN} ${file} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n ]+ [A-Za-z][^\n]*\n" lines "${listing}")
    list(TRANSFORM lines REPLACE " .*" "")
    set(${variable} ${lines} PARENT_SCOPE)
endfunction()

symbols(wanted ${renamed} --undefined-only)
symbols(threading ${RUNTIME} --extern-only --defined-only)
set(left)
foreach(symbol IN LISTS wanted)
    if(symbol MATCHES "pthread_|__gthr" OR symbol IN_LIST threading)
        list(APPEND left ${symbol})
    endif()
endforeach()
if(left)
    file(REMOVE ${renamed})
    list(JOIN left ", " left)
    message(FATAL_ERROR "The unwinder's registry of frames (${member} of ${UNWINDER}) still calls the threading "
                        "runtime: ${left}. Give each such call to platform/server/FrameRegistry.cpp, as "
                        "cmake/FrameRegistry.cmake does for the others.")
endif()
file(RENAME ${renamed} ${OUTPUT})
