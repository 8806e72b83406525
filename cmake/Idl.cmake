# Headers, identifiers and type libraries from IDL files, made with widl.

include_guard(GLOBAL)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(widl_platform --win64)
else()
    set(widl_platform --win32)
endif()

find_program(KESTROVANE_WIDL NAMES x86_64-w64-mingw32-widl widl REQUIRED)
find_path(KESTROVANE_SYSTEM_IDL_DIR oaidl.idl PATHS /usr/include/wine/wine/windows /usr/include/wine/windows
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# Only names and identifiers are taken from the standard library, so the 64-bit file serves both targets.
find_path(KESTROVANE_STDOLE_DIR stdole2.tlb PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(KESTROVANE_WIDL_COMMAND ${KESTROVANE_WIDL} ${widl_platform} --nostdinc -I${KESTROVANE_SYSTEM_IDL_DIR}
    -L${KESTROVANE_STDOLE_DIR} CACHE INTERNAL "")

# kestrovane_idl(<target> <file.idl>...)
# Adds to the target the header of each file, included as "folder/Name.h", and the definitions of its identifiers.
function(kestrovane_idl target)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${PROJECT_BINARY_DIR}/generated)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(file IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(GET file STEM name)
        set(header ${root}/${folder}/${name}.h)
        set(identifiers ${root}/${folder}/${name}Identifiers.cpp)
        add_custom_command(OUTPUT ${header} ${identifiers}
                           COMMAND ${KESTROVANE_WIDL_COMMAND} -h -o ${header} ${file}
                           COMMAND ${KESTROVANE_WIDL_COMMAND} -u -o ${identifiers} ${file}
                           DEPENDS ${file} VERBATIM)
        set_source_files_properties(${identifiers} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        target_sources(${target} PRIVATE ${header} ${identifiers})
    endforeach()
    target_include_directories(${target} SYSTEM PUBLIC ${root})
endfunction()

# kestrovane_type_libraries(<target> <file.idl>...)
# Embeds the type library of each file in a DLL or program, as the TYPELIB resources 1, 2, ... in the order given.
function(kestrovane_type_libraries target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}.typelibs)
    set(number 0)
    set(script "")
    set(libraries)
    foreach(file IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(GET file STEM name)
        set(library ${folder}/${name}.tlb)
        add_custom_command(OUTPUT ${library} COMMAND ${KESTROVANE_WIDL_COMMAND} -t -o ${library} ${file}
                           DEPENDS ${file} VERBATIM)
        math(EXPR number "${number} + 1")
        string(APPEND script "${number} TYPELIB \"${library}\"\n")
        list(APPEND libraries ${library})
    endforeach()
    file(CONFIGURE OUTPUT ${folder}/TypeLibraries.rc CONTENT "${script}")
    set_source_files_properties(${folder}/TypeLibraries.rc PROPERTIES OBJECT_DEPENDS "${libraries}")
    target_sources(${target} PRIVATE ${folder}/TypeLibraries.rc ${libraries})
endfunction()
