; Tintlore's Windows installer, built by the windows-packages target, which passes:
;   VERSION, FILE_VERSION, STAGE (the folder of the files to install), OUTFILE, ICON, HOMEPAGE,
;   and HAVE_WINDOW when the build has Tintlore.exe.
; Per user: no elevation, installed under the user's local programs folder, the uninstall entry under
; HKCU. /S installs and uninstalls silently; /D=<folder> (last on the command line) picks the folder.

; A 64-bit installer for 64-bit programs (and Wine without its 32-bit half runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tintlore"
!define LICENCE "Tintlore End User License Agreement.txt"

!ifdef HAVE_WINDOW
  Name "Tintlore ${VERSION}"
!else
  Name "Tintlore ${VERSION} (command-line companion only)"
!endif
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Tintlore"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
LicenseData "${STAGE}/${LICENCE}"
LicenseForceSelection checkbox
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Tintlore"
VIAddVersionKey /LANG=1033 "FileDescription" "Tintlore setup"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2022-2026 Tintlore developers"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Tintlore"
  SetOutPath "$INSTDIR"
!ifdef HAVE_WINDOW
  File "${STAGE}/Tintlore.exe"
!else
  DetailPrint "This installer has no Tintlore.exe: it installs the command-line companion tintlore-cli.exe only."
!endif
  File "${STAGE}/tintlore-cli.exe"
  ; The licence button looks for this file beside Tintlore.exe.
  File "${STAGE}/${LICENCE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
!ifdef HAVE_WINDOW
  CreateShortcut "$SMPROGRAMS\Tintlore.lnk" "$INSTDIR\Tintlore.exe"
!endif

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tintlore"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tintlore developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
!ifdef HAVE_WINDOW
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tintlore.exe,0"
!endif
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only the files the installer put there go; a folder the user has added to stays with those additions.
Section "Uninstall"
  Delete "$SMPROGRAMS\Tintlore.lnk"
  Delete "$INSTDIR\Tintlore.exe"
  Delete "$INSTDIR\tintlore-cli.exe"
  Delete "$INSTDIR\${LICENCE}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
