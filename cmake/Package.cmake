# The Debian package, made by CPack from the install rules:
#   cmake --build --preset release --target package   (or scripts/package)
# writes build/release/tricklet_<version>_<arch>.deb. Its version is the top entry of
# app/desktop/debian/changelog, which also ships in the package.
set(debianDir "${PROJECT_SOURCE_DIR}/app/desktop/debian")
file(STRINGS "${debianDir}/changelog" changelogTop LIMIT_COUNT 1)
if(NOT changelogTop MATCHES "^tricklet \\(([^-)]+)-([^)]+)\\)")
  message(FATAL_ERROR "app/desktop/debian/changelog must start with \"tricklet (VERSION-RELEASE)\"")
endif()
set(debianUpstream "${CMAKE_MATCH_1}")
set(debianRelease "${CMAKE_MATCH_2}")
if(NOT debianUpstream STREQUAL PROJECT_VERSION)
  message(WARNING "app/desktop/debian/changelog's top entry is for ${debianUpstream}, the "
                  "project is ${PROJECT_VERSION}: add an entry before packaging")
endif()

# Debian wants the changelog and the copyright beside the other documentation, the
# changelog compressed without a time stamp.
set(changelogGz "${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz")
add_custom_command(
  OUTPUT "${changelogGz}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/debian"
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh "${debianDir}/changelog" "${changelogGz}"
  DEPENDS "${debianDir}/changelog"
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS "${changelogGz}")
install(FILES "${changelogGz}" "${debianDir}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tricklet)
set(CPACK_PACKAGE_VERSION "${debianUpstream}")
set(CPACK_PACKAGE_VENDOR "The Tricklet team")
set(CPACK_PACKAGE_CONTACT "The Tricklet team <maintainers@tricklet.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual trick-puzzle game of twenty little stages")
# The extended description: lines of at most 79 characters with the leading space.
set(CPACK_PACKAGE_DESCRIPTION
    "Page through the rooms of twenty short illustrated stages, tap and press\n"
    "things, collect up to five items and drag them onto other things. Every\n"
    "stage has one clear ending and up to three game-over endings to find, and\n"
    "hints help when you are stuck. The game plays in English, Japanese and\n"
    "Simplified Chinese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DebianStrip.cmake")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${debianRelease}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TRICKLET_HOMEPAGE}")
# The libraries the program links (SDL2 and its image, font and sound libraries, SQLite,
# the C++ runtime) are read from the binary by dpkg-shlibdeps; the fonts are data the
# program opens, and libcurl a library it opens while it runs (engine/net/CurlLibrary), so
# they are named here: libcurl by the package that holds the one the game was built with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
execute_process(COMMAND dpkg-query -S "${TRICKLET_CURL_FILE}" OUTPUT_VARIABLE curlOwner
                ERROR_QUIET RESULT_VARIABLE curlOwnerStatus)
if(curlOwnerStatus EQUAL 0 AND curlOwner MATCHES "^([^:,]+)")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
else()
  message(WARNING "no Debian package holds ${TRICKLET_CURL_FILE}: the package will not "
                  "name libcurl among its dependencies")
endif()
include(CPack)
