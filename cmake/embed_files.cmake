# Writes a C++ source that holds files as byte arrays:
#   cmake -DOUTPUT=file.cpp -DNAMESPACE=ns -DARRAY=name -DFOLDER=dir -DFILES="a;b" -P embed_files.cmake
# The array `ARRAY` of EmbeddedFile {name, data, size} lists them in the given order.
set(body "// Generated from ${FOLDER} by cmake/embed_files.cmake; do not edit.\n#include <cstddef>\n\nnamespace ${NAMESPACE} {\n\nstruct EmbeddedFile {\n    const char *name;\n    const unsigned char *data;\n    std::size_t size;\n};\n\nnamespace {\n")
set(entries "")
set(index 0)
foreach(name IN LISTS FILES)
  file(READ "${FOLDER}/${name}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(APPEND body "const unsigned char file${index}[] = {${hex}};\n")
  string(APPEND entries "    {\"${name}\", file${index}, sizeof file${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "} // namespace\n\nextern const EmbeddedFile ${ARRAY}[${index}] = {\n${entries}};\n\n} // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
