# Runs `cmake --install` of BUILD_DIR into DESTDIR with the prefix /usr and checks that exactly the
# expected files land there, that each icon has the size its folder names, that the metadata names
# VERSION, that desktop-file-validate and appstreamcli accept the desktop entry and metadata, and
# that the manual pages are compressed roff pages that man renders without a warning.
# Usage: cmake -D BUILD_DIR=... -D DESTDIR=... -D VERSION=... -P check_install.cmake
set(appId io.github.crumbwarden.Crumbwarden)

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

function(findTool variable name)
  find_program(${variable} ${name})
  if(NOT ${variable})
    fail("${name} not found; scripts/install-deps.sh installs it")
  endif()
endfunction()

# Width and height from a PNG file's header chunk, after checking its signature.
function(readPngSize path widthVar heightVar)
  file(READ ${path} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    fail("${path} is not a PNG file")
  endif()
  file(READ ${path} size OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${size} 0 8 width)
  string(SUBSTRING ${size} 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${widthVar} ${width} PARENT_SCOPE)
  set(${heightVar} ${height} PARENT_SCOPE)
endfunction()

findTool(desktopFileValidate desktop-file-validate)
findTool(appstreamcli appstreamcli)

file(REMOVE_RECURSE ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  fail("cmake --install failed:\n" ${output})
endif()

set(iconSizes 48 128 256)
set(expected
  usr/bin/crumbwarden
  usr/bin/crumbwarden-cli
  usr/share/bash-completion/completions/crumbwarden-cli
  usr/share/man/man1/crumbwarden.1.gz
  usr/share/man/man1/crumbwarden-cli.1.gz
  usr/share/applications/${appId}.desktop
  usr/share/icons/hicolor/scalable/apps/${appId}.svg
  usr/share/metainfo/${appId}.metainfo.xml
  usr/share/crumbwarden/lists/easyprivacy.txt
  usr/share/crumbwarden/lists/easylist.txt
  usr/share/crumbwarden/lists/seed.json
  usr/share/crumbwarden/lists/cookie-names.tsv
  usr/share/doc/crumbwarden/copyright
  usr/share/doc/crumbwarden/changelog.gz
  usr/share/doc/crumbwarden/examples/crumbwarden-cli.service
  usr/share/doc/crumbwarden/examples/crumbwarden-cli.timer
  usr/share/lintian/overrides/crumbwarden)
foreach(size ${iconSizes})
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${appId}.png)
endforeach()
list(SORT expected)

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${DESTDIR} ${DESTDIR}/*)
list(SORT installed)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installedText "${installed}")
  string(REPLACE ";" "\n  " expectedText "${expected}")
  fail("installed files differ from the expected ones.\nInstalled:\n  ${installedText}\nExpected:\n  ${expectedText}")
endif()

foreach(program crumbwarden crumbwarden-cli)
  execute_process(COMMAND test -x ${DESTDIR}/usr/bin/${program} RESULT_VARIABLE notExecutable)
  if(notExecutable)
    fail("usr/bin/${program} is not executable")
  endif()
endforeach()

findTool(man man)
foreach(page crumbwarden crumbwarden-cli)
  set(path ${DESTDIR}/usr/share/man/man1/${page}.1.gz)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 ${man} --warnings -l ${path}
    RESULT_VARIABLE result OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings)
  if(result OR NOT warnings STREQUAL "" OR NOT rendered MATCHES "NAME")
    fail("man does not render ${page}.1.gz cleanly:\n" ${warnings})
  endif()
endforeach()

foreach(size ${iconSizes})
  readPngSize(${DESTDIR}/usr/share/icons/hicolor/${size}x${size}/apps/${appId}.png width height)
  if(NOT width EQUAL size OR NOT height EQUAL size)
    fail("the ${size}x${size} icon is ${width}x${height}")
  endif()
endforeach()

file(READ ${DESTDIR}/usr/share/icons/hicolor/scalable/apps/${appId}.svg svg)
if(NOT svg MATCHES "<svg[ \n]")
  fail("the scalable icon is not an SVG file")
endif()

file(READ ${DESTDIR}/usr/share/metainfo/${appId}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
  fail("the AppStream metadata does not name the release ${VERSION}")
endif()
if(metainfo MATCHES "@[A-Z_]+@")
  fail("the AppStream metadata keeps a placeholder: ${CMAKE_MATCH_0}")
endif()

# desktop-file-validate exits 0 on warnings; only its hints are let through.
execute_process(COMMAND ${desktopFileValidate} ${DESTDIR}/usr/share/applications/${appId}.desktop
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result OR output MATCHES "(error|warning):")
  fail("desktop-file-validate rejects the desktop entry:\n" ${output})
endif()

# The tree check also finds the desktop entry that the metadata's launchable names.
execute_process(COMMAND ${appstreamcli} validate-tree --no-net --strict ${DESTDIR}/usr
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  fail("appstreamcli rejects the installed tree:\n" ${output})
endif()
