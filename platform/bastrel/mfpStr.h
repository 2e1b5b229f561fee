#pragma once

#include "Str255.h"

#include <QString>

// Conversions between length-prefixed names (Str255, UTF-8) and strings, as the application's file
// code uses them. Every copy into a Str255 is cut on a UTF-8 character boundary.

// String → Str255 (at most 255 bytes of UTF-8).
void mfp_Str_NSStr2PStr(const QString& text, Str255& out);
// Str255 → string (invalid UTF-8 bytes become U+FFFD).
QString mfp_Str_PStr2NSStr(const Str255& name);

// A file name held as Str255 → string: composed (NFC) form, and a "/" (which a name cannot hold)
// shown as ":".
QString mfp_Str_Path2NSStr(const Str255& name);
// A file name string → Str255, the reverse of mfp_Str_Path2NSStr: NFC, "/" written as ":".
void mfp_Str_NSStr2Path(const QString& name, Str255& out);

// dst := src.
void mfp_Str_PStrCopy(const Str255& src, Str255& dst);
// dst := dst + src, cut at 255 bytes on a character boundary.
void mfp_Str_PStrMerge(Str255& dst, const Str255& src);
// caseSensitive 1: byte-equal; 0: equal ignoring case.
bool mfp_Str_PStrEqual(const Str255& a, const Str255& b, int caseSensitive);

// The localized text of a message key (the key itself when the table has no text) as Str255.
void mfp_Str_GetLocalizedStrAsPStr(const char* key, Str255& out);

// Splits a scan file name "IMG_0001.jpg" into its base "IMG_", its sequence digits "0001" and its
// extension ".jpg" (with the dot). A name without a sequence number gives empty digits; a name
// without a "." gives an empty extension. The digits are the 4, 8 or 12 digits after the last "_".
void mfp_Str_SplitScanFileName(const Str255& name, Str255& base, Str255& number, Str255& extension);
