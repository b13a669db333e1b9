# SPDX-License-Identifier: GPL-3.0-or-later
# What the program installs beside itself: its desktop entry, AppStream metainfo, icons, manual
# page, licence and changelog, and the Debian package made of them all.

set(ZEPHARO_ID fr.zepharo.zepharo4e)
set(ZEPHARO_ADRESSE "https://zepharo.invalid" CACHE STRING "The project's home page")
set(ZEPHARO_ADRESSE_DOCS "${ZEPHARO_ADRESSE}/docs" CACHE STRING
    "Where the screenshots of docs/ are published")
set(ZEPHARO_ENTREE ${CMAKE_SOURCE_DIR}/data/${ZEPHARO_ID}.desktop)
# The teacher's window (zepharo --professeur), an application of its own in the desktop's menu.
set(ZEPHARO_ENTREE_PROFESSEUR ${CMAKE_SOURCE_DIR}/data/${ZEPHARO_ID}.professeur.desktop)
set(ZEPHARO_METAINFO ${CMAKE_BINARY_DIR}/data/${ZEPHARO_ID}.metainfo.xml)
configure_file(data/${ZEPHARO_ID}.metainfo.xml.in ${ZEPHARO_METAINFO} @ONLY)

# The PNG icons, drawn from the SVG one at each size the desktops look for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ZEPHARO_GZIP gzip REQUIRED)
set(ZEPHARO_TAILLES_ICONES 16 24 32 48 64 128 256)
set(ZEPHARO_FICHIERS_DONNEES)
foreach(n IN LISTS ZEPHARO_TAILLES_ICONES)
  set(png ${CMAKE_BINARY_DIR}/data/icons/${n}x${n}/zepharo.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data/icons/${n}x${n}
    COMMAND ${RSVG_CONVERT} -w ${n} -h ${n} -o ${png} ${CMAKE_SOURCE_DIR}/data/zepharo.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/data/zepharo.svg VERBATIM)
  list(APPEND ZEPHARO_FICHIERS_DONNEES ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps)
endforeach()

# The manual page and the changelog, compressed as Debian wants them (no name or date inside).
# The program is its own Debian package (a native one): its changelog is named changelog.gz.
foreach(f zepharo.1 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data/${f}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/${f} ${CMAKE_BINARY_DIR}/data/${f}
    COMMAND ${ZEPHARO_GZIP} -9 -n -f ${CMAKE_BINARY_DIR}/data/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${f} VERBATIM)
  list(APPEND ZEPHARO_FICHIERS_DONNEES ${CMAKE_BINARY_DIR}/data/${f}.gz)
endforeach()
add_custom_target(zepharo-donnees ALL DEPENDS ${ZEPHARO_FICHIERS_DONNEES})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS zepharo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The records module, loaded only when the notebook or a class is asked for (cli/ModuleCarnet.h,
# cli/ModuleClasse.h).
install(TARGETS zepharo-records-module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zepharo)
# The teacher's window, loaded only for --professeur (cli/ModuleProfesseur.h).
install(TARGETS zepharo-professeur-module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zepharo)
# A stripped installation (the package's) also drops the compiler's notes that strip keeps.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zepharo\"
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/zepharo/libzepharo-records.so\"
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/zepharo/libzepharo-professeur.so\")
endif()")
install(FILES ${ZEPHARO_ENTREE} ${ZEPHARO_ENTREE_PROFESSEUR}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZEPHARO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/zepharo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/data/zepharo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/copyright ${CMAKE_BINARY_DIR}/data/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zepharo)
install(FILES data/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zepharo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zepharo)
set(CPACK_PACKAGE_CONTACT "Zepharo developers <dev@zepharo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mental arithmetic drills for French pupils of 4e and 3e")
set(CPACK_PACKAGE_DESCRIPTION "\
Zepharo 4e trains French pupils of the 4e and 3e school years in mental
arithmetic: nine timed activities (sums and products of relative numbers,
missing factors, approximate values, scientific notation, priority of
operations), random questions that adapt to the pupil's success, a worked
correction in French after each wrong answer and a grade at the end of a run.
All its texts are in French.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZEPHARO_ADRESSE})
# The libraries it links are found by dpkg-shlibdeps; what it loads or reads at run time is not:
# Qt's platform plugins and the two fonts its texts are drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The notebook and the class's outbox are kept through Qt SQL's SQLite driver and the class sends
# through its PostgreSQL driver, two plugins the records module loads.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-comic-neue, fonts-liberation2, libqt6sql6-sqlite, libqt6sql6-psql")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
