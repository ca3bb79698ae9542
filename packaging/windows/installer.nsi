; Tintlore's Windows installer, built by the windows-packages target in two passes, which pass:
;   VERSION, FILE_VERSION, STAGE (the folder of the files to install), OUTFILE, ICON, HOMEPAGE,
;   HAVE_WINDOW when the build has Tintlore.exe, LICENCE_PAGE (the licence as paragraphs, for the
;   licence box), UNINSTALLER (the uninstaller made by the first pass);
;   and UNINSTALLER_ONLY in the first pass, which makes only the uninstaller, so that it carries version
;   information of its own rather than the setup's.
; Per user: no elevation, installed under the user's local programs folder, the uninstall entry under
; HKCU. /S installs and uninstalls silently; /DESKTOP and /PATH (with /S) pick the optional desktop
; shortcut and tintlore-cli on the user's PATH; /D=<folder> (last on the command line) picks the folder.
; Exit codes: 0 done; 2 stopped, nothing changed (a copy from the install folder is running, or /S over a
; newer version); 3 a file could not be written or removed.

; A 64-bit installer for 64-bit programs (and Wine without its 32-bit half runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include Sections.nsh
!include WinMessages.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tintlore"
!define LICENCE "Tintlore End User License Agreement.txt"
!define PUBLISHER "Tintlore developers"
!define COPYRIGHT "Copyright 2022-2026 Tintlore developers"
; The programs a running copy of which keeps its file from being replaced or removed.
!define PROGRAMS "Tintlore.exe|tintlore-cli.exe"

!ifdef HAVE_WINDOW
  Name "Tintlore ${VERSION}"
!else
  Name "Tintlore ${VERSION} (command-line companion only)"
!endif
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Tintlore"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
BrandingText "Tintlore ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Tintlore"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"
!ifdef UNINSTALLER_ONLY
  OutFile "${OUTFILE}"
  VIAddVersionKey /LANG=1033 "FileDescription" "Tintlore uninstaller"
  VIAddVersionKey /LANG=1033 "InternalName" "Uninstall"
  VIAddVersionKey /LANG=1033 "OriginalFilename" "Uninstall.exe"
  ; makensis makes the uninstaller before the installer that would carry it: keep that file.
  !uninstfinalize 'cp "%1" "${UNINSTALLER}"'
!else
  OutFile "${OUTFILE}"
  VIAddVersionKey /LANG=1033 "FileDescription" "Tintlore setup"
  VIAddVersionKey /LANG=1033 "InternalName" "Tintlore-setup"
  VIAddVersionKey /LANG=1033 "OriginalFilename" "Tintlore-${VERSION}-setup.exe"
!endif

!ifndef UNINSTALLER_ONLY
  Var OldVersion   ; the version installed before, if any
  Var OldFolder    ; and its folder
  Var Upgrade      ; 1 when this setup replaces an installed copy in its folder
  Var WelcomeText
!endif
Var Running      ; names of the programs found running from the install folder

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The details stay on screen until Next: they say what happened to the PATH and the shortcuts.
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE

!ifdef UNINSTALLER_ONLY
  !insertmacro MUI_UNPAGE_CONFIRM
  !insertmacro MUI_UNPAGE_INSTFILES
!else
  ; The first page says what will happen: a new install, an upgrade or a reinstall.
  !define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
  !insertmacro MUI_PAGE_WELCOME
  !define MUI_LICENSEPAGE_CHECKBOX
  !insertmacro MUI_PAGE_LICENSE "${LICENCE_PAGE}"
  !insertmacro MUI_PAGE_COMPONENTS
  ; An upgrade stays in the folder of the copy it replaces.
  !define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpgrade
  !insertmacro MUI_PAGE_DIRECTORY
  !insertmacro MUI_PAGE_INSTFILES
  !ifdef HAVE_WINDOW
    !define MUI_FINISHPAGE_RUN "$INSTDIR\Tintlore.exe"
    !define MUI_FINISHPAGE_RUN_TEXT "Run Tintlore"
  !endif
  !insertmacro MUI_PAGE_FINISH
!endif

!insertmacro MUI_LANGUAGE "English"

; Whether a program of the install folder is running: Windows (and Wine) refuse to open a running
; executable for writing, which covers the window and the command-line companion alike. Until none is,
; asks to close them (Retry) or stops (Cancel, and /S) with exit code 2 before anything has changed.
!macro CLOSE_RUNNING_PROGRAMS un
Function ${un}CloseRunningPrograms
  Push $0
  Push $1
  Push $2
  check:
  StrCpy $Running ""
  StrCpy $1 1
  ${Do}
    ${WordFind} "${PROGRAMS}" "|" "E+$1" $2
    ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
    ${If} ${FileExists} "$INSTDIR\$2"
      ClearErrors
      FileOpen $0 "$INSTDIR\$2" a
      ${If} ${Errors}
        ${If} $Running == ""
          StrCpy $Running "$2"
        ${Else}
          StrCpy $Running "$Running, $2"
        ${EndIf}
      ${Else}
        FileClose $0
      ${EndIf}
    ${EndIf}
    IntOp $1 $1 + 1
  ${Loop}
  ${If} $Running != ""
    DetailPrint "Running from $INSTDIR: $Running"
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "A program of $INSTDIR is running: $Running.$\r$\n$\r$\nClose it, then choose Retry. Cancel stops here and changes nothing." \
      /SD IDCANCEL IDRETRY check
    SetErrorLevel 2
    Pop $2
    Pop $1
    Pop $0
    Abort "Stopped: a program of $INSTDIR is running. Nothing has been changed."
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend

; The user's PATH (HKCU\Environment) takes the install folder as one more entry, and loses exactly that
; entry again. The value is edited only when it was read whole: NSIS strings hold 1023 characters, and a
; longer PATH is left as it is (the details say so) rather than cut.
!define PATH_KEY "Environment"
; $0: the PATH; $1: 1 when the value exists; $2: 1 when it was read whole.
!define /math PATH_WHOLE_BELOW ${NSIS_MAX_STRLEN} - 1
!macro READ_PATH un
Function ${un}ReadPath
  StrCpy $1 0
  StrCpy $2 0
  StrCpy $3 0
  ${Do}
    EnumRegValue $4 HKCU "${PATH_KEY}" $3
    ${IfThen} $4 == "" ${|} ${ExitDo} ${|}
    ${IfThen} $4 == "Path" ${|} StrCpy $1 1 ${|}
    IntOp $3 $3 + 1
  ${Loop}
  ClearErrors
  ReadRegStr $0 HKCU "${PATH_KEY}" "Path"
  ${If} $1 == 0
    StrCpy $0 ""
    StrCpy $2 1
  ${ElseIfNot} ${Errors}
    ; A value that fills the whole string may have been cut.
    StrLen $3 $0
    ${If} $3 < ${PATH_WHOLE_BELOW}
      StrCpy $2 1
    ${EndIf}
  ${EndIf}
FunctionEnd
!macroend

; Writes $0 back as the PATH, expandable when it names a variable (as Windows' own editor does), and
; tells running programs the environment has changed.
!macro WRITE_PATH un
Function ${un}WritePath
  ${If} $0 == ""
    DeleteRegValue HKCU "${PATH_KEY}" "Path"
  ${Else}
    ${WordFind} "$0" "%" "E#" $3
    ${If} ${Errors}
      WriteRegStr HKCU "${PATH_KEY}" "Path" "$0"
    ${Else}
      WriteRegExpandStr HKCU "${PATH_KEY}" "Path" "$0"
    ${EndIf}
  ${EndIf}
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd
!macroend

; Takes every entry equal to the install folder out of the PATH, keeping the others, empty ones and a
; closing ";" included, as they were.
!macro REMOVE_FROM_PATH un
Function ${un}RemoveFromPath
  Call ${un}ReadPath
  ${If} $1 == 0
    Return
  ${EndIf}
  ${If} $2 == 0
    DetailPrint "Your PATH is too long to edit safely here: remove $INSTDIR from it by hand."
    Return
  ${EndIf}
  StrCpy $R0 ""  ; the entries kept, joined
  StrCpy $R1 0   ; how many were kept
  StrCpy $R2 0   ; how many were taken out
  StrCpy $R3 ""  ; the entry being read
  StrCpy $R4 0   ; where in the PATH
  StrLen $R5 $0
  ${Do}
    StrCpy $R6 "$0" 1 $R4
    ${If} $R6 == ";"
    ${OrIf} $R4 >= $R5
      ${If} $R3 == "$INSTDIR"
      ${OrIf} $R3 == "$INSTDIR\"
        IntOp $R2 $R2 + 1
      ${Else}
        ${If} $R1 == 0
          StrCpy $R0 "$R3"
        ${Else}
          StrCpy $R0 "$R0;$R3"
        ${EndIf}
        IntOp $R1 $R1 + 1
      ${EndIf}
      StrCpy $R3 ""
      ${IfThen} $R4 >= $R5 ${|} ${ExitDo} ${|}
    ${Else}
      StrCpy $R3 "$R3$R6"
    ${EndIf}
    IntOp $R4 $R4 + 1
  ${Loop}
  ${If} $R2 > 0
    StrCpy $0 "$R0"
    Call ${un}WritePath
    DetailPrint "Taken off your PATH: $INSTDIR"
  ${EndIf}
FunctionEnd
!macroend

!ifdef UNINSTALLER_ONLY

!insertmacro CLOSE_RUNNING_PROGRAMS "un."
!insertmacro READ_PATH "un."
!insertmacro WRITE_PATH "un."
!insertmacro REMOVE_FROM_PATH "un."

Function un.onInit
  SetShellVarContext current
FunctionEnd

; The first pass only writes the uninstaller; its installer is thrown away.
Section
  WriteUninstaller "$EXEDIR\Uninstall.exe"
SectionEnd

; Only the files the installer put there go; a folder the user has added to stays with those additions.
; Nothing goes while a program of the folder runs; and were a file still kept, the uninstaller and its
; entry stay, so that it can be run again.
Section "Uninstall"
  Call un.CloseRunningPrograms
  ReadRegDWORD $R9 HKCU "${UNINSTALL_KEY}" "PathAdded"
  ClearErrors
  Delete "$INSTDIR\Tintlore.exe"
  Delete "$INSTDIR\tintlore-cli.exe"
  ${If} ${Errors}
    SetErrorLevel 3
    MessageBox MB_OK|MB_ICONSTOP "A program in $INSTDIR could not be removed. Close it and run the uninstaller again." /SD IDOK
    Abort "A program in $INSTDIR could not be removed."
  ${EndIf}
  Delete "$INSTDIR\${LICENCE}"
  Delete "$INSTDIR\README.md"
  Delete "$SMPROGRAMS\Tintlore.lnk"
  Delete "$DESKTOP\Tintlore.lnk"
  ${If} $R9 == 1
    Call un.RemoveFromPath
  ${EndIf}
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

!else

!insertmacro CLOSE_RUNNING_PROGRAMS ""
!insertmacro READ_PATH ""
!insertmacro WRITE_PATH ""
!insertmacro REMOVE_FROM_PATH ""

Function SkipFolderOnUpgrade
  ${If} $Upgrade == 1
    Abort
  ${EndIf}
FunctionEnd

Section "Tintlore" SecMain
  SectionIn RO
  SetOutPath "$INSTDIR"
  Call CloseRunningPrograms
  ${If} $Upgrade == 1
    DetailPrint "Upgrading Tintlore $OldVersion to ${VERSION}"
  ${EndIf}
  ; A file that cannot be replaced stops the install with a message rather than a raw Abort/Retry/Ignore.
  SetOverwrite try
  ClearErrors
!ifdef HAVE_WINDOW
  File "${STAGE}/Tintlore.exe"
!else
  DetailPrint "This installer has no Tintlore.exe: it installs the command-line companion tintlore-cli.exe only."
!endif
  File "${STAGE}/tintlore-cli.exe"
  ; The licence button looks for this file beside Tintlore.exe.
  File "${STAGE}/${LICENCE}"
  File "${STAGE}/README.md"
  File "/oname=Uninstall.exe" "${UNINSTALLER}"
  ${If} ${Errors}
    SetErrorLevel 3
    MessageBox MB_OK|MB_ICONSTOP "Some files in $INSTDIR could not be replaced. Close Tintlore and run this setup again." /SD IDOK
    Abort "Some files in $INSTDIR could not be replaced."
  ${EndIf}
  SetOverwrite on
!ifdef HAVE_WINDOW
  CreateShortcut "$SMPROGRAMS\Tintlore.lnk" "$INSTDIR\Tintlore.exe"
!endif

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tintlore"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
!ifdef HAVE_WINDOW
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tintlore.exe,0"
!else
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Uninstall.exe,0"
!endif
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "Desktop shortcut" SecDesktop
!ifdef HAVE_WINDOW
  CreateShortcut "$DESKTOP\Tintlore.lnk" "$INSTDIR\Tintlore.exe"
!endif
SectionEnd

Section /o "tintlore-cli on my PATH" SecPath
  Call ReadPath
  ${If} $2 == 0
    DetailPrint "Your PATH is too long to edit safely here: add $INSTDIR to it by hand."
    Return
  ${EndIf}
  ; Already there (entered by hand, or by an earlier install): nothing to add, and nothing to take off later.
  ${WordFind} ";$0;" ";$INSTDIR;" "E#" $3
  ${IfNot} ${Errors}
    DetailPrint "Already on your PATH: $INSTDIR"
    Return
  ${EndIf}
  StrLen $3 $0
  StrLen $4 $INSTDIR
  IntOp $3 $3 + $4
  ; The new value, its ";" counted, must fit in a string too.
  IntOp $3 $3 + 1
  ${If} $3 >= ${PATH_WHOLE_BELOW}
    DetailPrint "Your PATH is too long to edit safely here: add $INSTDIR to it by hand."
    Return
  ${EndIf}
  ; Appended so that taking the entry out gives back the value as it was, a closing ";" included.
  ${If} $0 == ""
    StrCpy $0 "$INSTDIR"
  ${ElseIf} $0 == ";"
    StrCpy $0 "$INSTDIR;"
  ${Else}
    StrCpy $3 "$0" "" -1
    ${If} $3 == ";"
      StrCpy $0 "$0$INSTDIR;"
    ${Else}
      StrCpy $0 "$0;$INSTDIR"
    ${EndIf}
  ${EndIf}
  Call WritePath
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "PathAdded" 1
  DetailPrint "Put on your PATH: $INSTDIR (programs started from now on see it)"
SectionEnd

; What an upgrade no longer wants goes; then the size the installed programs take, for the uninstall entry.
Section "-Finish"
  ${IfNot} ${SectionIsSelected} ${SecDesktop}
    Delete "$DESKTOP\Tintlore.lnk"
  ${EndIf}
  ${IfNot} ${SectionIsSelected} ${SecPath}
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "PathAdded"
    ${If} $0 == 1
      Call RemoveFromPath
      DeleteRegValue HKCU "${UNINSTALL_KEY}" "PathAdded"
    ${EndIf}
  ${EndIf}
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; After the sections, whose choices it sets.
Function .onInit
  SetShellVarContext current
  StrCpy $Upgrade 0
  ReadRegStr $OldVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $OldFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ; An entry whose folder is gone is a fresh install.
  ${If} $OldVersion != ""
  ${AndIf} ${FileExists} "$OldFolder\Uninstall.exe"
    StrCpy $Upgrade 1
    StrCpy $INSTDIR "$OldFolder"
    ${VersionCompare} "$OldVersion" "${VERSION}" $0
    ${If} $0 == 1
      MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Tintlore $OldVersion, a newer version, is installed in $OldFolder.$\r$\n$\r$\nReplace it with the older ${VERSION}?" \
        /SD IDNO IDYES downgrade
      SetErrorLevel 2
      Quit
      downgrade:
      StrCpy $WelcomeText "Setup will replace Tintlore $OldVersion in $OldFolder with the older version ${VERSION}, keeping the folder.$\r$\n$\r$\nClose Tintlore before you go on. Click Next to continue."
    ${ElseIf} $0 == 0
      StrCpy $WelcomeText "Tintlore ${VERSION} is already installed in $OldFolder. Setup will install it again in the same folder.$\r$\n$\r$\nClose Tintlore before you go on. Click Next to continue."
    ${Else}
      StrCpy $WelcomeText "Setup will upgrade Tintlore $OldVersion in $OldFolder to version ${VERSION}, keeping the folder.$\r$\n$\r$\nClose Tintlore before you go on. Click Next to continue."
    ${EndIf}
    ; The choices made last time stay chosen.
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "PathAdded"
    ${If} $0 == 1
      !insertmacro SelectSection ${SecPath}
    ${EndIf}
    ${If} ${FileExists} "$DESKTOP\Tintlore.lnk"
      !insertmacro SelectSection ${SecDesktop}
    ${EndIf}
  ${Else}
    StrCpy $WelcomeText "Setup will install Tintlore ${VERSION} for you alone; it needs no administrator rights.$\r$\n$\r$\nClick Next to continue."
  ${EndIf}
  ; /S takes the optional parts from the command line.
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/DESKTOP" $0
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecDesktop}
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/PATH" $0
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecPath}
  ${EndIf}
FunctionEnd

LangString DESC_SecMain ${LANG_ENGLISH} "Tintlore, tintlore-cli, the licence and the README, with a Start-menu shortcut."
LangString DESC_SecDesktop ${LANG_ENGLISH} "A shortcut to Tintlore on your desktop."
LangString DESC_SecPath ${LANG_ENGLISH} "Adds the install folder to your own PATH, so that a new terminal runs tintlore-cli by name. The uninstaller takes it off again."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} $(DESC_SecMain)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} $(DESC_SecDesktop)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} $(DESC_SecPath)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

!endif
