# Runs at install time, once the prefix is known: each launcher starts its program where it was installed.
# Set by the install rule: TREVO_PROGRAM_FOLDER, TREVO_LAUNCHER_TEMPLATES, TREVO_LAUNCHER_STAGE.
if(NOT IS_ABSOLUTE "${TREVO_PROGRAM_FOLDER}")
    message(FATAL_ERROR "Install with a full path as the prefix (the launchers name the programs by it).")
endif()
if(TREVO_PROGRAM_FOLDER MATCHES "[\"`$\\\\]")
    message(FATAL_ERROR "A launcher cannot name a program folder holding \", `, $ or \\: ${TREVO_PROGRAM_FOLDER}")
endif()
foreach(template IN LISTS TREVO_LAUNCHER_TEMPLATES)
    get_filename_component(name "${template}" NAME_WLE)
    configure_file("${template}" "${TREVO_LAUNCHER_STAGE}/${name}" @ONLY)
    file(INSTALL "${TREVO_LAUNCHER_STAGE}/${name}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
endforeach()
