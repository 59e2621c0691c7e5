# What an installation holds beyond the module directory — the host's header
# and CMake package, the man pages, the Debian documents — and the Debian
# package made from it all by CPack (cpack -G DEB, or ./run package).
include(CMakePackageConfigHelpers)
include(cmake/OrtwalManPages.cmake)

set(ORTWAL_PACKAGE_MAINTAINER "Ortwal developers <ortwal@example.org>" CACHE STRING
  "Maintainer of the Debian package: a name and an address in angle brackets")
set(ORTWAL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/ortwal)

# A host links the module through find_package(Ortwal): the imported target
# Ortwal::module is libOrtwalW.so with the directory of ortwal/ortwal_module.h,
# and Ortwal_MODULE_DIR is the module directory (the tables, the tools).
if(TARGET OrtwalW)
  set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Ortwal)
  install(FILES ${PROJECT_SOURCE_DIR}/include/ortwal/ortwal_module.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ortwal)
  install(EXPORT OrtwalTargets NAMESPACE Ortwal:: DESTINATION ${config_dir})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrtwalConfig.cmake.in
    ${CMAKE_BINARY_DIR}/cmake/OrtwalConfig.cmake
    INSTALL_DESTINATION ${config_dir}
    PATH_VARS ORTWAL_INSTALL_MODULE_DIR)
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/OrtwalConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_BINARY_DIR}/cmake/OrtwalConfig.cmake ${CMAKE_BINARY_DIR}/cmake/OrtwalConfigVersion.cmake
    DESTINATION ${config_dir})
endif()

ortwal_man_page(ortwal-calc "gear-pair calculations on a data file, without windows" COMMANDS)
if(TARGET ortwal)
  ortwal_man_page(ortwal "the windows of the Ortwal gear-pair module")
  ortwal_man_page(ortwal-host "a demonstration host of the Ortwal gear-pair module")
endif()

# The Debian changelog is the newest release of CHANGELOG.md, dated by
# SOURCE_DATE_EPOCH when set (reproducible packages) or by the configuration.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP copyright_year "%Y" UTC)
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog_lines)
set(changes "")
set(in_release FALSE)
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ")
    if(in_release)
      break()
    endif()
    set(in_release TRUE)
  elseif(in_release AND line MATCHES "^- (.*)")
    string(APPEND changes "  * ${CMAKE_MATCH_1}\n")
  elseif(in_release AND line MATCHES "^  +(.*)")
    string(APPEND changes "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog CONTENT
  "ortwal (${PROJECT_VERSION}) unstable; urgency=medium\n\n${changes}\n -- ${ORTWAL_PACKAGE_MAINTAINER}  ${changelog_date}\n")
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/debian/changelog
  # gzip gives the copy the source's time, to the second: newer than that, it is up to date.
  COMMAND ${CMAKE_COMMAND} -E touch_nocreate ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog VERBATIM)
add_custom_target(ortwal_debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${ORTWAL_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ortwal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ORTWAL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own buttons in Russian, and a font with Cyrillic for the windows and reports.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
cylindrical involute gear pair calculations
Ortwal calculates a cylindrical involute gear pair with external meshing,
spur or helical, by the methods of the Russian standards: the geometry with
the checks for undercut, interference and pointed teeth, the measurement sizes
with their tolerances, the strength under maximum load, the endurance under a
spectrum of load regimes and a design proposal from the load.
.
The package holds the module libOrtwalW.so that a shaft-design host loads,
its launcher ortwal (windows in Russian), the batch tool ortwal-calc that
makes the same calculations on a data file without windows, the demonstration
host ortwal-host, the reference tables, and the header and CMake package for
host programs.]])
include(CPack)
