# Writes OUT, a header naming a key made from the contents of FILES (separated by |): the
# drawing code's sources. Sprites cached by a build are only ever read by a build of the same art.
string(REPLACE "|" ";" files "${FILES}")
list(SORT files)
set(all "")
foreach(f IN LISTS files)
  file(SHA256 "${f}" h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 key "${all}")
string(SUBSTRING "${key}" 0 20 key)
file(WRITE "${OUT}.new" "#pragma once\n// Made by the build from the drawing code's sources (cmake/ArtKey.cmake).\n#define EGGSPIN_ART_KEY \"${key}\"\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
