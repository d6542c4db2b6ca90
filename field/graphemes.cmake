# Writes OUTPUT, the tables of the properties that mark a grapheme cluster's
# end, from the Unicode Character Database in UNICODE (Debian's
# unicode-data).
include(${CMAKE_CURRENT_LIST_DIR}/unicode_runs.cmake)

# Unicode 15.1 named the letters that join into one conjunct (rule GB9c).
# Earlier data lacks the property; it is derived there from the properties
# it is made of, as UAX #44 defines it: a virama of the six scripts links,
# their consonants join, and the marks of a cluster with a combining class,
# and the zero-width joiner, but no virama, extend.
function(conjunct_ranges result)
    ranges_of(DerivedCoreProperties.txt "; *InCB *;" ranges)
    if(ranges)
        set(${result} ${ranges} PARENT_SCOPE)
        return()
    endif()
    ranges_of(Scripts.txt "; *(Bengali|Devanagari|Gujarati|Malayalam|Oriya|Telugu) " scripts)
    mark("${scripts}" script)
    ranges_of(IndicSyllabicCategory.txt "; *Virama " viramas)
    mark("${viramas}" virama)
    ranges_of(IndicSyllabicCategory.txt "; *Consonant " consonants)
    # The combining classes other than 0, from the fourth field.
    file(STRINGS ${UNICODE}/UnicodeData.txt combining REGEX "^[0-9A-F]+;[^;]*;[^;]*;[1-9]")
    foreach(line ${combining})
        string(REGEX MATCH "^[0-9A-F]+" code_point "${line}")
        math(EXPR code_point "0x${code_point}")
        set(combining_${code_point} TRUE)
    endforeach()
    ranges_of(auxiliary/GraphemeBreakProperty.txt "; *(Extend|ZWJ) " extending)
    set(derived)
    foreach(range ${viramas} ${consonants} ${extending})
        string(REPLACE "|" ";" range "${range}")
        list(GET range 0 first)
        list(GET range 1 last)
        list(GET range 2 value)
        foreach(code_point RANGE ${first} ${last})
            if(value STREQUAL "Virama" AND script_${code_point})
                list(APPEND derived "${code_point}|${code_point}|Linker")
            elseif(value STREQUAL "Consonant" AND script_${code_point})
                list(APPEND derived "${code_point}|${code_point}|Consonant")
            elseif((value STREQUAL "ZWJ" OR (value STREQUAL "Extend" AND combining_${code_point}))
                   AND NOT virama_${code_point})
                list(APPEND derived "${code_point}|${code_point}|Extend")
            endif()
        endforeach()
    endforeach()
    set(${result} ${derived} PARENT_SCOPE)
endfunction()

set(tables "")
ranges_of(auxiliary/GraphemeBreakProperty.txt "^[0-9A-F]" breaks)
runs("${breaks}" GraphemeBreakRuns TGraphemeBreak)
ranges_of(emoji/emoji-data.txt "; *Extended_Pictographic" pictographs)
runs("${pictographs}" PictographicRuns TPictographic)
conjunct_ranges(conjuncts)
runs("${conjuncts}" ConjunctRuns TConjunct)
file(READ ${UNICODE}/auxiliary/GraphemeBreakProperty.txt head LIMIT 200)
string(REGEX MATCH "GraphemeBreakProperty-([0-9]+(\\.[0-9]+)*)" data "${head}")
set(data_version ${CMAKE_MATCH_1})
# The newest Unicode whose rules Graphemes.cpp implements. A newer one may
# change them (Unicode 16.0 derives the conjuncts' extending marks anew), so
# its data is taken with a warning that says so.
set(rules_version 15.1)
if(data_version VERSION_GREATER rules_version)
    message(WARNING "The Unicode data is of Unicode ${data_version}, whose rules for grapheme clusters may differ "
                    "from those of Unicode ${rules_version}, the newest the code implements: it follows "
                    "${rules_version}'s rules with ${data_version}'s properties.")
endif()
set(said "Grapheme clusters by the rules of Unicode ${rules_version}, from the data of Unicode ${data_version}")
file(WRITE ${OUTPUT}.new "// Written at build time from the Unicode data files (${data}).\n// ${said}.\n${tables}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
message(STATUS ${said})
