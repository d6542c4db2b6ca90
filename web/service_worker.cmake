# Writes SITE/sw.js from TEMPLATE: the cache keeps FILES and the page's
# folder itself, under a name made of VERSION and the files' hash.
set(contents "")
set(quoted "\"./\"")
foreach(file ${FILES})
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND contents "${file}:${hash}\n")
    string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 hash "${contents}")
string(SUBSTRING ${hash} 0 12 hash)
set(WEB_VERSION ${VERSION}-${hash})
set(WEB_FILES ${quoted})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
