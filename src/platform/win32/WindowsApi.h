#pragma once
// The Windows API for the edges. <windows.h> defines some function names as macros that pick the
// ANSI or wide variant; the IPC host and files ports use some of those names for their own
// operations, so they are taken back here. The edges call the ANSI variants by their full names.
#include <windows.h>

#undef FindWindowEx
#undef RegisterWindowMessage
#undef GlobalAddAtom
#undef CreateFileMapping
#undef SendMessageTimeout
#undef ReplaceFile
