/*
 * Runs XPath through selectNodes and selectSingleNode on a fixed track and checks the results.
 * Results must come back in document order, relative paths must work from a context node, a
 * selection must be a snapshot, and expressions that fail or are not node sets must give E_FAIL. A
 * last test precomputes document order with xmlXPathOrderDocElems and then moves elements, to
 * check that sorting follows the tree as it is now.
 */
#include <gtest/gtest.h>

#include "platform/xml/tests/XmlTestUtil.h"

namespace vora::xml::test {
namespace {

using Strings = std::vector<std::string>;

// The e times are 0, 10, 20, 20 and 30; w has no t, so the comparisons never select it.
class XmlSelection : public ::testing::Test {
  protected:
    // Children in tree order; the selection must come back in this order.
    ComPtr<IXMLDOMDocument> doc = Parse(
        "<track tag='' name=''>"
        "<e t='0'/><e t='10'/><w>no time</w><e t='20' n='b'/><e t='20' n='c'/><e t='30'/>"
        "</track>");
};

TEST_F(XmlSelection, SelectsByTimeInDocumentOrder) {
    // For example, 10 to 20 selects 10, 20, 20; 11 to 19 and reversed bounds select nothing; the
    // union lists 0 before 30, in tree order rather than the order written.
    struct Case {
        const char* xpath;
        Strings t;
    } cases[] = {
        {"/track/*[@t >= 10 and @t <= 20]", {"10", "20", "20"}},
        {"/track/*[@t >= 11 and @t <= 19]", {}},
        {"/track/*[@t >= 20 and @t <= 10]", {}},
        {"/track/*[@t >= -5 and @t <= 60000]", {"0", "10", "20", "20", "30"}},
        {"/track/e[@t = 30] | /track/e[@t = 0]", {"0", "30"}},
        {"(//e)[last()]/preceding-sibling::e", {"0", "10", "20", "20"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectAttr(doc.Get(), c.xpath, "t"), c.t) << c.xpath;
    // The two elements with t=20 come back in tree order, b and then c.
    EXPECT_EQ(SelectAttr(doc.Get(), "/track/e[@t = 20]", "n"), (Strings{"b", "c"}));
}

TEST_F(XmlSelection, ContextNodeAndSingleSelection) {
    auto root = Root(doc);
    EXPECT_EQ(SelectAttr(root.Get(), "e[@t > 15]", "t"), (Strings{"20", "20", "30"}));
    auto last = SelectOne(root.Get(), "e[not(following-sibling::e)]");
    EXPECT_EQ(Attr(AsElement(last).Get(), "t"), "30");
    ComPtr<IXMLDOMNode> none;
    EXPECT_EQ(root->selectSingleNode(Bstr("nothing"), &none), S_FALSE);
    EXPECT_FALSE(none);
    EXPECT_EQ(Text(SelectOne(root.Get(), "w/text()").Get()), "no time");
    // Different paths and context nodes that reach the same element yield the same wrapper object.
    EXPECT_EQ(SelectOne(root.Get(), "e").Get(), SelectOne(doc.Get(), "//e").Get());
}

TEST_F(XmlSelection, ResultIsASnapshotWalkedWithNextNode) {
    ComPtr<IXMLDOMNodeList> list;
    ASSERT_EQ(doc->selectNodes(Bstr("/track/e"), &list), S_OK);
    auto extra = NewElement(doc, "e");
    EXPECT_EQ(Root(doc)->appendChild(extra.Get(), nullptr), S_OK);
    LONG n = 0;
    EXPECT_EQ(list->get_length(&n), S_OK);
    // The element appended after selecting is not in the list, so the length stays at the five
    // elements matched earlier.
    EXPECT_EQ(n, 5);
    EXPECT_EQ(Names(list.Get()).size(), 5u);
    ComPtr<IXMLDOMNode> node;
    // Names walked the list to its end, so the cursor has no next node.
    EXPECT_EQ(list->nextNode(&node), S_FALSE);
}

TEST_F(XmlSelection, BadExpressionsFail) {
    // "count(//e)" and "'text'" are valid XPath, but they are not node sets, so they fail like the
    // syntax errors.
    for (const char* bad : {"", "/track/*[", "count(//e)", "'text'", "//e[@t >"}) {
        ComPtr<IXMLDOMNodeList> list;
        EXPECT_EQ(doc->selectNodes(Bstr(bad), &list), E_FAIL) << bad;
        EXPECT_FALSE(list);
        ComPtr<IXMLDOMNode> node;
        EXPECT_EQ(doc->selectSingleNode(Bstr(bad), &node), E_FAIL) << bad;
    }
}

}  // namespace
}  // namespace vora::xml::test

#include <libxml/xpath.h>

#include "platform/xml/XmlDocumentAccess.h"

namespace vora::xml::test {
namespace {

// The stylesheet processor caches document order inside the elements; a later move must
// not sort by the stale order.
TEST(XmlSelectionOrder, MovedElementsSortByTheirNewPlace) {
    auto doc = Parse("<track><e t='1'><c/></e><e t='2'/><e t='3'/></track>");
    ComPtr<IXmlDocumentAccess> access;
    ASSERT_EQ(doc->QueryInterface(IXmlDocumentAccess::iid, access.AsVoidOut()), S_OK);
    // Numbers the elements in their current order; a negative result would mean it failed.
    ASSERT_GE(xmlXPathOrderDocElems(access->XmlDoc()), 0);

    auto root = Root(doc);
    auto last = SelectOne(root.Get(), "e[@t = 3]");
    auto first = SelectOne(root.Get(), "e[@t = 1]");
    // After the two moves the tree order is t=3, t=2, t=1, the reverse of the numbering stored
    // above.
    ASSERT_EQ(root->insertBefore(last.Get(), first.Get(), nullptr), S_OK);
    ASSERT_EQ(root->appendChild(first.Get(), nullptr), S_OK);
    // The union makes the result sorted, and //c/.. selects t=1 again, which appears only once;
    // the expected 3, 2, 1 follows the new positions.
    EXPECT_EQ(SelectAttr(doc.Get(), "//e[@t > 0] | //c/..", "t"),
              (std::vector<std::string>{"3", "2", "1"}));
}

}  // namespace
}  // namespace vora::xml::test
