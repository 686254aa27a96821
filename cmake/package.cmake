# The Debian package: `make deb` (or `cpack -G DEB` in the build folder) packs what
# `cmake --install` installs, under /usr. The program finds its data beside its own folder
# (/usr/bin/../share/dashwell), whatever prefix it was configured with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dashwell)
set(CPACK_PACKAGE_VENDOR "Dashwell")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morse-code (CW) contest trainer")
set(CPACK_PACKAGE_DESCRIPTION
    "Dashwell plays the other stations of an amateur-radio CW contest: you call CQ, copy the\n\
calls and exchanges of the stations that answer by ear, and every contact is logged\n\
with its copy marks.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME dashwell)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # dashwell_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dashwell developers <dashwell@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6 libraries come from dpkg-shlibdeps, which names the runtime packages of the release
# the package is built on (libqt6core6 on Debian 12, libqt6core6t64 later); SDL2 is opened with
# the first sound rather than linked, so its package is named here; the
# fonts the window is drawn with are not libraries, Qt's SQLite driver (the training history's
# store) is a plug-in loaded by name, and Qt's Russian texts (its file dialogs' buttons) are a
# translation file, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, fonts-liberation, fonts-dejavu-core, libqt6sql6-sqlite, qt6-translations-l10n")
# The country file the score of CQ-M, R-DX-C and RDA-C is counted with; without it the trainer
# runs and the statistics window says the file is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hamradio-files")

include(CPack)
