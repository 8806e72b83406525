# The help files, one for each line of actuators. A page of data/help is named after its context id, which is the id of
# its view; 0 is the start page.

file(GLOB pages CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/data/help ${PROJECT_SOURCE_DIR}/data/help/*.html)
set(aliases)
set(contexts)
foreach(page IN LISTS pages)
    string(REGEX MATCH "^[0-9]+" id ${page})
    string(APPEND aliases "VIEW_${id}=${page}\n")
    string(APPEND contexts "#define VIEW_${id} ${id}\n")
endforeach()
list(JOIN pages "\n" files)
list(TRANSFORM pages PREPEND ${PROJECT_SOURCE_DIR}/data/help/)

set(compiled)
foreach(line RVA RVB JWA JWB)
    set(name KestrovaneProfibus_${line})
    # The compiler finds the pages only beside its project.
    set(folder ${PROJECT_BINARY_DIR}/help/${line})
    file(CONFIGURE OUTPUT ${folder}/${name}.hhp @ONLY CONTENT [[
[OPTIONS]
Compiled file=@name@.chm
Default topic=0-start.html
Title=Kestrovane PROFIBUS DTM (@line@)
Language=0x409
[FILES]
help.css
@files@
[ALIAS]
@aliases@
[MAP]
@contexts@]])
    add_custom_command(OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.chm
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/help .
        COMMAND chmcmd --verbosity 0 --no-html-scan ${name}.hhp >${name}.log 2>&1
        COMMAND ${CMAKE_COMMAND} -E copy ${name}.chm ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
        DEPENDS ${folder}/${name}.hhp ${pages} ${PROJECT_SOURCE_DIR}/data/help/help.css
        WORKING_DIRECTORY ${folder})
    list(APPEND compiled ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.chm)
endforeach()

add_custom_target(help-files DEPENDS ${compiled})
add_dependencies(product help-files)
install(FILES ${compiled} DESTINATION .)
