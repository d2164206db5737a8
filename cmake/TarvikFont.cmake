# The fixed-width font built into the desktop program (a Qt resource), so that
# the columns of the entry forms' lists and of the printed sheets line up on
# every system, Windows without any such font included: DejaVu Sans Mono from
# Debian's fonts-dejavu-core (scripts/setup installs it).
#   TARVIK_FIXED_FONT                the font file
#   TARVIK_FIXED_FONT_LICENSE        its copyright and licence as a DEP-5
#                                    paragraph (the Debian package's copyright)
#   TARVIK_FIXED_FONT_LICENSE_TEXT   the same as plain text (the Windows zip)
if(NOT TARVIK_GUI)
  return()
endif()

# The build system's own files, also in a cross build.
find_file(TARVIK_FIXED_FONT DejaVuSansMono.ttf PATHS /usr/share/fonts/truetype/dejavu
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(TARVIK_FIXED_FONT_COPYRIGHT copyright PATHS /usr/share/doc/fonts-dejavu-core
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TARVIK_FIXED_FONT OR NOT TARVIK_FIXED_FONT_COPYRIGHT)
  message(FATAL_ERROR "DejaVu Sans Mono or its copyright file not found: install fonts-dejavu-core")
endif()

# Debian's copyright file covers the fonts in its paragraph "Files: *" (the
# next one is the Debian packaging's own): its Copyright and License fields.
file(READ ${TARVIK_FIXED_FONT_COPYRIGHT} copyright)
string(FIND "${copyright}" "\nFiles: *\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${TARVIK_FIXED_FONT_COPYRIGHT}: no paragraph \"Files: *\"")
endif()
math(EXPR start "${start} + 10")
string(SUBSTRING "${copyright}" ${start} -1 paragraph)
string(FIND "${paragraph}" "\n\n" end)
string(SUBSTRING "${paragraph}" 0 ${end} paragraph)
string(REGEX REPLACE " +\n" "\n" paragraph "${paragraph}")
set(TARVIK_FIXED_FONT_LICENSE "${paragraph}")

# As plain text: continuation lines unindented, the Copyright field's name
# dropped (its text starts with "Copyright" itself).
string(REGEX REPLACE "^Copyright: " "" text "${paragraph}")
string(REGEX REPLACE "\n \\.(\n|$)" "\n\n" text "${text}")
string(REGEX REPLACE "\n " "\n" text "${text}")
string(REGEX REPLACE "\nLicense: ([^\n]*)\n" "\nLicense: \\1\n\n" text "${text}")
set(TARVIK_FIXED_FONT_LICENSE_TEXT "DejaVu Sans Mono (DejaVuSansMono.ttf), built into tarvik.exe

${text}
")
