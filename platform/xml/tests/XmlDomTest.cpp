#include <gtest/gtest.h>

#include "platform/xml/XmlDom.h"

namespace {

ComPtr<IXMLDOMDocument> NewDocument() {
    ComPtr<IXMLDOMDocument> doc;
    EXPECT_EQ(CreateXmlDocument(&doc), S_OK);
    return doc;
}

ComPtr<IXMLDOMDocument> Parse(const char* xml) {
    ComPtr<IXMLDOMDocument> doc = NewDocument();
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(doc->loadXML(Bstr(xml), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    return doc;
}

ComPtr<IXMLDOMElement> Root(const ComPtr<IXMLDOMDocument>& doc) {
    ComPtr<IXMLDOMElement> root;
    EXPECT_EQ(doc->get_documentElement(&root), S_OK);
    return root;
}

ComPtr<IXMLDOMElement> NewElement(const ComPtr<IXMLDOMDocument>& doc, const char* name) {
    ComPtr<IXMLDOMElement> e;
    EXPECT_EQ(doc->createElement(Bstr(name), &e), S_OK);
    return e;
}

std::string Xml(IXMLDOMNode* node) {
    Bstr xml;
    EXPECT_EQ(node->get_xml(&xml), S_OK);
    return xml.Str();
}

std::string Name(IXMLDOMNode* node) {
    Bstr name;
    EXPECT_EQ(node->get_nodeName(&name), S_OK);
    return name.Str();
}

TEST(XmlDocument, BuildsAndSerializesATree) {
    auto doc = NewDocument();
    auto track = NewElement(doc, "track");
    ASSERT_EQ(doc->appendChild(track.Get(), nullptr), S_OK);
    EXPECT_EQ(track->setAttributeText(Bstr("tag"), Bstr("")), S_OK);
    EXPECT_EQ(track->setAttributeText(Bstr("name"), Bstr("Events")), S_OK);
    auto user = NewElement(doc, "user");
    EXPECT_EQ(user->put_text(Bstr("Note")), S_OK);
    EXPECT_EQ(user->setAttributeText(Bstr("t"), Bstr("-5")), S_OK);
    ComPtr<IXMLDOMNode> inserted;
    EXPECT_EQ(track->appendChild(user.Get(), &inserted), S_OK);
    EXPECT_TRUE(SameObject(inserted.Get(), user.Get()));

    EXPECT_EQ(Xml(track.Get()),
              "<track tag=\"\" name=\"Events\"><user t=\"-5\">Note</user></track>");
    EXPECT_EQ(Xml(doc.Get()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<track tag=\"\" name=\"Events\"><user t=\"-5\">Note</user></track>\n");
    Bstr value;
    EXPECT_EQ(track->getAttributeText(Bstr("name"), &value), S_OK);
    EXPECT_EQ(value.Str(), "Events");
    EXPECT_EQ(track->getAttributeText(Bstr("missing"), &value), S_FALSE);
    EXPECT_TRUE(value.IsNull());
}

}  // namespace

namespace {

TEST(XmlDocument, LoadsTextAndNavigates) {
    auto doc = Parse("<?xml version='1.0'?>\r\n<track tag='' name=''><a/>x<b/></track>");
    auto root = Root(doc);
    EXPECT_EQ(Name(root.Get()), "track");
    ComPtr<IXMLDOMNode> first, last, mid, parent;
    EXPECT_EQ(root->get_firstChild(&first), S_OK);
    EXPECT_EQ(root->get_lastChild(&last), S_OK);
    EXPECT_EQ(Name(first.Get()), "a");
    EXPECT_EQ(Name(last.Get()), "b");
    EXPECT_EQ(first->get_nextSibling(&mid), S_OK);
    EXPECT_EQ(Name(mid.Get()), "#text");
    EXPECT_EQ(first->get_previousSibling(&parent), S_FALSE);
    EXPECT_FALSE(parent);
    EXPECT_EQ(root->get_parentNode(&parent), S_OK);
    EXPECT_TRUE(SameObject(parent.Get(), doc.Get()));
    EXPECT_EQ(doc->get_parentNode(&parent), S_FALSE);
}

}  // namespace
