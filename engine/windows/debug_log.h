// The windows' debug log "C:\uidialog.log": written only when the file
// already exists; never created.
#pragma once

void DebugLog(const wchar_t* format, ...);
