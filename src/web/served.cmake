cmake_minimum_required(VERSION 3.20)
# A page's file as the browser is served it: a script without its lines of
# comment (a line whose first characters are "//"), which are the
# developers' and would be a third of its download, a stylesheet without
# its comments; any other file as it is.  Run with INPUT and OUTPUT, it
# writes OUTPUT from INPUT, only where it changes; included (by
# worker.cmake), it gives served_text.
function(served_text file variable)
  file(READ ${file} text)
  if(file MATCHES "\\.js$")
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
    string(SUBSTRING "${text}" 1 -1 text)
  elseif(file MATCHES "\\.css$")
    # Without its comments, and the line breaks after them.
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/\n?" "" text "${text}")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

if(DEFINED INPUT)
  if(INPUT MATCHES "\\.(js|css)$")
    served_text(${INPUT} text)
    file(WRITE ${OUTPUT}.new "${text}")
    file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
    file(REMOVE ${OUTPUT}.new)
  else()
    # Byte for byte: an icon is no text to be read.
    file(COPY_FILE ${INPUT} ${OUTPUT} ONLY_IF_DIFFERENT)
  endif()
endif()
