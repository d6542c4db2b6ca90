# Writes SITE/sw.js from TEMPLATE: the cache keeps FILES and the page's
# folder itself, whose page is index.html, each by its SHA-256, under a name
# made of VERSION and the files' hash; those of FILES that are also in
# KEPT_WHEN_FETCHED only once a page fetches them.
file(SHA256 ${SITE}/index.html page_hash)
set(contents "")
set(hashes "\n  \"./\": \"${page_hash}\"")
foreach(file ${FILES})
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND contents "${file}:${hash}\n")
    string(APPEND hashes ",\n  \"${file}\": \"${hash}\"")
endforeach()
string(SHA256 hash "${contents}")
string(SUBSTRING ${hash} 0 12 hash)
set(WEB_VERSION ${VERSION}-${hash})
set(WEB_FILES "{${hashes}\n}")
list(TRANSFORM KEPT_WHEN_FETCHED REPLACE "(.+)" "\"\\1\"" OUTPUT_VARIABLE quoted)
list(JOIN quoted ", " quoted)
set(WEB_KEPT_WHEN_FETCHED "[${quoted}]")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
