/*
 * Writes a node through libxml2's save API into a memory buffer and returns the bytes as UTF-8
 * text.
 */
#include "platform/xml/XmlSerializer.h"

#include <libxml/xmlsave.h>

#include <memory>

namespace vora::xml {

std::optional<std::string> SerializeNode(xmlNodePtr node) {
    const bool isDoc = node->type == XML_DOCUMENT_NODE;
    // A document with no children gives the empty text, without any declaration.
    if (isDoc && !node->children)
        return std::string();
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buf(xmlBufferCreate(), xmlBufferFree);
    if (!buf)
        return std::nullopt;
    // Option 0 keeps the XML declaration for documents; every other node is written without one.
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf.get(), "UTF-8", isDoc ? 0 : XML_SAVE_NO_DECL);
    if (!ctx)
        return std::nullopt;
    long rc = isDoc ? xmlSaveDoc(ctx, reinterpret_cast<xmlDocPtr>(node)) : xmlSaveTree(ctx, node);
    // The context is closed before either result is checked, so it is released on every path from
    // here; either failure gives nothing.
    if (xmlSaveClose(ctx) < 0 || rc < 0)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buf.get())),
                     static_cast<size_t>(xmlBufferLength(buf.get())));
    // An attribute is written as it appears inside its element, after a space.
    if (node->type == XML_ATTRIBUTE_NODE && !text.empty() && text[0] == ' ')
        text.erase(0, 1);
    return text;
}

}  // namespace vora::xml
