#pragma once
// A count of the changes made to any document through this layer: what reads a document
// over several steps (XmlStepCopy.h) tells by it that the document may have changed in
// between, and starts over.
#include <cstdint>

#include "platform/base/Export.h"

namespace vora::xml {

VORA_EXPORT uint64_t XmlChangeCount();
// Every change to a document's tree, texts, attributes or content counts once.
void NoteXmlChange();

}  // namespace vora::xml
