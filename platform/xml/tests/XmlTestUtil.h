/*
 * Each helper wraps one DOM call in an EXPECT, so a failing call marks the test as failed yet
 * still returns, and tests can then chain reads in a single expression. After a failure, a helper
 * returns whatever the call left in its out value, often a null pointer or empty string.
 */
#pragma once
// Small helpers for the object-model tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/XmlDom.h"

namespace vora::xml::test {

inline ComPtr<IXMLDOMDocument> NewDocument() {
    ComPtr<IXMLDOMDocument> doc;
    EXPECT_EQ(CreateXmlDocument(&doc), S_OK);
    return doc;
}

// Both the HRESULT and the ok flag must report success; the input text is printed with a failure.
inline ComPtr<IXMLDOMDocument> Parse(const std::string& xml) {
    ComPtr<IXMLDOMDocument> doc = NewDocument();
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(doc->loadXML(Bstr(xml), &ok), S_OK) << xml;
    EXPECT_EQ(ok, VARIANT_TRUE);
    return doc;
}

inline ComPtr<IXMLDOMElement> Root(const ComPtr<IXMLDOMDocument>& doc) {
    ComPtr<IXMLDOMElement> root;
    EXPECT_EQ(doc->get_documentElement(&root), S_OK);
    return root;
}

inline ComPtr<IXMLDOMElement> NewElement(const ComPtr<IXMLDOMDocument>& doc, const char* name) {
    ComPtr<IXMLDOMElement> e;
    EXPECT_EQ(doc->createElement(Bstr(name), &e), S_OK);
    return e;
}

inline ComPtr<IXMLDOMElement> AsElement(const ComPtr<IXMLDOMNode>& node) {
    return node.As<IXMLDOMElement>();
}

inline ComPtr<IXMLDOMNode> SelectOne(IXMLDOMNode* from, const char* xpath) {
    ComPtr<IXMLDOMNode> node;
    // S_FALSE for no match also fails here; tests expecting no match call selectSingleNode
    // directly.
    EXPECT_EQ(from->selectSingleNode(Bstr(xpath), &node), S_OK) << xpath;
    return node;
}

inline std::string Xml(IXMLDOMNode* node) {
    Bstr xml;
    EXPECT_EQ(node->get_xml(&xml), S_OK);
    return xml.Str();
}

inline std::string Text(IXMLDOMNode* node) {
    Bstr text;
    EXPECT_EQ(node->get_text(&text), S_OK);
    return text.Str();
}

inline std::string Name(IXMLDOMNode* node) {
    Bstr name;
    EXPECT_EQ(node->get_nodeName(&name), S_OK);
    return name.Str();
}

inline std::string Attr(IXMLDOMElement* e, const char* name) {
    Bstr value;
    e->getAttributeText(Bstr(name), &value);
    return value.IsNull() ? "<none>" : value.Str();
}

// The names of a list's nodes, walked with nextNode from the start.
inline std::vector<std::string> Names(IXMLDOMNodeList* list) {
    std::vector<std::string> names;
    // Reset first so the walk starts at the first node wherever an earlier walk left the cursor.
    EXPECT_EQ(list->reset(), S_OK);
    ComPtr<IXMLDOMNode> node;
    while (list->nextNode(&node) == S_OK)
        names.push_back(Name(node.Get()));
    return names;
}

// The values of attribute `attr` of the nodes selected by xpath, in the order given.
inline std::vector<std::string> SelectAttr(IXMLDOMNode* from, const char* xpath, const char* attr) {
    ComPtr<IXMLDOMNodeList> list;
    EXPECT_EQ(from->selectNodes(Bstr(xpath), &list), S_OK) << xpath;
    std::vector<std::string> values;
    // A failed select has already been reported by the EXPECT above; the caller gets an empty
    // vector.
    if (!list)
        return values;
    LONG n = 0;
    EXPECT_EQ(list->get_length(&n), S_OK);
    // Reads by index instead of nextNode, which leaves the list's cursor alone.
    for (LONG i = 0; i < n; ++i) {
        ComPtr<IXMLDOMNode> node;
        EXPECT_EQ(list->get_item(i, &node), S_OK);
        values.push_back(Attr(AsElement(node).Get(), attr));
    }
    return values;
}

}  // namespace vora::xml::test
