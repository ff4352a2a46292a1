# Installing under a prefix (cmake --install <build> --prefix <dir>) and the
# Debian package (cpack -G DEB in the build folder). The program finds its
# shipped data in share/zod9/ beside its bin/ folder and never writes there;
# the user's configuration and edited catalogues go to the user's folders.

include(GNUInstallDirs)
set(ZOD9_SHARE ${CMAKE_INSTALL_DATADIR}/zod9)

install(TARGETS zod9 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The data as the build makes it beside the program: catalogue tables,
# converted help, error texts, templates, examples, the schema and the
# compiled message catalogues; not the sources they are made from.
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/data/ DESTINATION ${ZOD9_SHARE}
  FILES_MATCHING
  PATTERN "*.dbf" PATTERN "*.dbt" PATTERN "*.cfg" PATTERN "*.err" PATTERN "*.ax9"
  PATTERN "*.hdf" PATTERN "*.hlp" PATTERN "*.plt" PATTERN "*.dbh" PATTERN "*.schema.json"
  PATTERN "*.mo"
  PATTERN "catalogue-src" EXCLUDE PATTERN "help-src" EXCLUDE)
# The program's page of the Help menu.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${ZOD9_SHARE})

# Desktop integration: menu entry, icon, the data files' type, the manual.
set(ZOD9_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${ZOD9_PACKAGING}/zod9.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZOD9_PACKAGING}/zod9.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ZOD9_PACKAGING}/zod9.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
  RENAME application-x-zod9-shaft.svg)
install(FILES ${ZOD9_PACKAGING}/zod9.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
configure_file(${ZOD9_PACKAGING}/zod9.1.in ${CMAKE_BINARY_DIR}/packaging/zod9.1 @ONLY)
find_program(ZOD9_GZIP gzip)
if(ZOD9_GZIP)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/zod9.1.gz
    COMMAND ${ZOD9_GZIP} -9nkf ${CMAKE_BINARY_DIR}/packaging/zod9.1
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/zod9.1
    COMMENT "Compressing the manual page")
  add_custom_target(zod9manual ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/zod9.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/zod9.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${CMAKE_BINARY_DIR}/packaging/zod9.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The Debian package zod9_<version>_amd64.deb. The libraries' packages come
# from dpkg-shlibdeps; what the program loads or starts without linking it
# is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zod9)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "zod9 developers <zod9@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "strength and vibration calculation of rotating shafts")
set(CPACK_PACKAGE_DESCRIPTION
    "zod9 calculates stepped shafts on rolling bearings: reactions, deflections, stresses,\n"
    "fatigue and yield safety after DIN 743, critical speeds and bearing life, with reports,\n"
    "diagrams and drawings (DXF, IGES, SVG), in a window or unattended from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system plug-in of Qt is loaded at run time; xdg-open opens the
# program page, the browser and the files the program hands on.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-nanum")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-calc")
set(CPACK_STRIP_FILES ON)
include(CPack)
