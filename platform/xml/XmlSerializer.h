#pragma once
// XML text of a node or a whole document, in UTF-8.
#include <libxml/tree.h>

#include <optional>
#include <string>

namespace vora::xml {

// A document with its declaration (the empty text for a document without children); any
// other node as markup without declaration or added indentation. Nothing on failure.
std::optional<std::string> SerializeNode(xmlNodePtr node);

}  // namespace vora::xml
