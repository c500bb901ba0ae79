#pragma once
// The XML document object model shared by the store, the import pipeline and the display.
//
// Documents, elements and other nodes are component objects; they cross module boundaries
// as interface pointers. A node handle keeps its node alive: an element that someone removes
// from its document (or that was never inserted) stays valid, with its attributes and
// children, for as long as a reference to it or to one of its descendants exists.
//
// Text rules: every text and attribute value is taken literally (no markup, no entity
// references are ever parsed out of it), as UTF-8; a character that XML cannot carry (C0
// controls other than tab, line feed and carriage return, U+FFFE, U+FFFF, ill-formed UTF-8)
// is stored as U+FFFD. Element and attribute names are checked: a name that is not an XML
// name gives E_INVALIDARG and changes nothing.
//
// Results: a getter with nothing to give (no parent, no such attribute, no match) returns
// S_FALSE with a null out-value. A null out-pointer gives E_POINTER.
//
// Threads: like the platform's apartment-threaded DOM, a document and its nodes are used by
// one thread at a time; nothing here locks.
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

class Variant;

enum DOMNodeType : LONG {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_ENTITY = 6,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,
    NODE_DOCUMENT_FRAGMENT = 11,
    NODE_NOTATION = 12,
};

// The namespace of the data-type attribute ("dt:dt") that put_dataType writes.
inline constexpr char kXmlDataTypeNamespace[] = "urn:vora:xml-datatypes";
inline constexpr char kXmlDataTypePrefix[] = "dt";

struct IXMLDOMNodeList;
struct IXMLDOMElement;
struct IXMLDOMDocument;

struct IXMLDOMNode : IDispatch {
    VORA_INTERFACE(IXMLDOMNode, IDispatch, "{43D06938-41D4-4AF0-9D7A-319F371452C8}")

    // The qualified name of an element or attribute; "#text", "#comment",
    // "#cdata-section", "#document" for the others; a processing instruction's target.
    virtual HRESULT get_nodeName(Bstr* name) = 0;
    virtual HRESULT get_nodeType(DOMNodeType* type) = 0;

    // Navigation. The root element's parent is the document; a node outside the tree and
    // an attribute have no parent. Attributes have no children or siblings here.
    virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
    virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
    virtual HRESULT get_lastChild(IXMLDOMNode** child) = 0;
    virtual HRESULT get_previousSibling(IXMLDOMNode** sibling) = 0;
    virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
    // A live list of the node's children (see IXMLDOMNodeList).
    virtual HRESULT get_childNodes(IXMLDOMNodeList** children) = 0;
    virtual HRESULT get_ownerDocument(IXMLDOMDocument** doc) = 0;

    // Inserts newChild before refChild (null refChild: as the last child). A node already in
    // this document moves; a node of another document is copied (deep) and the copy is
    // inserted and returned in outNewChild (may be null). E_POINTER for a null newChild;
    // E_INVALIDARG when newChild is not a node of this library, is a document or an
    // attribute, is this node or one of its ancestors, when refChild is not a child of this
    // node, when this node cannot hold children, or when a document would get a second
    // element or a text child.
    virtual HRESULT insertBefore(IXMLDOMNode* newChild, IXMLDOMNode* refChild,
                                 IXMLDOMNode** outNewChild) = 0;
    virtual HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) = 0;
    // Takes a child out of the tree; it stays valid. E_INVALIDARG when it is not a child.
    virtual HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** outOldChild) = 0;

    // The text of the node and all its descendants, concatenated in document order, exactly
    // as stored (no whitespace trimming).
    virtual HRESULT get_text(Bstr* text) = 0;
    // Replaces the node's children by one text node (none for the empty text); sets the
    // value of an attribute or text-like node. A null string is the empty string. E_FAIL on
    // a document or entity reference; E_INVALIDARG for a comment, CDATA section or
    // processing instruction whose text would end it early ("--", "]]>", "?>").
    virtual HRESULT put_text(const Bstr& text) = 0;
    // The node as XML text (UTF-8, no indentation added); the document with its declaration.
    virtual HRESULT get_xml(Bstr* xml) = 0;

    // XPath 1.0 with this node as the context node; the result in document order, as a
    // snapshot. E_FAIL when the expression does not parse or gives no node set.
    virtual HRESULT selectNodes(const Bstr& xpath, IXMLDOMNodeList** nodes) = 0;
    // The first node of that selection in document order; S_FALSE and null when none.
    virtual HRESULT selectSingleNode(const Bstr& xpath, IXMLDOMNode** node) = 0;

    // Typed values of elements. The one data type is "dateTime": the element carries the
    // data-type namespace declaration and the attribute dt:dt="dateTime", and its text is
    // "YYYY-MM-DDThh:mm:ss" (no zone). get_dataType gives VT_BSTR, or VT_NULL with S_FALSE
    // for an untyped node; put_dataType with another type name gives E_FAIL.
    virtual HRESULT get_dataType(Variant* type) = 0;
    virtual HRESULT put_dataType(const Bstr& type) = 0;
    // dateTime: VT_DATE (DISP_E_TYPEMISMATCH when the text is no such date); untyped: the
    // text as VT_BSTR. Putting converts the value to the node's type.
    virtual HRESULT get_nodeTypedValue(Variant* value) = 0;
    virtual HRESULT put_nodeTypedValue(const Variant& value) = 0;

  protected:
    ~IXMLDOMNode() = default;
};

