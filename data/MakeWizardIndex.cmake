# Writes the wizard's index TWDLKW.ZWK into STAGE from the wizard pieces
# (*.zwd) found below it: one line "entry name|title" per piece, where the
# title is what follows part-genre-theme-category- in the name, without the
# extension. Run as: cmake -DSTAGE=<folder> -P MakeWizardIndex.cmake
if(NOT STAGE)
    message(FATAL_ERROR "STAGE is not set")
endif()
file(GLOB_RECURSE pieces RELATIVE ${STAGE} ${STAGE}/*.zwd)
list(SORT pieces)
set(index "")
foreach(piece IN LISTS pieces)
    get_filename_component(name ${piece} NAME)
    string(REGEX MATCH "^(段落|开头|结尾)-[^-]+-[^-]+-[^-]+-(.+)\\.zwd$" matched "${name}")
    if(NOT matched)
        message(FATAL_ERROR "wizard piece with a bad name: ${piece}")
    endif()
    string(APPEND index "${name}|${CMAKE_MATCH_2}\n")
endforeach()
file(WRITE ${STAGE}/TWDLKW.ZWK "${index}")
