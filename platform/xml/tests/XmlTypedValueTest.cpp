/*
 * Tests how the DOM carries typed values. Attributes accept integer, string, null, empty and date
 * variants, store them as text and give them back as BSTRs. A missing attribute reads as S_FALSE
 * with a null variant. An element of type dateTime writes its value as ISO text, declaring the dt
 * namespace and dt:dt attribute on itself, and a fresh parse gets the same type and date back.
 * Untyped elements read as strings. Invalid dates, other text forms and out-of-range dates fail
 * with type-mismatch or overflow errors.
 */
#include <gtest/gtest.h>

#include "platform/com/Variant.h"
#include "platform/xml/tests/XmlTestUtil.h"

namespace vora::xml::test {
namespace {

// 2026-12-13 13:40:44 as a DATE.
constexpr DATE kStart = 46369.0 + (13 * 3600 + 40 * 60 + 44) / 86400.0;

TEST(XmlTypedValue, AttributesTakeTypedValuesAsText) {
    auto doc = NewDocument();
    auto e = NewElement(doc, "e");
    // Each case pairs a variant with the text the attribute must hold; a null BSTR, a null variant
    // and an empty variant all store as empty text.
    struct Case {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant::I4(-5), "-5"},
        {Variant::I4(60000), "60000"},
        {Variant::UI1(200), "200"},
        {Variant::I2(-32768), "-32768"},
        {Variant::UI4(4294967295u), "4294967295"},
        {Variant("a < b"), "a < b"},
        {Variant(Bstr::Null()), ""},
        {Variant::Null(), ""},
        {Variant(), ""},
        {Variant::Date(kStart), "12/13/2026 1:40:44 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(e->setAttribute(Bstr("v"), c.value), S_OK) << c.text;
        EXPECT_EQ(Attr(e.Get(), "v"), c.text);
        Variant back;
        // Whatever type was set, the value comes back as a BSTR.
        EXPECT_EQ(e->getAttribute(Bstr("v"), &back), S_OK);
        EXPECT_EQ(back.vt(), VT_BSTR);
        EXPECT_EQ(back.bstrVal().Str(), c.text);
    }
    // This is preset to a non-null value so the test sees getAttribute overwrite it with VT_NULL.
    Variant missing = Variant::I4(1);
    EXPECT_EQ(e->getAttribute(Bstr("none"), &missing), S_FALSE);
    EXPECT_EQ(missing.vt(), VT_NULL);
    // A name with a space is refused as an argument error.
    EXPECT_EQ(e->setAttribute(Bstr("bad name"), Variant::I4(1)), E_INVALIDARG);
    EXPECT_EQ(e->getAttribute(Bstr("v"), nullptr), E_POINTER);
}

TEST(XmlTypedValue, DateTimeElementCarriesItsTypeAndIsoText) {
    auto doc = Parse("<track><header/></track>");
    auto start = NewElement(doc, "start-time");
    EXPECT_EQ(start->put_dataType(Bstr("dateTime")), S_OK);
    EXPECT_EQ(start->put_nodeTypedValue(Variant::Date(kStart)), S_OK);
    EXPECT_EQ(SelectOne(doc.Get(), "/track/header")->appendChild(start.Get(), nullptr), S_OK);
    // Setting the type adds the namespace declaration and dt:dt on the element itself, and the
    // date is written in ISO form without a zone.
    EXPECT_EQ(Xml(Root(doc).Get()),
              "<track><header><start-time xmlns:dt=\"urn:vora:xml-datatypes\" "
              "dt:dt=\"dateTime\">2026-12-13T13:40:44</start-time></header></track>");

    // Read back through a fresh parse, as a reader of the saved document would.
    auto reread = Parse(Xml(doc.Get()));
    auto node = SelectOne(reread.Get(), "/track/header/start-time");
    Variant type, value;
    EXPECT_EQ(node->get_dataType(&type), S_OK);
    EXPECT_EQ(type.bstrVal().Str(), "dateTime");
    EXPECT_EQ(node->get_nodeTypedValue(&value), S_OK);
    ASSERT_EQ(value.vt(), VT_DATE);
    // The tolerance is half a second, because the text keeps whole seconds while DATE holds a
    // fraction of a day.
    EXPECT_NEAR(value.date(), kStart, 0.5 / 86400);
}

TEST(XmlTypedValue, UntypedAndInvalidValues) {
    auto doc = Parse("<r><d>2026-02-30T00:00:00</d><s>12</s></r>");
    auto s = SelectOne(doc.Get(), "/r/s");
    Variant type, value;
    // Without a dt:dt attribute, the call returns S_FALSE with a null type, and the typed value is
    // the plain text.
    EXPECT_EQ(s->get_dataType(&type), S_FALSE);
    EXPECT_EQ(type.vt(), VT_NULL);
    EXPECT_EQ(s->get_nodeTypedValue(&value), S_OK);
    EXPECT_EQ(value.bstrVal().Str(), "12");
    EXPECT_EQ(s->put_nodeTypedValue(Variant::I4(7)), S_OK);
    EXPECT_EQ(Text(s.Get()), "7");
    EXPECT_EQ(s->put_dataType(Bstr("i4")), E_FAIL);
    // The document node takes no data type.
    EXPECT_EQ(doc->put_dataType(Bstr("dateTime")), E_FAIL);

    auto d = SelectOne(doc.Get(), "/r/d");
    EXPECT_EQ(d->put_dataType(Bstr("dateTime")), S_OK);
    EXPECT_EQ(d->get_nodeTypedValue(&value), DISP_E_TYPEMISMATCH);  // no 30 February
    // Fractional seconds are accepted; .250 stays within the half-second tolerance of kStart.
    for (const char* text : {"2026-12-13T13:40:44.250", "2026-12-13T13:40:44"}) {
        EXPECT_EQ(d->put_text(Bstr(text)), S_OK);
        EXPECT_EQ(d->get_nodeTypedValue(&value), S_OK) << text;
        EXPECT_NEAR(value.date(), kStart, 0.5 / 86400);
    }
    // put_text accepts any text, but a space separator, a zone suffix or a date-only form does not
    // read back as dateTime.
    for (const char* text : {"2026-12-13 13:40:44", "2026-12-13T13:40:44Z", "12/13/2026"}) {
        EXPECT_EQ(d->put_text(Bstr(text)), S_OK);
        EXPECT_EQ(d->get_nodeTypedValue(&value), DISP_E_TYPEMISMATCH) << text;
    }
    // A string variant that does not parse as a date fails the typed write.
    EXPECT_EQ(d->put_nodeTypedValue(Variant("not a date")), DISP_E_TYPEMISMATCH);
    // A DATE of 1e9 days is beyond what the element can hold, so the write reports overflow.
    EXPECT_EQ(d->put_nodeTypedValue(Variant::Date(1e9)), DISP_E_OVERFLOW);
}

}  // namespace
}  // namespace vora::xml::test
