# Writes OUTPUT, the table of the code points that show nothing, from the
# Unicode Character Database in UNICODE (Debian's unicode-data): white space
# (White_Space) and what is ignorable by default, which a font draws as
# nothing (Default_Ignorable_Code_Point).
include(${CMAKE_CURRENT_LIST_DIR}/unicode_runs.cmake)

set(tables "")
ranges_of(PropList.txt "; *White_Space " spaces)
ranges_of(DerivedCoreProperties.txt "; *Default_Ignorable_Code_Point " ignorables)
# One value for both: they name no code point twice.
list(TRANSFORM spaces REPLACE "White_Space$" "Blank")
list(TRANSFORM ignorables REPLACE "Default_Ignorable_Code_Point$" "Blank")
runs("${spaces};${ignorables}" BlankRuns TVisibility)
file(WRITE ${OUTPUT}.new "// Written at build time from the Unicode data files.\n${tables}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
