#pragma once
// The stream form of a Variant that persisted objects write for their variant values:
// the type as 2 bytes little-endian, then the value by type:
//   VT_I1, VT_UI1: 1 byte; VT_I2, VT_UI2, VT_BOOL: 2; VT_I4, VT_UI4, VT_R4, VT_INT, VT_UINT,
//   VT_ERROR: 4; VT_I8, VT_UI8, VT_R8, VT_CY, VT_DATE: 8 (all little-endian);
//   VT_UNKNOWN, VT_DISPATCH: the object saved with OleSaveToStream (a null object as 16 zero
//   bytes);
//   anything else: the value as text (a VT_BSTR unchanged, otherwise converted with
//   VARIANT_NOVALUEPROP) as a 4-byte byte count (text bytes + 2, or 0 for a null string)
//   and the UTF-16LE text with its 2-byte terminator.
#include "platform/base/Export.h"
#include "platform/com/Stream.h"
#include "platform/com/Variant.h"

// Returns the first failure: of a Write, of the conversion to text, or E_NOINTERFACE for an
// object that cannot save itself to a stream (nothing after the type is then written).
VORA_EXPORT HRESULT WriteVariantToStream(IStream* stream, const Variant& v);
