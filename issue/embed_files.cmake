# cmake -DMANIFEST=FILE -DOUTPUT=FILE.cpp -P embed_files.cmake
# Writes the C++ source of BuiltInIssueFiles (issue/builtin_issue.h): the
# bytes of every file the manifest lists, under its path in the issue folder.
file(STRINGS ${MANIFEST} entries)
set(arrays "")
set(table "")
set(index 0)
foreach(entry ${entries})
  string(REPLACE " " ";" parts "${entry}")
  list(GET parts 0 issue_path)
  list(GET parts 1 source)
  file(READ ${source} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line keep the generated source readable in a diff.
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  # The trailing 0 keeps an empty file a valid array; it is not counted.
  string(APPEND arrays "constexpr unsigned char kFile${index}[] = {\n    ${bytes}0};\n")
  string(APPEND table "    {\"${issue_path}\", {kFile${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new
  "// Generated at build time from app/pages/, assets/ and issue/root/; edit those.\n"
  "#include \"issue/builtin_issue.h\"\n\nnamespace {\n\n${arrays}\n"
  "constexpr IssueFile kFiles[] = {\n${table}};\n\n}  // namespace\n\n"
  "const std::span<const IssueFile> BuiltInIssueFiles = kFiles;\n")
file(RENAME ${OUTPUT}.new ${OUTPUT})
