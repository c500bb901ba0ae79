/*
 * Exercises the DOM document object through its COM-style interface. The tests build and serialize
 * trees, navigate parsed text, check the HRESULTs for null and invalid arguments, and round-trip
 * literal text and attribute values. They also check that names are validated, that inserts which
 * would break the tree are refused, that child lists are live, and that nodes from another
 * document are copied when inserted.
 */
#include <gtest/gtest.h>

#include "platform/xml/tests/XmlTestUtil.h"

namespace vora::xml::test {
namespace {

// The bytes the document stores in place of each character or byte it cannot keep, as the cases
// below expect.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(XmlDocument, BuildsAndSerializesATree) {
    auto doc = NewDocument();
    auto track = NewElement(doc, "track");
    ASSERT_EQ(doc->appendChild(track.Get(), nullptr), S_OK);
    // A null value stores an empty attribute; the serialization below shows tag="".
    EXPECT_EQ(track->setAttributeText(Bstr("tag"), Bstr::Null()), S_OK);
    EXPECT_EQ(track->setAttributeText(Bstr("name"), Bstr("Events")), S_OK);
    auto user = NewElement(doc, "user");
    EXPECT_EQ(user->put_text(Bstr("Note")), S_OK);
    EXPECT_EQ(user->setAttributeText(Bstr("t"), Bstr("-5")), S_OK);
    ComPtr<IXMLDOMNode> inserted;
    EXPECT_EQ(track->appendChild(user.Get(), &inserted), S_OK);
    EXPECT_TRUE(SameObject(inserted.Get(), user.Get()));

