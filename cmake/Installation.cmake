# What `cmake --install` puts where, and the Debian package CPack builds from
# it: the programs in bin/, the files they ship in share/tarimon/, the
# desktop integration (menu entries, icons in the hicolor theme, AppStream
# metainfo), the manual pages and the package's own documentation.
include(GNUInstallDirs)

# Programs for the user's PATH. Test and picture tools stay in the build.
set(TARIMON_PROGRAMME Tarimon Carrierwerk Tarifblick TRCapi Kostenrechner tarimon-sim)
foreach(programm Notdienst Tarimon-Verlauf tarimon-bericht)
  if(TARGET ${programm})
    list(APPEND TARIMON_PROGRAMME ${programm})
  endif()
endforeach()
install(TARGETS ${TARIMON_PROGRAMME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The programs find these next to bin/ (../share/tarimon/) and copy them into
# the user's data folder at the first start.
install(FILES ${TARIMON_KLAENGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/tarimon/klaenge)

# Menu entries (one per program that is built) and AppStream metainfo.
foreach(programm ${TARIMON_PROGRAMME})
  set(desktop ${PROJECT_SOURCE_DIR}/data/desktop/de.tarimon.${programm}.desktop)
  if(EXISTS ${desktop})
    install(FILES ${desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/de.tarimon.Tarimon.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Application icons: the SVG and the PNG sizes menus and docks still ask for,
# drawn from it at build time.
set(TARIMON_PROGRAMMSYMBOLE
  "tarimon=programm-ueberwachen"
  "tarimon-tarifblick=tarifgrafik"
  "tarimon-carrierwerk=eigenschaften"
  "tarimon-notdienst=notdienst"
  "tarimon-verlauf=meintarimon")
set(TARIMON_SYMBOLGROESSEN 16 22 24 32 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert)
set(symbolbilder)
foreach(paar ${TARIMON_PROGRAMMSYMBOLE})
  string(REPLACE "=" ";" teile ${paar})
  list(GET teile 0 name)
  list(GET teile 1 quelle)
  set(svg ${PROJECT_SOURCE_DIR}/data/symbole/${quelle}.svg)
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${name}.svg)
  if(RSVG_CONVERT)
    foreach(groesse ${TARIMON_SYMBOLGROESSEN})
      set(png ${PROJECT_BINARY_DIR}/symbole/${groesse}/${name}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/symbole/${groesse}
        COMMAND ${RSVG_CONVERT} -w ${groesse} -h ${groesse} -o ${png} ${svg}
        DEPENDS ${svg} VERBATIM)
      list(APPEND symbolbilder ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${groesse}x${groesse}/apps)
    endforeach()
  endif()
endforeach()
if(RSVG_CONVERT)
  add_custom_target(tarimon_symbolbilder ALL DEPENDS ${symbolbilder})
else()
  message(STATUS "rsvg-convert fehlt: die PNG-Symbole werden nicht gezeichnet (Paket librsvg2-bin)")
endif()

# Manual pages of the programs that are built, compressed as Debian
# installs them.
set(handbuch)
foreach(programm ${TARIMON_PROGRAMME})
  set(seite ${PROJECT_SOURCE_DIR}/docs/man/${programm}.1)
  if(NOT EXISTS ${seite})
    continue()
  endif()
  set(name ${programm}.1)
  set(gz ${PROJECT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND sh -c "gzip -9nc '${seite}' > '${gz}'"
    DEPENDS ${seite} VERBATIM)
  list(APPEND handbuch ${gz})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(tarimon_handbuch ALL DEPENDS ${handbuch})

# The package's documentation: README, copyright and changelog.
set(TARIMON_DOKU ${CMAKE_INSTALL_DATADIR}/doc/tarimon)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/data/paket/copyright DESTINATION ${TARIMON_DOKU})
set(changelog ${PROJECT_BINARY_DIR}/paket/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/paket
  COMMAND sh -c "gzip -9nc '${PROJECT_SOURCE_DIR}/data/paket/changelog' > '${changelog}'"
  DEPENDS ${PROJECT_SOURCE_DIR}/data/paket/changelog VERBATIM)
add_custom_target(tarimon_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${TARIMON_DOKU})

# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarimon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Die Tarimon-Entwickler")
set(CPACK_PACKAGE_CONTACT "Die Tarimon-Entwickler <entwickler@tarimon.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Verbindungskostenzähler für Wähl-, Modem- und ISDN-Verbindungen")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantor Tarimon erkennt Wählverbindungen (pppd, NetworkManager), Modem- und\n ISDN-Verbindungen, bestimmt Telefon- und Internet-Tarif, zählt die Kosten\n Sekunde für Sekunde, warnt, trennt auf Wunsch rechtzeitig und speichert jede\n Verbindung mit ihren Kosten. Dazu gehören die Tarifgrafik Tarifblick, der\n Tarifeditor Carrierwerk, die Wartung Notdienst und der\n ISDN-Anrufmonitor TRCapi.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tarimon.invalid/")
# The libraries the programs link (Qt 6, SQLite, libsodium, libmspack, xcb)
# come from dpkg-shlibdeps; the SVG plugins that draw the icons are loaded at
# run time, so their package is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libcapi20-3, ppp, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
