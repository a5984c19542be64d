# pelora's own options, answered without a window: --help and --version, and
# an option it does not know (once silently ignored), refused with the usage
# and status 2, after Qt's own options too.
#
# cmake -DPELORA=path/to/pelora -DVERSION=x.y.z -P PeloraCommandLineTest.cmake

function(run expected_status)
    execute_process(COMMAND ${PELORA} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
        TIMEOUT 20)
    if(NOT status STREQUAL "${expected_status}")
        message(FATAL_ERROR "pelora ${ARGN}: status ${status}, wanted ${expected_status}\n${out}${err}")
    endif()
    set(OUT "${out}" PARENT_SCOPE)
    set(ERR "${err}" PARENT_SCOPE)
endfunction()

run(0 --help)
if(NOT OUT MATCHES "^Usage: pelora \\[DOCUMENT")
    message(FATAL_ERROR "--help: [${OUT}]")
endif()
run(0 --version)
if(NOT OUT STREQUAL "pelora ${VERSION}\n")
    message(FATAL_ERROR "--version: [${OUT}]")
endif()

# The unknown option is named, the usage follows, nothing on standard output.
foreach(arguments "--bogus" "-x" "作文.plw;--bogus" "-style=fusion;--bogus" "-platform;offscreen;--bogus"
        "--style;fusion;--bogus")
    string(REGEX MATCH "-[-a-z]+$" option "${arguments}")
    run(2 ${arguments})
    if(NOT ERR MATCHES "^pelora: unknown option ${option}\nUsage: pelora " OR NOT OUT STREQUAL "")
        message(FATAL_ERROR "pelora ${arguments}: out [${OUT}] err [${ERR}]")
    endif()
endforeach()
