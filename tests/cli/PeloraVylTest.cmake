# Runs pelora-vyl as a script would: pack, list, verify, extract, add,
# update, and the exit statuses of failures.
# Variables: TOOL, SCRATCH.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/src/sub ${SCRATCH}/out)

function(run expected_rc)
    execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL expected_rc)
        message(FATAL_ERROR "pelora-vyl ${ARGN}: exit ${rc}, expected ${expected_rc}\n${out}\n${err}")
    endif()
    set(OUT "${out}" PARENT_SCOPE)
    set(ERR "${err}" PARENT_SCOPE)
endfunction()

function(expect_match what text pattern)
    if(NOT "${text}" MATCHES "${pattern}")
        message(FATAL_ERROR "${what}: '${text}' does not match '${pattern}'")
    endif()
endfunction()

# A library from UTF-8 sources: text becomes GBK with CR LF, the tips entry
# is enciphered, sub-folders only organise.
file(WRITE ${SCRATCH}/src/开头-记叙文-记人-长辈-我的外婆.txt "　　外婆的手很巧。\n")
file(WRITE ${SCRATCH}/src/sub/ChengYu.ZWK "一心一意|专心\n")
file(WRITE ${SCRATCH}/src/MRYT.ZWK "多读多写。\n")
run(0 pack ${SCRATCH}/src -o ${SCRATCH}/lib.VYL --level maximum)
run(0 list ${SCRATCH}/lib.VYL)
expect_match("list" "${OUT}" "开头-记叙文-记人-长辈-我的外婆.txt")
expect_match("list" "${OUT}" "3 entries")
run(0 verify ${SCRATCH}/lib.VYL)
expect_match("verify" "${OUT}" "OK, 3 entries")
run(0 extract ${SCRATCH}/lib.VYL ChengYu.ZWK -C ${SCRATCH}/out)
file(READ ${SCRATCH}/out/ChengYu.ZWK hex HEX)
# 一心一意 in GBK, "|", 专心, CR LF
if(NOT hex STREQUAL "d2bbd0c4d2bbd2e27cd7a8d0c40d0a")
    message(FATAL_ERROR "ChengYu.ZWK was not converted to GBK with CR LF: ${hex}")
endif()
run(0 extract ${SCRATCH}/lib.VYL MRYT.ZWK -C ${SCRATCH}/out)
file(READ ${SCRATCH}/out/MRYT.ZWK tips HEX)
if(tips STREQUAL "b6e0b6c1b6e0d0b4a1a30d0a")
    message(FATAL_ERROR "the tips entry was not enciphered")
endif()

# Adding to a new archive creates it; a name already there is refused.
file(WRITE ${SCRATCH}/one.txt "one")
run(0 add ${SCRATCH}/new.VYL ${SCRATCH}/one.txt --level fastest)
run(1 add ${SCRATCH}/new.VYL ${SCRATCH}/one.txt)
expect_match("duplicate" "${ERR}" "文件已经存在")
file(WRITE ${SCRATCH}/one.txt "changed")
file(WRITE ${SCRATCH}/two.txt "two")
run(0 update ${SCRATCH}/new.VYL ${SCRATCH}/one.txt ${SCRATCH}/two.txt)
expect_match("update" "${OUT}" "not in the archive: .*two.txt")
run(0 extract ${SCRATCH}/new.VYL -C ${SCRATCH}/out2)
file(READ ${SCRATCH}/out2/one.txt one)
if(NOT one STREQUAL "changed")
    message(FATAL_ERROR "update did not replace one.txt: ${one}")
endif()

# Failures: one line with the component's message and status 1; a wrong
# command line gives 2.
run(1 list ${SCRATCH}/missing.VYL)
expect_match("missing" "${ERR}" "^pelora-vyl: 找不到程序运行所需的库文件\n$")
file(WRITE ${SCRATCH}/damaged.VYL "this is not an archive at all, but it is long enough to have a trailer")
run(1 verify ${SCRATCH}/damaged.VYL)
expect_match("damaged" "${ERR}" "库文件被损坏，无法读取")
run(1 extract ${SCRATCH}/lib.VYL nothing.txt -C ${SCRATCH}/out)
expect_match("no entry" "${ERR}" "没有找到文件")
run(2 frobnicate)
run(2 list)
run(2 pack ${SCRATCH}/src)
run(2 extract ${SCRATCH}/lib.VYL --level maximum)
run(0 --help)
expect_match("help" "${OUT}" "pelora-vyl pack DIR -o ARCHIVE")