    EXPECT_EQ(Xml(track.Get()),
              "<track tag=\"\" name=\"Events\"><user t=\"-5\">Note</user></track>");
    // Serializing the whole document adds the XML declaration and a trailing newline; serializing
    // an element adds neither.
    EXPECT_EQ(Xml(doc.Get()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<track tag=\"\" name=\"Events\"><user t=\"-5\">Note</user></track>\n");
    EXPECT_EQ(Attr(track.Get(), "name"), "Events");
    Bstr missing("x");
    // A missing attribute gives S_FALSE and resets the out string to null, even though it held "x"
    // before the call.
    EXPECT_EQ(track->getAttributeText(Bstr("missing"), &missing), S_FALSE);
    EXPECT_TRUE(missing.IsNull());
    EXPECT_EQ(track->removeAttribute(Bstr("tag")), S_OK);
    // Removing an attribute that is already gone is not an error; it just reports S_FALSE.
    EXPECT_EQ(track->removeAttribute(Bstr("tag")), S_FALSE);
    EXPECT_EQ(Attr(track.Get(), "tag"), "<none>");
}

TEST(XmlDocument, NavigatesLoadedText) {
    auto doc = Parse("<?xml version='1.0'?>\r\n<track tag='' name=''><a/>x<b/></track>");
    auto root = Root(doc);
    EXPECT_EQ(Name(root.Get()), "track");
    ComPtr<IXMLDOMNode> first, last, mid, none, parent;
    EXPECT_EQ(root->get_firstChild(&first), S_OK);
    EXPECT_EQ(root->get_lastChild(&last), S_OK);
    EXPECT_EQ(Name(first.Get()), "a");
    EXPECT_EQ(Name(last.Get()), "b");
    EXPECT_EQ(first->get_nextSibling(&mid), S_OK);
    EXPECT_EQ(Name(mid.Get()), "#text");
    DOMNodeType type = NODE_INVALID;
    EXPECT_EQ(mid->get_nodeType(&type), S_OK);
    EXPECT_EQ(type, NODE_TEXT);
    // A missing neighbour or child gives S_FALSE and a null out pointer, not an error code.
    EXPECT_EQ(first->get_previousSibling(&none), S_FALSE);
    EXPECT_FALSE(none);
    EXPECT_EQ(first->get_firstChild(&none), S_FALSE);
    EXPECT_EQ(root->get_parentNode(&parent), S_OK);
    EXPECT_TRUE(SameObject(parent.Get(), doc.Get()));
    EXPECT_EQ(doc->get_parentNode(&none), S_FALSE);
    // One object per node.
    ComPtr<IXMLDOMNode> again;
    EXPECT_EQ(root->get_firstChild(&again), S_OK);
    // Compared as raw interface pointers, so the same wrapper object must come back, not merely an
    // equivalent one.
    EXPECT_EQ(again.Get(), first.Get());
    ComPtr<IDispatch> disp;
    EXPECT_EQ(first->QueryInterface(IID_IDispatch, disp.AsVoidOut()), S_OK);
}

TEST(XmlDocument, NullOutPointersAndArguments) {
    auto doc = NewDocument();
    auto e = NewElement(doc, "e");
    EXPECT_EQ(doc->createElement(Bstr("e"), nullptr), E_POINTER);
    EXPECT_EQ(e->get_text(nullptr), E_POINTER);
    EXPECT_EQ(e->get_parentNode(nullptr), E_POINTER);
    EXPECT_EQ(e->selectNodes(Bstr("*"), nullptr), E_POINTER);
    EXPECT_EQ(e->appendChild(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(e->removeChild(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(doc->loadXML(Bstr("<a/>"), nullptr), E_POINTER);
    // A null path counts as an invalid argument rather than a null pointer.
    EXPECT_EQ(doc->save(Bstr::Null()), E_INVALIDARG);
    EXPECT_EQ(doc->setProperty(Bstr("SelectionLanguage"), Bstr("XPath")), S_OK);
    // Only XPath is accepted as the selection language.
    EXPECT_EQ(doc->setProperty(Bstr("SelectionLanguage"), Bstr("XSLPattern")), E_INVALIDARG);
}

// Text and attribute values go in literally and come back as stored; the markup stays
// well-formed and reads back the same.
TEST(XmlDocument, TextAndAttributeValuesAreLiteral) {
    // Markup and entity-like text stay literal and are never decoded. NUL and BEL each become one
    // replacement; the explicit length 9 keeps the embedded NUL. Each of the two invalid bytes
    // becomes its own replacement, while the valid three-byte sequence is replaced as a whole by
    // one.
    struct Case {
        std::string in, stored;
    } cases[] = {
        {"a & b < c > d", "a & b < c > d"},
        {"&amp; &lt; &#65; &unknown;", "&amp; &lt; &#65; &unknown;"},
        {"<b>not markup</b> ]]> \"'", "<b>not markup</b> ]]> \"'"},
        {"tab\tlf\ncr\rend", "tab\tlf\ncr\rend"},
        {std::string("nul\0bell\a", 9), "nul" + kFffd + "bell" + kFffd},
        {"\xFF\xFE bad", kFffd + kFffd + " bad"},
        {"\xEF\xBF\xBF", kFffd},
        {"", ""},
    };
    // Each case uses a fresh document and sets the same input as both text and attribute value.
    // The serialized form is then reparsed to prove that the escaping reads back unchanged.
    for (const Case& c : cases) {
        auto doc = NewDocument();
        auto e = NewElement(doc, "e");
        ASSERT_EQ(doc->appendChild(e.Get(), nullptr), S_OK);
        ASSERT_EQ(e->put_text(Bstr(c.in)), S_OK);
        ASSERT_EQ(e->setAttributeText(Bstr("v"), Bstr(c.in)), S_OK);
        EXPECT_EQ(Text(e.Get()), c.stored);
        EXPECT_EQ(Attr(e.Get(), "v"), c.stored);

        auto reread = Parse(Xml(doc.Get()));
        auto r = Root(reread);
        EXPECT_EQ(Text(r.Get()), c.stored) << Xml(doc.Get());
        EXPECT_EQ(Attr(r.Get(), "v"), c.stored) << Xml(doc.Get());
    }
}

TEST(XmlDocument, PutTextReplacesChildren) {
    auto doc = Parse("<r><a>one</a>two<b/></r>");
    auto r = Root(doc);
    // Text joins all descendant text in document order: "one" from inside a, then "two".
    EXPECT_EQ(Text(r.Get()), "onetwo");
    EXPECT_EQ(r->put_text(Bstr("new")), S_OK);
    EXPECT_EQ(Xml(r.Get()), "<r>new</r>");
    EXPECT_EQ(r->put_text(Bstr("")), S_OK);
    // Empty text leaves the element with no children, so it serializes as self-closing.
    EXPECT_EQ(Xml(r.Get()), "<r/>");
    // The document node itself refuses put_text.
    EXPECT_EQ(doc->put_text(Bstr("x")), E_FAIL);

    auto c = Parse("<r><!--note--></r>");
    ComPtr<IXMLDOMNode> comment;
    ASSERT_EQ(Root(c)->get_firstChild(&comment), S_OK);
    // A comment cannot contain "--", so that text is refused and the old comment is kept until a
    // valid text replaces it.
    EXPECT_EQ(comment->put_text(Bstr("a--b")), E_INVALIDARG);
    EXPECT_EQ(comment->put_text(Bstr("ok")), S_OK);
    EXPECT_EQ(Xml(Root(c).Get()), "<r><!--ok--></r>");
}

TEST(XmlDocument, RejectsNamesThatAreNotXmlNames) {
    auto doc = NewDocument();
    // Besides syntax errors, the prefixed name "p:x" is also refused by createElement.
    for (const char* bad : {"", "1st", "a b", "a<b", "x/>", "p:x", "a&b"}) {
        ComPtr<IXMLDOMElement> e;
        EXPECT_EQ(doc->createElement(Bstr(bad), &e), E_INVALIDARG) << bad;
        // A refused create leaves the out pointer null.
        EXPECT_FALSE(e);
    }
    ComPtr<IXMLDOMElement> e;
    EXPECT_EQ(doc->createElement(Bstr::Null(), &e), E_INVALIDARG);

    e = NewElement(doc, "e");
    // Namespace declarations, a prefix with no binding and an empty prefix are all refused as
    // attribute names.
    for (const char* bad : {"", "a b", "a=\"1\"", "xmlns", "xmlns:p", "nobound:x", ":x"}) {
        EXPECT_EQ(e->setAttributeText(Bstr(bad), Bstr("v")), E_INVALIDARG) << bad;
    }
    EXPECT_EQ(Xml(e.Get()), "<e/>");
}

TEST(XmlDocument, InsertionRefusesWhatWouldBreakTheTree) {
    auto doc = Parse("<r><a><b/></a><c/></r>");
    auto r = Root(doc);
    auto a = SelectOne(r.Get(), "a");
    auto b = SelectOne(r.Get(), "a/b");
    auto c = SelectOne(r.Get(), "c");
    auto other = NewElement(doc, "x");
    ComPtr<IXMLDOMNode> text;
    ASSERT_EQ(doc->createTextNode(Bstr("t"), &text), S_OK);

    EXPECT_EQ(b->appendChild(a.Get(), nullptr), E_INVALIDARG);                // an ancestor
    EXPECT_EQ(a->appendChild(a.Get(), nullptr), E_INVALIDARG);                // itself
    EXPECT_EQ(b->appendChild(r.Get(), nullptr), E_INVALIDARG);                // the root
    EXPECT_EQ(r->insertBefore(other.Get(), b.Get(), nullptr), E_INVALIDARG);  // not a child
    // A document can hold only one root element.
    EXPECT_EQ(doc->appendChild(other.Get(), nullptr), E_INVALIDARG);          // second root
    // Text cannot sit directly under the document.
    EXPECT_EQ(doc->appendChild(text.Get(), nullptr), E_INVALIDARG);
    // Text nodes take no children.
    EXPECT_EQ(text->appendChild(other.Get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(r->appendChild(doc.Get(), nullptr), E_INVALIDARG);
    auto q = Parse("<q v='1'/>");
    auto attr = SelectOne(Root(q).Get(), "@v");
    // An attribute node cannot be inserted as a child.
    EXPECT_EQ(r->appendChild(attr.Get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(r->removeChild(other.Get(), nullptr), E_INVALIDARG);
    // None of the refused calls changed the tree.
    EXPECT_EQ(Xml(r.Get()), "<r><a><b/></a><c/></r>");

    // Inserting moves a node that is already in the tree.
    EXPECT_EQ(r->insertBefore(c.Get(), a.Get(), nullptr), S_OK);
    EXPECT_EQ(a->insertBefore(other.Get(), b.Get(), nullptr), S_OK);
    // Inserting a node before itself succeeds and leaves it where it was.
    EXPECT_EQ(r->insertBefore(c.Get(), c.Get(), nullptr), S_OK);
    EXPECT_EQ(Xml(r.Get()), "<r><c/><a><x/><b/></a></r>");
}

TEST(XmlDocument, ChildListIsLive) {
    auto doc = Parse("<r><a/><b/></r>");
    auto r = Root(doc);
    ComPtr<IXMLDOMNodeList> children;
    // The child list reflects later changes to the tree, unlike a selection result.
    ASSERT_EQ(r->get_childNodes(&children), S_OK);
    LONG n = 0;
    EXPECT_EQ(children->get_length(&n), S_OK);
    EXPECT_EQ(n, 2);

    ComPtr<IXMLDOMNode> first;
    ASSERT_EQ(children->nextNode(&first), S_OK);
    auto c = NewElement(doc, "c");
    EXPECT_EQ(r->appendChild(c.Get(), nullptr), S_OK);
    EXPECT_EQ(children->get_length(&n), S_OK);
    EXPECT_EQ(n, 3);
    ComPtr<IXMLDOMNode> node;
    // The cursor stays on a, so after the append it goes on to b and then to the new c.
    EXPECT_EQ(children->nextNode(&node), S_OK);
    EXPECT_EQ(Name(node.Get()), "b");
    EXPECT_EQ(children->nextNode(&node), S_OK);
    EXPECT_EQ(Name(node.Get()), "c");
    EXPECT_EQ(children->nextNode(&node), S_FALSE);
    EXPECT_FALSE(node);
    // At the end nextNode keeps returning S_FALSE and does not wrap around.
    EXPECT_EQ(children->nextNode(&node), S_FALSE);
    // Valid indexes are 0 to length-1; indexes outside that range give S_FALSE rather than an
    // error.
    EXPECT_EQ(children->get_item(3, &node), S_FALSE);
    EXPECT_EQ(children->get_item(-1, &node), S_FALSE);
    EXPECT_EQ(children->get_item(2, &node), S_OK);
    // Names resets the cursor first, so it lists all three children.
    EXPECT_EQ(Names(children.Get()), (std::vector<std::string>{"a", "b", "c"}));

    // A cursor whose node was taken out of the list has no next node.
    ASSERT_EQ(children->reset(), S_OK);
    ASSERT_EQ(children->nextNode(&node), S_OK);
    EXPECT_EQ(r->removeChild(node.Get(), nullptr), S_OK);
    EXPECT_EQ(children->nextNode(&node), S_FALSE);
}

// A node from another document is copied on insert: the copy belongs to the target, and the source
// keeps its children.
TEST(XmlDocument, NodeOfAnotherDocumentIsCopied) {
    auto target = Parse("<sheet><a/></sheet>");
    auto source = Parse("<sheet><t n='1'>x</t><u/></sheet>");
    ComPtr<IXMLDOMNodeList> children;
    ASSERT_EQ(Root(source)->get_childNodes(&children), S_OK);
    ComPtr<IXMLDOMNode> node;
    // The walk over source children is safe because inserting copies leaves the source list
    // unchanged.
    while (children->nextNode(&node) == S_OK) {
        ComPtr<IXMLDOMNode> inserted;
        ASSERT_EQ(Root(target)->appendChild(node.Get(), &inserted), S_OK);
        EXPECT_FALSE(SameObject(inserted.Get(), node.Get()));
        ComPtr<IXMLDOMDocument> owner;
        ASSERT_EQ(inserted->get_ownerDocument(&owner), S_OK);
        EXPECT_TRUE(SameObject(owner.Get(), target.Get()));
    }
    EXPECT_EQ(Xml(Root(target).Get()), "<sheet><a/><t n=\"1\">x</t><u/></sheet>");
    EXPECT_EQ(Xml(Root(source).Get()), "<sheet><t n=\"1\">x</t><u/></sheet>");
}

}  // namespace
}  // namespace vora::xml::test
