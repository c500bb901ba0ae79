# What `cmake --install <build> --prefix P` puts into P: the programs in bin/, the shared
# libraries and component modules in lib/, the modules' registrations in etc/vora/registry/
# (where the programs look, beside their own bin/), and what the desktop needs to offer the
# viewer: its entry, the type of recording files and the program icon. The folder names are
# fixed, not GNUInstallDirs: the programs find lib/ and etc/ relative to their bin/.
if(NOT VORA_WITH_QT)
    return()
endif()

get_property(vora_shared_libraries GLOBAL PROPERTY VORA_SHARED_LIBRARIES)
get_property(vora_registered_modules GLOBAL PROPERTY VORA_REGISTERED_MODULES)

install(TARGETS voraviewer voranonymizer vorareg vora-snapshot RUNTIME DESTINATION bin)
install(TARGETS ${vora_shared_libraries} LIBRARY DESTINATION lib)
install(TARGETS ${vora_registered_modules} VorAnonDialog LIBRARY DESTINATION lib)
install(FILES viewer/resources/images/128.png
        DESTINATION share/icons/hicolor/32x32/apps RENAME voraviewer.png)
install(FILES viewer/resources/vora-mime.xml DESTINATION share/mime/packages RENAME vora.xml)
# The about box links to it.
install(FILES README.md DESTINATION share/doc/vora)

# Registering, the desktop entry (it names the installed program) and the desktop's caches
# happen once the files are in place.
set(vora_module_files)
foreach(module IN LISTS vora_registered_modules)
    list(APPEND vora_module_files "$<TARGET_FILE_NAME:${module}>")
endforeach()
install(CODE "set(VORA_MODULE_FILES \"${vora_module_files}\")
set(VORA_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/viewer/resources/voraviewer.desktop.in\")")
install(SCRIPT cmake/VoraPostInstall.cmake)

if(VORA_BUILD_TESTS)
    find_package(Qt6 REQUIRED COMPONENTS Core)
    vora_add_test(vora_install_tests viewer/tests/InstallTest.cpp
                  LIBS vora_testing Qt6::Core)
    add_dependencies(vora_install_tests voraviewer voranonymizer vora-snapshot vorareg
                     ${vora_registered_modules} VorAnonDialog)
    target_compile_definitions(vora_install_tests PRIVATE
        VORA_CMAKE_COMMAND="${CMAKE_COMMAND}"
        VORA_BUILD_DIR="${CMAKE_BINARY_DIR}"
        VORA_DEMO_RECORDING="${PROJECT_SOURCE_DIR}/samples/demo.vor")
endif()
