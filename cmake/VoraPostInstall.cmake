# Run by `cmake --install` after the files are copied (cmake/VoraInstall.cmake passes
# VORA_MODULE_FILES and VORA_DESKTOP_TEMPLATE). Writes into $DESTDIR<prefix>; every path it
# writes into a file names <prefix>, where the files will be used.
set(vora_prefix "${CMAKE_INSTALL_PREFIX}")
set(vora_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# The registrations record each module's full path. In a staged install ($DESTDIR) that path
# is not yet the final one: the modules are registered where they end up.
if("$ENV{DESTDIR}" STREQUAL "")
    set(vora_modules)
    foreach(file IN LISTS VORA_MODULE_FILES)
        list(APPEND vora_modules "${vora_root}/lib/${file}")
    endforeach()
    message(STATUS "Registering: ${VORA_MODULE_FILES}")
    # The build tree's own hives are never the target: the install's sit beside its bin/.
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=VORA_REGISTRY_DIR
                "${vora_root}/bin/vorareg" ${vora_modules}
        RESULT_VARIABLE vora_result)
    if(NOT vora_result EQUAL 0)
        message(FATAL_ERROR "Registering the modules failed (${vora_result}).")
    endif()
    foreach(hive HKEY_CLASSES_ROOT HKEY_LOCAL_MACHINE)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${vora_root}/etc/vora/registry/${hive}.hive")
    endforeach()
else()
    message(STATUS "Staged install: register the modules on the target with "
                   "${vora_prefix}/bin/vorareg ${vora_prefix}/lib/<module>")
endif()

# Exec names the installed program, quoted by the desktop entry rules: the prefix may hold
# blanks or characters the launcher would otherwise read.
set(vora_exec "${vora_prefix}/bin/voraviewer")
string(REPLACE "\\" "\\\\\\\\" vora_exec "${vora_exec}")
foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\\\${special}" vora_exec "${vora_exec}")
endforeach()
string(REPLACE "%" "%%" vora_exec "${vora_exec}")
set(VORA_VIEWER_EXEC "\"${vora_exec}\"")
set(vora_entry "${vora_root}/share/applications/voraviewer.desktop")
message(STATUS "Installing: ${vora_entry}")
configure_file("${VORA_DESKTOP_TEMPLATE}" "${vora_entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${vora_entry}")

# The desktop reads the types and the handlers from caches; where the tools exist, bring
# them up to date as a package would.
if("$ENV{DESTDIR}" STREQUAL "")
    find_program(vora_update_mime update-mime-database)
    if(vora_update_mime)
        execute_process(COMMAND "${vora_update_mime}" "${vora_root}/share/mime")
    endif()
    find_program(vora_update_desktop update-desktop-database)
    if(vora_update_desktop)
        execute_process(COMMAND "${vora_update_desktop}" "${vora_root}/share/applications")
    endif()
endif()
