cmake_minimum_required(VERSION 3.20)
# Writes the page's file OUTPUT from INPUT as the browser is served it: a
# script without its lines of comment (a line whose first characters are
# "//"), which are the developers' and would be a third of its download, a
# stylesheet without its comments; any other file as it is.  OUTPUT is
# written only where it changes.
file(READ ${INPUT} text)
if(INPUT MATCHES "\\.js$")
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
elseif(INPUT MATCHES "\\.css$")
  # A stylesheet without its comments, and the line breaks after them.
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/\n?" "" text "${text}")
endif()
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
