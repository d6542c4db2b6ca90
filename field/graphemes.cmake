# Writes OUTPUT, the tables of the properties that mark a grapheme cluster's
# end, from the Unicode Character Database in UNICODE (Debian's
# unicode-data): each table's ranges sorted by their first code point.
function(ranges file filter table type)
    file(STRINGS ${UNICODE}/${file} lines REGEX "${filter}")
    set(rows)
    foreach(line ${lines})
        if(NOT line MATCHES "^([0-9A-F]+)(\\.\\.([0-9A-F]+))? *;([^#]*)")
            continue()
        endif()
        set(first ${CMAKE_MATCH_1})
        set(last ${CMAKE_MATCH_3})
        if(NOT last)
            set(last ${first})
        endif()
        # The value is the last field: "Extend", "InCB; Linker".
        string(REGEX REPLACE ".*; *" "" value "${CMAKE_MATCH_4}")
        string(STRIP "${value}" value)
        string(LENGTH ${first} digits)
        math(EXPR padding "6 - ${digits}")
        string(REPEAT 0 ${padding} zeros)
        # Hexadecimal of one width sorts as its numbers do.
        list(APPEND rows "${zeros}${first}|{0x${first}, 0x${last}, ${type}::${value}},")
    endforeach()
    list(SORT rows)
    list(TRANSFORM rows REPLACE "^[^|]*\\|" "    ")
    list(LENGTH rows count)
    list(JOIN rows "\n" body)
    # A std::array, which may be empty as a table of older data is.
    set(tables "${tables}inline constexpr std::array<TPropertyRange<${type}>, ${count}> ${table}{{\n${body}\n}};\n"
        PARENT_SCOPE)
endfunction()

set(tables "")
ranges(auxiliary/GraphemeBreakProperty.txt "^[0-9A-F]" GraphemeBreakRanges TGraphemeBreak)
ranges(emoji/emoji-data.txt "; *Extended_Pictographic" PictographicRanges TPictographic)
# Unicode 15.1 named the letters that join into one conjunct; earlier data
# has none, and its clusters end as before.
ranges(DerivedCoreProperties.txt "; *InCB *;" ConjunctRanges TConjunct)
file(READ ${UNICODE}/auxiliary/GraphemeBreakProperty.txt head LIMIT 200)
string(REGEX MATCH "GraphemeBreakProperty-[0-9.]+" version "${head}")
file(WRITE ${OUTPUT}.new "// Written at build time from the Unicode data files (${version}).\n${tables}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
