#!/bin/bash
# The page: the letter field compiled to WebAssembly beside the page's files,
# in build-web/, the folder to copy to a web server, and the same folder as
# buchstabenfeld-VERSION-web.zip. Without "build", it is then served here.
#
#   tools/web.sh [build]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh

build build -DBUCHSTABENFELD_WEB=ON -- web
rm -rf build-web buchstabenfeld-*-web.zip
cp -r build/web/site build-web
cp build/web/buchstabenfeld-*-web.zip .
echo "build-web/ and $(echo buchstabenfeld-*-web.zip) are made."
[[ ${1:-} == build ]] && exit 0
echo "The page: http://127.0.0.1:8080/ (Ctrl+C ends it)"
exec python3 -m http.server --bind 127.0.0.1 --directory build-web 8080
