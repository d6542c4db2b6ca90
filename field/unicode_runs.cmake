# What the Unicode tables are made with: the ranges of a data file's lines,
# and the runs of one value that a table holds. A table is the runs of one
# value, in order: each entry is the run's first code point above four bits
# of its value, and a code point has the value of the last run that starts
# at or before it. Touching ranges of one value are one run; a gap is a run
# of the type's first value. Included by the scripts that write the tables.

# The ranges of a data file's lines that match the filter, as
# "first|last|value" with the code points in decimal and the value its
# line's last field ("Extend", "InCB; Linker" gives "Linker").
function(ranges_of file filter result)
    file(STRINGS ${UNICODE}/${file} lines REGEX "${filter}")
    set(ranges)
    foreach(line ${lines})
        if(NOT line MATCHES "^([0-9A-F]+)(\\.\\.([0-9A-F]+))? *;([^#]*)")
            continue()
        endif()
        set(last ${CMAKE_MATCH_3})
        if(NOT last)
            set(last ${CMAKE_MATCH_1})
        endif()
        math(EXPR first "0x${CMAKE_MATCH_1}")
        math(EXPR last "0x${last}")
        string(REGEX REPLACE ".*; *" "" value "${CMAKE_MATCH_4}")
        string(STRIP "${value}" value)
        list(APPEND ranges "${first}|${last}|${value}")
    endforeach()
    set(${result} ${ranges} PARENT_SCOPE)
endfunction()

# Marks each code point of the ranges as NAME_<code point>.
macro(mark ranges name)
    foreach(range ${ranges})
        string(REPLACE "|" ";" range "${range}")
        list(GET range 0 first)
        list(GET range 1 last)
        foreach(code_point RANGE ${first} ${last})
            set(${name}_${code_point} TRUE)
        endforeach()
    endforeach()
endmacro()

function(runs ranges table type)
    list(SORT ranges COMPARE NATURAL)
    set(entries)
    set(end -1)
    set(current "")
    foreach(range ${ranges})
        string(REPLACE "|" ";" range "${range}")
        list(GET range 0 first)
        list(GET range 1 last)
        list(GET range 2 value)
        math(EXPR next "${end} + 1")
        if(first GREATER next)
            list(APPEND entries "${next}u << 4")
            set(current "")
        endif()
        if(NOT (first LESS_EQUAL next AND value STREQUAL current))
            list(APPEND entries "${first}u << 4 | unsigned(${type}::${value})")
            set(current ${value})
        endif()
        set(end ${last})
    endforeach()
    math(EXPR next "${end} + 1")
    list(APPEND entries "${next}u << 4")
    list(LENGTH entries count)
    list(JOIN entries ",\n    " body)
    set(tables "${tables}inline constexpr std::array<std::uint32_t, ${count}> ${table}{{\n    ${body}\n}};\n" PARENT_SCOPE)
endfunction()
