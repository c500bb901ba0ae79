/*
 * Tests the XSLT layer. XsltTemplate::Compile turns a stylesheet document, with an optional second
 * sheet merged in, into a shared compiled template. XsltProcessor objects run that template over
 * an input to text or to a new DOM document. A processor holds its own parameters, start mode and
 * extension functions. It can also prepare an XsltRun from XML text or from a copy made in steps,
 * and that run transforms later, on another thread if needed. The tests also require that inputs
 * and sheets stay unchanged, that reading and writing other files is refused, and that bad
 * arguments report errors with error info.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/ErrorInfo.h"
#include "platform/xml/XmlStepCopy.h"
#include "platform/xml/XsltProcessor.h"
#include "platform/xml/tests/XmlTestUtil.h"
#include "testing/TempDir.h"

namespace vora::xml::test {
namespace {

// Wraps body in an XSLT 1.0 stylesheet element. extraNs goes raw into the start tag, so callers
// pass a leading space before their declarations.
std::string Sheet(const std::string& body, const std::string& extraNs = "") {
    return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'" +
           extraNs + ">" + body + "</xsl:stylesheet>";
}

// Parses the sheet and, when merged is non-empty, a second sheet. A failed compile is recorded as
// a test failure and the pointer is returned as Compile left it, so callers guard with
// ASSERT_TRUE.
std::shared_ptr<const XsltTemplate> Compile(const std::string& sheet,
                                            const std::string& merged = "") {
    auto doc = Parse(sheet);
    ComPtr<IXMLDOMDocument> second;
    // An empty merged string leaves second null, so Compile gets no second sheet.
    if (!merged.empty())
        second = Parse(merged);
    std::shared_ptr<const XsltTemplate> t;
    EXPECT_EQ(XsltTemplate::Compile(doc.Get(), second.Get(), &t), S_OK) << sheet;
    return t;
}

// Transforms a freshly parsed input to text; a failing HRESULT is recorded and text is returned as
// it stands.
std::string RunText(const XsltProcessor& p, const std::string& input) {
    std::string text;
    EXPECT_EQ(p.TransformToText(Parse(input).Get(), &text), S_OK);
    return text;
}

// Reads the error info set by the last failing call on this thread; without one, the default
// Bstr's text is returned.
std::string ErrorText() {
    ComPtr<IErrorInfo> info;
    Bstr text;
    if (GetErrorInfo(0, &info) == S_OK)
        info->GetDescription(&text);
    return text.Str();
}

// With the text output method, results are the text nodes alone, without markup.
const char kTextOut[] = "<xsl:output method='text'/>";

TEST(Xslt, ParametersArriveAsLiteralTextWhateverTheyHold) {
    auto t = Compile(Sheet(std::string(kTextOut) +
                           "<xsl:param name='p'/><xsl:template match='/'>[<xsl:value-of "
                           "select='$p'/>]</xsl:template>"));
    ASSERT_TRUE(t);
    // Quotes, XPath syntax, a reference to the parameter itself and closing markup must all appear
    // literally, so values reach the sheet as strings, never as expressions.
    for (const std::string value : {"plain", "it's", "say \"hi\"", "both ' and \"", "$p",
                                    "concat('a','b')", "1 div 0", "</xsl:template>", ""}) {
        // A new processor per value keeps each run to its own parameter.
        XsltProcessor p(t);
        p.SetParam("p", value);
        EXPECT_EQ(RunText(p, "<r/>"), "[" + value + "]");
    }
}

TEST(Xslt, StartModeIsATopLevelParameterTheRootTemplateDispatchesOn) {
    auto t = Compile(
        Sheet("<xsl:param name='mode'/>"
              "<xsl:template match='/'><xsl:choose>"
              "<xsl:when test=\"$mode='print'\"><list><xsl:apply-templates mode='print'/></list>"
              "</xsl:when><xsl:otherwise><page><xsl:apply-templates/></page></xsl:otherwise>"
              "</xsl:choose></xsl:template>"
              "<xsl:template match='e' mode='print'><row n='{@n}'/></xsl:template>"
              "<xsl:template match='e'><p><xsl:value-of select='@n'/></p></xsl:template>"));
    ASSERT_TRUE(t);
    auto input = Parse("<r><e n='1'/><e n='2'/></r>");
    XsltProcessor p(t);
    // SetParam is ignored for this name because the parameter named mode carries the start mode,
    // so the first run takes the otherwise branch.
    p.SetParam("mode", "ignored: the start mode owns this name");
    ComPtr<IXMLDOMDocument> out;
    ASSERT_EQ(p.TransformToDocument(input.Get(), &out), S_OK);
    EXPECT_EQ(Xml(Root(out).Get()), "<page><p>1</p><p>2</p></page>");
    // Now $mode is print, so the root template applies the print-mode templates.
    p.SetStartMode("print");
    ASSERT_EQ(p.TransformToDocument(input.Get(), &out), S_OK);
    EXPECT_EQ(Xml(Root(out).Get()), "<list><row n=\"1\"/><row n=\"2\"/></list>");
    // Each transform counts once, whatever its mode.
    EXPECT_EQ(p.TransformCount(), 2u);
}

TEST(Xslt, ARunTakenAwayAsTextGoesOnAnotherThreadInEveryModeOverItsOneCopy) {
    auto t =
        Compile(Sheet("<xsl:param name='mode'/>"
                      "<xsl:template match='/'><list m='{$mode}'><xsl:for-each select='r/e'>"
                      "<row n='{@n}'/></xsl:for-each></list></xsl:template>"));
    ASSERT_TRUE(t);
    auto input = Parse("<r><e n='1'/><e n='&lt;2&gt;'/></r>");
    XsltProcessor p(t);
    std::unique_ptr<XsltRun> run;
    // The input is taken as text now, so later edits of the input are not seen by the run;
    // preparing already counts as a transform.
    ASSERT_EQ(p.PrepareFromText(Xml(input.Get()), &run), S_OK);
    EXPECT_EQ(p.TransformCount(), 1u);
    // The input changes after the text was taken: the run keeps the log as it was.
    ComPtr<IXMLDOMElement> root = Root(input);
    ComPtr<IXMLDOMNode> first;
    root->get_firstChild(&first);
    ComPtr<IXMLDOMNode> removed;
    root->removeChild(first.Get(), &removed);
    std::vector<std::string> results;
    // The run is used alone on a worker thread, switching start mode between two transforms of the
    // same copy.
    std::thread worker([&] {
        for (const char* mode : {"a", "b"}) {
            run->SetStartMode(mode);
            ComPtr<IXMLDOMDocument> out;
            results.push_back(SUCCEEDED(run->ToDocument(&out)) ? Xml(Root(out).Get()) : "failed");
        }
    });
    worker.join();
    // Both results keep the element removed after preparing, and the escaped attribute value
    // round-trips.
    EXPECT_EQ(results, (std::vector<std::string>{
                           "<list m=\"a\"><row n=\"1\"/><row n=\"&lt;2&gt;\"/></list>",
                           "<list m=\"b\"><row n=\"1\"/><row n=\"&lt;2&gt;\"/></list>"}));

    // A text that is no document fails the run's transforms, as a failed copy would.
    ASSERT_EQ(p.PrepareFromText("<r><e>", &run), S_OK);
    ComPtr<IXMLDOMDocument> out;
    EXPECT_EQ(run->ToDocument(&out), E_FAIL);
    // No document is handed out on failure.
    EXPECT_FALSE(out);
    // A null run pointer is refused.
    EXPECT_EQ(p.PrepareFromText("<r/>", nullptr), E_POINTER);
}

TEST(Xslt, SecondStylesheetIsMergedAndNeitherDocumentChanges) {
    // Whitespace between the templates, as in files: text meets text where the two join.
    const std::string first = Sheet(std::string(kTextOut) +
                                    "\n  <xsl:template match='/'><xsl:apply-templates "
                                    "mode='auto' select='r/e'/></xsl:template>\n");
    const std::string second = Sheet(
        "\n  <xsl:template match='e' mode='auto'>auto-<xsl:value-of select='@n'/>;"
        "</xsl:template>\n",
        " xmlns:x='urn:x'");
    auto firstDoc = Parse(first);
    auto secondDoc = Parse(second);
    // The sheets are serialised before compiling so the checks below show whether merging touched
    // either tree.
    const std::string before1 = Xml(firstDoc.Get()), before2 = Xml(secondDoc.Get());
    std::shared_ptr<const XsltTemplate> t;
    ASSERT_EQ(XsltTemplate::Compile(firstDoc.Get(), secondDoc.Get(), &t), S_OK);
    // The auto-mode template comes from the second sheet, and the whitespace between templates
    // adds nothing to the output.
    EXPECT_EQ(RunText(XsltProcessor(t), "<r><e n='1'/><e n='2'/></r>"), "auto-1;auto-2;");
    EXPECT_EQ(Xml(firstDoc.Get()), before1);
    EXPECT_EQ(Xml(secondDoc.Get()), before2);

    // Alone, the first sheet lacks the mode's template: only the built-in text rules apply.
    EXPECT_EQ(RunText(XsltProcessor(Compile(first)), "<r><e n='1'/></r>"), "");
}

TEST(Xslt, TransformLeavesItsInputAsItWas) {
    auto t =
        Compile(Sheet("<xsl:strip-space elements='*'/><xsl:template match='/'>"
                      "<out><xsl:copy-of select='r/*'/></out></xsl:template>"
                      "<xsl:key name='k' match='e' use='@n'/>"));
    // The whitespace-only text nodes here are what strip-space could remove, and the key indexes
    // the e elements.
    auto input = Parse("<r>\n  <e n='1'> x </e>\n  <e n='2'/>\n</r>");
    const std::string before = Xml(input.Get());
    // A node held across the transform must still be the same element afterwards.
    ComPtr<IXMLDOMNode> second = SelectOne(input.Get(), "r/e[2]");
    ComPtr<IXMLDOMDocument> out;
    ASSERT_EQ(XsltProcessor(t).TransformToDocument(input.Get(), &out), S_OK);
    // Whitespace-only text between elements is dropped in the output, but the text " x " is kept.
    EXPECT_EQ(Xml(Root(out).Get()), "<out><e n=\"1\"> x </e><e n=\"2\"/></out>");
    EXPECT_EQ(Xml(input.Get()), before);
    // Document order of the input's elements is intact for later selections.
    EXPECT_EQ(SelectAttr(input.Get(), "r/e | r/e[1]", "n"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Xml(second.Get()), "<e n=\"2\"/>");
}

TEST(Xslt, HtmlOutputIsSerialisedAsHtmlWithTextEscaped) {
    auto t =
        Compile(Sheet("<xsl:output method='html'/><xsl:template match='/'><html><body>"
                      "<p><xsl:value-of select='r'/></p><br/></body></html></xsl:template>"));
    // The input holds escaped markup, and the paragraph must carry it escaped again, not as live
    // tags.
    std::string html = RunText(XsltProcessor(t), "<r>&lt;img src=x&gt; &amp; ]]&gt;</r>");
    EXPECT_NE(html.find("<p>&lt;img src=x&gt; &amp; ]]&gt;</p>"), std::string::npos) << html;
    EXPECT_NE(html.find("<br>"), std::string::npos) << html;  // HTML, not XML's <br/>
}

TEST(Xslt, ExtensionFunctionsOfTheCallerGetStringArguments) {
    auto t = Compile(Sheet(std::string(kTextOut) +
                               "<xsl:template match='/'><xsl:value-of "
                               "select=\"f:join(r/@a, r/e/@n, 7, 'x')\"/></xsl:template>",
                           " xmlns:f='urn:test'"));
    XsltProcessor p(t);
    std::vector<std::string> seen;
    // Functions are bound per processor by namespace URI and local name. Each argument arrives as
    // a string: an attribute, the first node of a node-set, a number and a literal.
    p.AddFunction("urn:test", "join", [&](std::span<const std::string_view> args) {
        seen.assign(args.begin(), args.end());
        // The returned string is output as text, so its angle brackets reach the text output
        // unchanged.
        return std::string("<joined>");
    });
    EXPECT_EQ(RunText(p, "<r a='start'><e n='1'/><e n='2'/></r>"), "<joined>");
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "1", "7", "x"}));

    // More arguments than a call holds without the heap.
    XsltProcessor six(Compile(
        Sheet(std::string(kTextOut) + "<xsl:template match='/'><xsl:value-of "
                                      "select=\"f:join(1, 2, 3, 4, r/@a, 'six')\"/></xsl:template>",
              " xmlns:f='urn:test'")));
    // All six arguments must arrive in order, the attribute as its value.
    six.AddFunction("urn:test", "join", [&](std::span<const std::string_view> args) {
        seen.assign(args.begin(), args.end());
        return std::string(args.back());
    });
    EXPECT_EQ(RunText(six, "<r a='five'/>"), "six");
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "five", "six"}));

    // Binding the same name again replaces the function, and its exception becomes E_FAIL with the
    // message in error info.
    p.AddFunction("urn:test", "join", [](std::span<const std::string_view>) -> std::string {
        throw std::runtime_error("bad date");
    });
    // text is preset so the test sees the output cleared on failure.
    std::string text = "stale";
    EXPECT_EQ(p.TransformToText(Parse("<r/>").Get(), &text), E_FAIL);
    EXPECT_EQ(text, "");
    EXPECT_NE(ErrorText().find("bad date"), std::string::npos);

    // Unbound: the transform fails rather than giving a partial result.
    EXPECT_EQ(XsltProcessor(t).TransformToText(Parse("<r/>").Get(), &text), E_FAIL);
}

// This fixture compiles a sheet and runs it over <r/>, keeping the error text of the last call.
// Its temporary folder holds one file that the sheets try to read.
class XsltSecurity : public ::testing::Test {
  protected:
    // A failed compile skips the transform. Either way, error captures the current error info, so
    // refusals while compiling (import, include) and while running (document()) are both seen.
    HRESULT Run(const std::string& body, const std::string& ns = "") {
        std::shared_ptr<const XsltTemplate> t;
        HRESULT hr = XsltTemplate::Compile(Parse(Sheet(body, ns)).Get(), nullptr, &t);
        if (SUCCEEDED(hr)) {
            std::string out;
            hr = XsltProcessor(t).TransformToText(Parse("<r/>").Get(), &out);
        }
        error = ErrorText();
        return hr;
    }

    std::string error;
    vora::testing::TempDir temp{"vora_xslt_test"};
    const std::string secret = temp.Write("secret.xml", "<secret>name</secret>");
};

TEST_F(XsltSecurity, ReadingFilesOrNetworkIsRefused) {
    // A plain path, a file URI and an HTTP URI must each fail the whole transform, and the error
    // must name the URI.
    for (const std::string& uri :
         {secret, "file://" + secret, std::string("http://127.0.0.1:9/x.xml")}) {
        EXPECT_EQ(Run("<xsl:template match='/'><xsl:copy-of select=\"document('" + uri +
                      "')\"/></xsl:template>"),
                  E_FAIL)
            << uri;
        EXPECT_NE(error.find("read for " + uri + " refused"), std::string::npos) << error;
    }
    // import and include are refused while the sheet compiles.
    for (const char* load : {"import", "include"}) {
        EXPECT_EQ(
            Run("<xsl:" + std::string(load) + " href='" + secret + "'/><xsl:template match='/'/>"),
            E_FAIL);
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
    }
}

TEST_F(XsltSecurity, WritingFilesOrFoldersIsRefused) {
    const std::string target = temp.File("made/out.xml");
    // The EXSLT document element, made active through extension-element-prefixes.
    EXPECT_EQ(Run("<xsl:template match='/'><exsl:document href='" + target +
                      "'><x/></exsl:document></xsl:template>",
                  " xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'"),
              E_FAIL);
    // xsl:document must be refused too, and the error of this run names the target.
    EXPECT_EQ(Run("<xsl:template match='/'><xsl:document href='" + target +
                  "'><x/></xsl:document></xsl:template>"),
              E_FAIL);
    EXPECT_NE(error.find("write for " + target + " refused"), std::string::npos) << error;
    // The folder holds only the secret file, so neither the output file nor its made folder was
    // created.
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"secret.xml"});
}

TEST(XsltErrors, BadArgumentsAndBadStylesheets) {
    std::shared_ptr<const XsltTemplate> t;
    // A null sheet is a pointer error and an empty document an invalid argument. A root that is no
    // stylesheet, or an XPath that does not parse, fails the compile.
    EXPECT_EQ(XsltTemplate::Compile(nullptr, nullptr, &t), E_POINTER);
    EXPECT_EQ(XsltTemplate::Compile(NewDocument().Get(), nullptr, &t), E_INVALIDARG);
    EXPECT_EQ(XsltTemplate::Compile(Parse("<not-a-sheet/>").Get(), nullptr, &t), E_FAIL);
    EXPECT_EQ(
        XsltTemplate::Compile(Parse(Sheet("<xsl:template match='/'><xsl:value-of select='(('/>"
                                          "</xsl:template>"))
                                  .Get(),
                              nullptr, &t),
        E_FAIL);
    // A failed compile leaves no template.
    EXPECT_FALSE(t);

    auto good = Compile(Sheet("<xsl:template match='/'/>"));
    XsltProcessor p(good);
    ComPtr<IXMLDOMDocument> out;
    std::string text;
    EXPECT_EQ(p.TransformToDocument(nullptr, &out), E_POINTER);
    EXPECT_EQ(p.TransformToText(Parse("<r/>").Get(), nullptr), E_POINTER);
    // A root template that outputs nothing succeeds with empty text.
    EXPECT_EQ(p.TransformToText(Parse("<r/>").Get(), &text), S_OK);
    EXPECT_EQ(text, "");
}

// A copy made a few elements at a time transforms as the document does; a change made
// between two steps (an added, a removed and a changed element, a new text) starts it
// over, and the copy holds the document as it is after the change.
TEST(Xslt, ACopyMadeInStepsIsTheDocumentAsItIsWhenItEnds) {
    auto t = Compile(Sheet(std::string(kTextOut) +
                           "<xsl:template match='/'><xsl:for-each select='/log/*'>[<xsl:value-of "
                           "select='name()'/>:<xsl:value-of select='@t'/>:<xsl:value-of "
                           "select='.'/>]</xsl:for-each></xsl:template>"));
    ASSERT_TRUE(t);
    XsltProcessor p(t);
    // A prolog comment, a namespace declaration on every element and whitespace between elements
    // give the copy more than elements to carry.
    std::string xml = "<?xml version='1.0'?><!-- a log --><log start='0'>";
    for (int i = 0; i < 50; ++i)
        xml +=
            "<e t='" + std::to_string(i) + "' xmlns:dt='urn:x'>note " + std::to_string(i) + "</e> ";
    xml += "</log>";
    ComPtr<IXMLDOMDocument> doc = Parse(xml);
    // Calls Step with 7 until it reports the copy whole. between() runs once, after the fourth
    // call (steps is 3 then), and the finished copy is prepared and run to text.
    auto stepped = [&](auto&& between) {
        std::unique_ptr<XmlStepCopy> copy;
        EXPECT_EQ(XmlStepCopy::Start(doc.Get(), &copy), S_OK);
        HRESULT hr = E_FAIL;
        int steps = 0;
        for (bool whole = false; !whole; ++steps) {
            whole = copy->Step(7, &hr);
            if (steps == 3)
                between();
        }
        EXPECT_EQ(hr, S_OK);
        // More than five steps shows the copy really was made in parts.
        EXPECT_GT(steps, 5);
        std::unique_ptr<XsltRun> run;
        EXPECT_EQ(p.Prepare(copy->Take(), &run), S_OK);
        std::string text;
        EXPECT_EQ(run->ToText(&text), S_OK);
        return text;
    };
    // Unchanged, the stepped copy gives the same text as transforming the XML text directly.
    EXPECT_EQ(stepped([] {}), RunText(p, xml));

    ComPtr<IXMLDOMElement> root;
    ASSERT_EQ(doc->get_documentElement(&root), S_OK);
    ComPtr<IXMLDOMNode> first, removed;
    ASSERT_EQ(root->get_firstChild(&first), S_OK);
    // Between two steps, the first e is removed and an element added last with text late and t set
    // to 99.
    const std::string changed = stepped([&] {
        ASSERT_EQ(root->removeChild(first.Get(), &removed), S_OK);
        ComPtr<IXMLDOMElement> added;
        ASSERT_EQ(doc->createElement(Bstr("added"), &added), S_OK);
        ASSERT_EQ(added->put_text(Bstr("late")), S_OK);
        ASSERT_EQ(root->appendChild(added.As<IXMLDOMNode>().Get(), nullptr), S_OK);
        ComPtr<IXMLDOMNode> last;
        ASSERT_EQ(root->get_lastChild(&last), S_OK);
        ASSERT_EQ(last.As<IXMLDOMElement>()->setAttributeText(Bstr("t"), Bstr("99")), S_OK);
    });
    // The removed element is absent, its neighbour remains, and the added element ends the text;
    // 15 is the length of [added:99:late].
    EXPECT_EQ(changed.find("[e:0:"), std::string::npos) << changed;
    EXPECT_NE(changed.find("[e:1:note 1]"), std::string::npos) << changed;
    EXPECT_EQ(changed.substr(changed.size() - 15), "[added:99:late]");

    std::unique_ptr<XmlStepCopy> copy;
    // A null document is refused.
    EXPECT_EQ(XmlStepCopy::Start(nullptr, &copy), E_POINTER);
}

}  // namespace
}  // namespace vora::xml::test
