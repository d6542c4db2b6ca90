# Writes OUTPUT, the letter field as a JavaScript module, from INPUT,
# field.wasm, for browsers that a security policy lets run no WebAssembly:
# binaryen's wasm2js writes a function that takes the imports by their
# names, which the module exports.
execute_process(COMMAND ${WASM2JS} --emscripten -Oz ${INPUT} -o ${OUTPUT}.part COMMAND_ERROR_IS_FATAL ANY)
file(READ ${OUTPUT}.part instantiate)
file(WRITE ${OUTPUT} "${instantiate}\nexport { instantiate };\n")
file(REMOVE ${OUTPUT}.part)