// A list of nodes. The list of get_childNodes is live: it reads the parent's current
// children at each call; the list of selectNodes is a snapshot taken at the call.
struct IXMLDOMNodeList : IDispatch {
    VORA_INTERFACE(IXMLDOMNodeList, IDispatch, "{B3AEB52D-14DA-4B8D-9D93-3C1185C3710B}")
    virtual HRESULT get_length(LONG* length) = 0;
    // S_FALSE and null outside 0..length-1.
    virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;
    // The next node from the list's cursor (the first after reset); S_FALSE and null after
    // the last. A live list whose current node has left the parent has no next node.
    virtual HRESULT nextNode(IXMLDOMNode** node) = 0;
    virtual HRESULT reset() = 0;

  protected:
    ~IXMLDOMNodeList() = default;
};

struct IXMLDOMElement : IXMLDOMNode {
    VORA_INTERFACE(IXMLDOMElement, IXMLDOMNode, "{CB4ECE87-A4F4-4D66-B92D-ABC134D820EF}")
    virtual HRESULT get_tagName(Bstr* name) = 0;

    // The attribute's value as text (VT_BSTR); VT_NULL and S_FALSE when it is missing.
    virtual HRESULT getAttribute(const Bstr& name, Variant* value) = 0;
    // Sets the attribute from a typed value, converted to text the component layer's way
    // (integers as decimal digits, dates in its fixed date form, VT_NULL/VT_EMPTY as "").
    virtual HRESULT setAttribute(const Bstr& name, const Variant& value) = 0;
    // The same with text: S_FALSE and a null string when the attribute is missing.
    virtual HRESULT getAttributeText(const Bstr& name, Bstr* value) = 0;
    virtual HRESULT setAttributeText(const Bstr& name, const Bstr& value) = 0;
    // S_FALSE when there was no such attribute.
    virtual HRESULT removeAttribute(const Bstr& name) = 0;

  protected:
    ~IXMLDOMElement() = default;
};

struct IXMLDOMDocument : IXMLDOMNode {
    VORA_INTERFACE(IXMLDOMDocument, IXMLDOMNode, "{A8BF6810-1215-404B-842A-DB20ABD59F84}")

    virtual HRESULT get_documentElement(IXMLDOMElement** root) = 0;
    // A new element of this document, not yet in the tree. The name is an XML name without
    // a prefix; anything else gives E_INVALIDARG.
    virtual HRESULT createElement(const Bstr& name, IXMLDOMElement** element) = 0;
    virtual HRESULT createTextNode(const Bstr& text, IXMLDOMNode** node) = 0;

    // Replace the document by parsed XML text / by the XML file at path. No network access,
    // no external entities or DTDs are loaded. *ok is VARIANT_TRUE on success; on a parse
    // or read failure the result is S_FALSE with VARIANT_FALSE and the document unchanged.
    // Nodes of the replaced content stay valid for whoever holds them. load gives
    // E_INVALIDARG for an empty path or one holding NUL.
    virtual HRESULT loadXML(const Bstr& xml, VARIANT_BOOL* ok) = 0;
    virtual HRESULT load(const Bstr& path, VARIANT_BOOL* ok) = 0;
    // Writes the document (UTF-8, with declaration) to a temporary file beside path and
    // renames it into place; on failure nothing is left behind and the result is the file
    // system's error (HResultFromErrno). E_INVALIDARG for an empty path or one holding NUL.
    virtual HRESULT save(const Bstr& path) = 0;

    // "SelectionLanguage" = "XPath" is accepted (selection is always XPath); any other
    // property or value gives E_INVALIDARG.
    virtual HRESULT setProperty(const Bstr& name, const Bstr& value) = 0;

  protected:
    ~IXMLDOMDocument() = default;
};

// A new empty document (no declaration, no root element).
VORA_EXPORT HRESULT CreateXmlDocument(IXMLDOMDocument** doc);
