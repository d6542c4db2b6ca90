# The folder a Windows user unpacks and runs: the program with everything it
# loads beside it, where Qt looks for it in a deployed program: its DLLs and
# the MinGW runtime in the same folder, the platform plugin under platforms/,
# Qt's German texts under translations/. A ZIP of that folder is the package.

# Debian's Qt names its plugins' targets only when asked for them.
if(NOT TARGET Qt6::QWindowsIntegrationPlugin)
    find_package(Qt6QWindowsIntegrationPlugin REQUIRED CONFIG PATHS ${Qt6Gui_DIR} NO_DEFAULT_PATH)
endif()

install(TARGETS buchstabenfeld RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)

if(MINGW)
    foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                        OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        if(NOT IS_ABSOLUTE "${runtime_path}")
            message(FATAL_ERROR "The compiler does not know where ${runtime} is.")
        endif()
        install(FILES ${runtime_path} DESTINATION .)
    endforeach()
else()
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
    include(InstallRequiredSystemLibraries)
endif()

# Qt's German texts: the same on every system, so a build for Windows on
# another system takes them from that system's Qt.
find_file(BUCHSTABENFELD_QTBASE_DE qtbase_de.qm REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          PATHS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}" "${QT_HOST_PATH}/share/qt6/translations"
          DOC "Qt's German translation of its own texts")
install(FILES ${BUCHSTABENFELD_QTBASE_DE} DESTINATION translations)

# The program's licence, and those of the libraries that come with it, as
# the build machine (Debian) has them; Qt's package is named libqt6core6t64
# from Debian 13 on. A build on Windows itself has no such files.
install(FILES resources/copyright DESTINATION . RENAME copyright.txt)
foreach(licence
        "Qt.txt=/usr/share/doc/libqt6core6t64/copyright|/usr/share/doc/libqt6core6/copyright"
        "LGPL-3.txt=/usr/share/common-licenses/LGPL-3"
        "GPL-3.txt=/usr/share/common-licenses/GPL-3"
        "MinGW-w64.txt=/usr/share/doc/mingw-w64-x86-64-dev/copyright"
        "GCC-runtime.txt=/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright")
    string(REPLACE "=" ";" licence "${licence}")
    list(GET licence 0 name)
    list(GET licence 1 candidates)
    string(REPLACE "|" ";" candidates "${candidates}")
    set(source "")
    foreach(candidate IN LISTS candidates)
        if(NOT source AND EXISTS ${candidate})
            set(source ${candidate})
        endif()
    endforeach()
    if(source)
        install(FILES ${source} DESTINATION licenses RENAME ${name})
    elseif(NOT CMAKE_HOST_WIN32)
        message(FATAL_ERROR "The licence ${name} is not on this machine: ${candidates}")
    endif()
endforeach()

# Every binary installed here stripped of what only a debugger reads, and
# nothing else in the folder: it may be shared with other programs. MSVC
# keeps that apart, in .pdb files, anyway. Stripping stamps a Windows binary with the
# time, unless SOURCE_DATE_EPOCH gives one: the time of the last commit (or
# 1970 outside a clone), so that every install of a build holds the same
# bytes, the ZIP's and the MSI's.
if(CMAKE_STRIP)
    set(epoch $ENV{SOURCE_DATE_EPOCH})
    if(NOT epoch)
        execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT epoch)
        set(epoch 0)
    endif()
    install(CODE "set(strip [[${CMAKE_STRIP}]])\nset(epoch [[${epoch}]])")
    install(CODE [[
        foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
            if(installed MATCHES "[.](exe|dll)$")
                execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
                                        "${strip}" --strip-unneeded "$ENV{DESTDIR}${installed}" COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endforeach()
    ]])
endif()

set(CPACK_GENERATOR ZIP)

# The MSI's source, made from the same folder: ./dev lists the folder's
# files for it with wixl-heat and builds it with wixl.
configure_file(resources/windows/buchstabenfeld.wxs.in buchstabenfeld.wxs @ONLY)
