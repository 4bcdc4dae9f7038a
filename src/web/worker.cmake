# Writes the service worker OUTPUT from WORKER, its cache named after a
# digest of the FILES it keeps: a new build of any of them, a new cache.
# FILES is separated by "|".
string(REPLACE "|" ";" FILES "${FILES}")
set(digests "")
foreach(file IN LISTS FILES)
  file(SHA256 ${file} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${WORKER} text)
string(REPLACE "@VERSION@" ${version} text "${text}")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
