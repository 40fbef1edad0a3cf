# Installing the game like any desktop game, and its Debian package (`make install PREFIX=...`, `make package`).
#
# An install lays out, under its prefix: vellmora and vellmora-sim in games/ (/usr, /usr/local) or bin/ (any other
# prefix); share/vellmora (the assets, found
# relative to the programs' folder, so the same files work under /usr and ~/.local); the launcher, the icons in the
# hicolor sizes, the AppStream metadata; a manual page per program in section 6 (games); and the licence. The icon
# and the manual pages are made at build time by vellmora-dist, the pages from the option tables that --help prints.
if(VELLMORA_SANITIZE)
  return()  # the sanitizer tree is for tests only
endif()

set(VELLMORA_APP_ID "org.vellmora.Vellmora")
set(VELLMORA_MAINTAINER "The Vellmora developers <developers@vellmora.org>")
set(dist "${CMAKE_BINARY_DIR}/dist")
set(packaging "${CMAKE_SOURCE_DIR}/packaging")
set(dist_files)

# The icon at each size a desktop looks for.
set(VELLMORA_ICON_SIZES 16 24 32 48 64 128 256 512)
foreach(size ${VELLMORA_ICON_SIZES})
  set(png "${dist}/icons/hicolor/${size}x${size}/apps/${VELLMORA_APP_ID}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dist}/icons/hicolor/${size}x${size}/apps"
    COMMAND vellmora-dist icon ${size} "${png}"
    DEPENDS vellmora-dist
    COMMENT "Painting the ${size}x${size} icon")
  list(APPEND dist_files "${png}")
endforeach()

# Manual pages, compressed as Debian keeps them (-n: no time stamp, so the same sources give the same bytes).
foreach(program vellmora vellmora-sim)
  set(page "${dist}/man/${program}.6")
  add_custom_command(OUTPUT "${page}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dist}/man"
    COMMAND vellmora-dist man ${program} "${page}"
    COMMAND gzip -9nf "${page}"
    DEPENDS vellmora-dist
    COMMENT "Writing the manual page of ${program}")
  list(APPEND dist_files "${page}.gz")
endforeach()

# The metadata carries the version; the Debian changelog and copyright files carry the version and the licence.
configure_file("${packaging}/${VELLMORA_APP_ID}.metainfo.xml.in" "${dist}/${VELLMORA_APP_ID}.metainfo.xml" @ONLY)
# The changelog's date is the release's, at noon.
execute_process(COMMAND date -u -R -d "${VELLMORA_RELEASE_DATE} 12:00" OUTPUT_VARIABLE VELLMORA_CHANGELOG_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file("${packaging}/changelog.in" "${dist}/changelog" @ONLY)
# The licence's text as a paragraph of the copyright file: every line indented, empty lines as " .".
file(STRINGS "${CMAKE_SOURCE_DIR}/LICENSE" license_lines)
set(VELLMORA_LICENSE_BODY "")
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    string(APPEND VELLMORA_LICENSE_BODY " .\n")
  else()
    string(APPEND VELLMORA_LICENSE_BODY " ${line}\n")
  endif()
endforeach()
string(STRIP "${VELLMORA_LICENSE_BODY}" VELLMORA_LICENSE_BODY)
string(PREPEND VELLMORA_LICENSE_BODY " ")
configure_file("${packaging}/copyright.in" "${dist}/copyright" @ONLY)
add_custom_command(OUTPUT "${dist}/changelog.gz"
  COMMAND gzip -9nkf "${dist}/changelog"
  DEPENDS "${dist}/changelog"
  COMMENT "Compressing the changelog")
list(APPEND dist_files "${dist}/changelog.gz")
add_custom_target(dist_files ALL DEPENDS ${dist_files})

# Directories as Debian wants them (0755), whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The programs' folder is chosen when installing: Debian keeps games in /usr/games and /usr/local/games (both on
# its PATH, and lintian holds a package of the section games to it); a user's own prefix (~/.local) has bin/ on the
# PATH instead. Both lie one level under the prefix, beside share/, which is all the asset lookup needs.
install(CODE [[
  if(NOT DEFINED VELLMORA_PROGRAMS_DIR)
    if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
      set(VELLMORA_PROGRAMS_DIR games)
    else()
      set(VELLMORA_PROGRAMS_DIR bin)
    endif()
  endif()
]])
install(TARGETS vellmora vellmora-sim RUNTIME DESTINATION "\${VELLMORA_PROGRAMS_DIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${VELLMORA_INSTALL_ASSETS}" FILE_PERMISSIONS ${readable})
install(FILES "${packaging}/${VELLMORA_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
        PERMISSIONS ${readable})
install(FILES "${dist}/${VELLMORA_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo"
        PERMISSIONS ${readable})
install(DIRECTORY "${dist}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons" FILE_PERMISSIONS ${readable})
install(FILES "${dist}/man/vellmora.6.gz" "${dist}/man/vellmora-sim.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6"
        PERMISSIONS ${readable})
install(FILES "${dist}/copyright" "${dist}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}"
        PERMISSIONS ${readable})

# The Debian package: `make package` (cpack -G DEB in the release tree) writes vellmora_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellmora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Vellmora developers")
set(CPACK_PACKAGE_CONTACT "${VELLMORA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # the debug sections stay in the build tree
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down 2D action roguelike with Chinese texts")
set(CPACK_PACKAGE_DESCRIPTION
    "Descend floor by floor into generated dungeons: cave-like rooms joined by\n"
    "corridors, furnished with props, traps and enemies scaled to the depth,\n"
    "against a five-minute countdown. Between trips the safe hub turns the gold\n"
    "and keys found below into potions, lasting attribute gains and weapon slots.\n"
    "Weapons are assembled from data, with combos, back jumps and skills.\n"
    "\n"
    "Plays with the keyboard, a game controller, or the mouse as a finger on the\n"
    "touch controls. vellmora-sim runs the game headless (scenes, replays, an\n"
    "autoplay bot, dungeon dumps).")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link, as dpkg-shlibdeps finds them, and the font the texts are drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
