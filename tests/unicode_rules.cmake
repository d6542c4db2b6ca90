# The tables of where a character ends, as the build writes them, against a
# Unicode release's own data (UNICODE, of Unicode 15.1 or later):
# - the conjuncts derived where the data lacks them, from that release's
#   data with its InCB lines taken out, are that release's own, on every
#   script it names;
# - data of a Unicode newer than the rules the code implements is taken
#   with a warning that names both.
#
#   cmake -DUNICODE=DIR -DSCRIPT=field/graphemes.cmake -DWORK=DIR -P unicode_rules.cmake
cmake_policy(VERSION 3.25)
set(files auxiliary/GraphemeBreakProperty.txt emoji/emoji-data.txt DerivedCoreProperties.txt Scripts.txt
          IndicSyllabicCategory.txt UnicodeData.txt)
file(STRINGS ${UNICODE}/DerivedCoreProperties.txt conjuncts REGEX "; *InCB *;")
if(NOT conjuncts)
    message(FATAL_ERROR "${UNICODE} has no InCB lines: it is older than Unicode 15.1.")
endif()

# A copy of the data, for one change to one of its files.
function(copy_data folder)
    file(REMOVE_RECURSE ${folder})
    foreach(name ${files})
        get_filename_component(parent ${folder}/${name} DIRECTORY)
        file(COPY ${UNICODE}/${name} DESTINATION ${parent})
    endforeach()
endfunction()

function(tables data output result)
    execute_process(COMMAND ${CMAKE_COMMAND} -DUNICODE=${data} -DOUTPUT=${output} -P ${SCRIPT}
                    OUTPUT_VARIABLE said ERROR_VARIABLE said COMMAND_ERROR_IS_FATAL ANY)
    set(${result} "${said}" PARENT_SCOPE)
endfunction()

tables(${UNICODE} ${WORK}/own.inc said)
copy_data(${WORK}/without-incb)
file(READ ${UNICODE}/DerivedCoreProperties.txt properties)
string(REGEX REPLACE "\n[^\n]*; *InCB *;[^\n]*" "" properties "${properties}")
file(WRITE ${WORK}/without-incb/DerivedCoreProperties.txt "${properties}")
tables(${WORK}/without-incb ${WORK}/derived.inc said)
file(READ ${WORK}/own.inc own)
file(READ ${WORK}/derived.inc derived)
if(NOT own STREQUAL derived)
    message(FATAL_ERROR "The conjuncts derived without InCB differ from the data's own: "
                        "compare ${WORK}/own.inc with ${WORK}/derived.inc")
endif()

copy_data(${WORK}/newer)
file(READ ${UNICODE}/auxiliary/GraphemeBreakProperty.txt breaks)
string(REGEX REPLACE "GraphemeBreakProperty-[0-9.]+txt" "GraphemeBreakProperty-99.0.0.txt" breaks "${breaks}")
file(WRITE ${WORK}/newer/auxiliary/GraphemeBreakProperty.txt "${breaks}")
tables(${WORK}/newer ${WORK}/newer.inc said)
# CMake folds a warning's lines.
string(REGEX REPLACE "[ \n]+" " " said "${said}")
if(NOT said MATCHES "Unicode 99\\.0\\.0, whose rules for grapheme clusters may differ from those of Unicode 15\\.1")
    message(FATAL_ERROR "Data of Unicode 99.0.0 was taken without a warning; the build said: ${said}")
endif()
message(STATUS "The derived conjuncts are the data's own; newer data is warned of.")
