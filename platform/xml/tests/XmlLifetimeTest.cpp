// Node objects outlive their place in the tree; nothing leaks or is freed twice (run under
// the address sanitizer).
#include <gtest/gtest.h>

#include "platform/xml/tests/XmlTestUtil.h"

namespace vora::xml::test {
namespace {

TEST(XmlNodeLifetime, RemovedElementStaysWholeAfterDocumentAndParentAreReleased) {
    ComPtr<IXMLDOMNode> event;
    {
        auto doc = Parse("<track><e t='1'>text<c k='v'/></e><f/></track>");
        event = SelectOne(doc.Get(), "/track/e");
        EXPECT_EQ(Root(doc)->removeChild(event.Get(), nullptr), S_OK);
        EXPECT_EQ(Xml(doc.Get()),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<track><f/></track>\n");
    }
    ComPtr<IXMLDOMNode> parent;
    EXPECT_EQ(event->get_parentNode(&parent), S_FALSE);
    EXPECT_EQ(Xml(event.Get()), "<e t=\"1\">text<c k=\"v\"/></e>");
    EXPECT_EQ(Attr(AsElement(SelectOne(event.Get(), "c")).Get(), "k"), "v");
    ComPtr<IXMLDOMDocument> owner;
    EXPECT_EQ(event->get_ownerDocument(&owner), S_OK);
    auto again = NewElement(owner, "g");
    EXPECT_EQ(event->appendChild(again.Get(), nullptr), S_OK);
}

TEST(XmlNodeLifetime, DescendantKeepsItsDetachedAncestors) {
    auto doc = Parse("<track><e name='outer'><c><d/></c></e></track>");
    auto d = SelectOne(doc.Get(), "//d");
    {
        auto e = SelectOne(doc.Get(), "/track/e");
        EXPECT_EQ(Root(doc)->removeChild(e.Get(), nullptr), S_OK);
    }
    ComPtr<IXMLDOMNode> c, e;
    ASSERT_EQ(d->get_parentNode(&c), S_OK);
    ASSERT_EQ(c->get_parentNode(&e), S_OK);
    EXPECT_EQ(Attr(AsElement(e).Get(), "name"), "outer");
    // The detached subtree can go back into the tree.
    EXPECT_EQ(Root(doc)->appendChild(e.Get(), nullptr), S_OK);
    EXPECT_EQ(Xml(Root(doc).Get()), "<track><e name=\"outer\"><c><d/></c></e></track>");
}

TEST(XmlNodeLifetime, ReplacedChildrenStayValidForTheirHolders) {
    auto doc = Parse("<r><a>x</a><b/></r>");
    auto a = SelectOne(doc.Get(), "/r/a");
    auto text = SelectOne(doc.Get(), "/r/a/text()");
    EXPECT_EQ(Root(doc)->put_text(Bstr("gone")), S_OK);
    EXPECT_EQ(Xml(a.Get()), "<a>x</a>");
    EXPECT_EQ(Text(text.Get()), "x");
    ComPtr<IXMLDOMNode> parent;
    EXPECT_EQ(text->get_parentNode(&parent), S_OK);
    EXPECT_EQ(parent.Get(), a.Get());
    EXPECT_EQ(a->put_text(Bstr("y")), S_OK);
    EXPECT_EQ(Text(text.Get()), "x");
}

TEST(XmlNodeLifetime, RemovedAttributeKeepsItsValue) {
    auto doc = Parse("<r t='10'/>");
    auto t = SelectOne(Root(doc).Get(), "@t");
    EXPECT_EQ(Root(doc)->removeAttribute(Bstr("t")), S_OK);
    EXPECT_EQ(Text(t.Get()), "10");
    EXPECT_EQ(Name(t.Get()), "t");
    EXPECT_EQ(Xml(Root(doc).Get()), "<r/>");
}

TEST(XmlNodeLifetime, CreatedNodesThatAreNeverInsertedAreFreed) {
    auto doc = NewDocument();
    for (int i = 0; i < 100; ++i) {
        auto e = NewElement(doc, "event");
        EXPECT_EQ(e->setAttributeText(Bstr("t"), Bstr("1")), S_OK);
        auto child = NewElement(doc, "child");
        EXPECT_EQ(e->appendChild(child.Get(), nullptr), S_OK);
        ComPtr<IXMLDOMNode> text;
        EXPECT_EQ(doc->createTextNode(Bstr("x"), &text), S_OK);
    }
    // The leak checker at exit sees any node left behind.
}

// A removed element whose namespace was declared on a former ancestor gets its own
// declaration, so it stays well-formed after the ancestor is gone.
TEST(XmlNodeLifetime, RemovedElementKeepsItsNamespace) {
    auto doc = Parse("<r xmlns:p='urn:x'><s><p:e p:a='1'/></s></r>");
    auto s = SelectOne(doc.Get(), "/r/s");
    auto e = SelectOne(doc.Get(), "/r/s/*");
    EXPECT_EQ(s->removeChild(e.Get(), nullptr), S_OK);
    ComPtr<IXMLDOMElement> root = Root(doc);
    EXPECT_EQ(doc->removeChild(root.Get(), nullptr), S_OK);
    root = nullptr;
    s = nullptr;
    EXPECT_EQ(Xml(e.Get()), "<p:e xmlns:p=\"urn:x\" p:a=\"1\"/>");
    EXPECT_EQ(Name(e.Get()), "p:e");
}

TEST(XmlNodeLifetime, LoadKeepsNodesOfTheReplacedContentValid) {
    auto doc = Parse("<old><e/></old>");
    auto e = SelectOne(doc.Get(), "/old/e");
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(doc->loadXML(Bstr("<new/>"), &ok), S_OK);
    EXPECT_EQ(Name(Root(doc).Get()), "new");
    EXPECT_EQ(Xml(e.Get()), "<e/>");
    ComPtr<IXMLDOMNode> old, up;
    ASSERT_EQ(e->get_parentNode(&old), S_OK);
    EXPECT_EQ(old->get_parentNode(&up), S_FALSE);
    // Inserted into the new content, a node of the old one is copied like a foreign node.
    ComPtr<IXMLDOMNode> copy;
    EXPECT_EQ(Root(doc)->appendChild(e.Get(), &copy), S_OK);
    EXPECT_NE(copy.Get(), e.Get());
    EXPECT_EQ(Xml(Root(doc).Get()), "<new><e/></new>");
}

}  // namespace
}  // namespace vora::xml::test
