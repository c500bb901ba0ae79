/*
 * Tests the hive text format through SerializeHive and ParseHive: a tree with awkward names and
 * data must come back identical, and truncated or damaged text must be refused with ERROR_BADDB.
 */
#include <gtest/gtest.h>

#include "platform/registry/RegError.h"
#include "platform/registry/RegHiveFormat.h"

namespace {

using vora::registry::ParseHive;
using vora::registry::RegTree;
using vora::registry::SerializeHive;

TEST(RegHiveFormat, AwkwardNamesAndDataSurviveARoundTrip) {
    RegTree tree;
    tree.Root().SetValue("", RegValue::String("root default"));
    auto& mime = tree.Create({"Software", "Supported Formats", "application/x-vora"}, nullptr);
    mime.SetValue("Parser", RegValue::String("VORAParser.VorParser"));
    // Brackets and quotes are legal in a key name, which rejects only backslashes and control
    // characters.
    auto& odd = tree.Create({"[odd] \"key\" ]"}, nullptr);
    // Control characters and non-ASCII bytes are refused in names but allowed in string data.
    odd.SetValue("quote\"back\\slash", RegValue::String("line1\nline2\r\t\"\\\x01\x7f ü"));
    // Three bytes with a NUL in the middle, built with an explicit length so the string does not
    // stop at the NUL.
    odd.SetValue("nul", RegValue::ExpandString(std::string("a\0b", 3)));
    odd.SetValue("d", RegValue::DWord(0));
    odd.SetValue("q", RegValue::QWord(~0ull));
    odd.SetValue("b", RegValue::Binary({}));
    tree.Create({"Empty", "Leaf"}, nullptr);

    std::string text = SerializeHive(tree);
    RegTree back;
    ASSERT_EQ(ParseHive(text, &back), ERROR_SUCCESS) << text;
    // Serializing the parsed tree gives back the same text, so the output depends only on the
    // tree's contents.
    EXPECT_EQ(SerializeHive(back), text);
    // The lookup uses another case than the key was created with.
    auto* node = back.Find({"[ODD] \"KEY\" ]"});
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->FindValue("QUOTE\"BACK\\SLASH"), nullptr);
    EXPECT_EQ(node->FindValue("quote\"back\\slash")->text, "line1\nline2\r\t\"\\\x01\x7f ü");
    EXPECT_EQ(node->FindValue("nul")->text, std::string("a\0b", 3));
    EXPECT_EQ(node->FindValue("q")->number, ~0ull);
    EXPECT_NE(back.Find({"empty", "leaf"}), nullptr);
    EXPECT_EQ(back.Root().FindValue("")->text, "root default");
}

TEST(RegHiveFormat, AnythingButACompleteHiveIsRefused) {
    // The DWORD ten is written as eight hex digits, 0000000a, and the file closes with an end
    // line.
    const std::string good = "vora-registry 1\n[A]\n@=sz:\"x\"\n\"n\"=dword:0000000a\nend\n";
    RegTree tree;
    // The good text parses; the loop below also covers the empty text and the cut that lacks only
    // the final newline.
    ASSERT_EQ(ParseHive(good, &tree), ERROR_SUCCESS);
    // Every cut of a good file is refused, so a torn write can never pass for a hive.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(ParseHive(good.substr(0, n), &tree), ERROR_BADDB) << n;

    // The last entry counts too: a second end line is data after the end.
    const char* damaged[] = {
        "vora-registry 2\nend\n",                                       // unknown version
        "vora-registry 1\n@=sz:\"x\"\nend\n",                           // value outside a key
        "vora-registry 1\n[A\\\\B]\nend\n",                             // empty key name
        "vora-registry 1\n[A]\n\"n\"=dword:a\nend\n",                   // short number
        "vora-registry 1\n[A]\n\"n\"=qword:00\nend\n",                  // short number
        "vora-registry 1\n[A]\n\"n\"=hex:0g\nend\n",                    // bad byte
        "vora-registry 1\n[A]\n\"n\"=hex:01,\nend\n",                   // dangling comma
        "vora-registry 1\n[A]\n\"n\"=sz:\"x\\q\"\nend\n",               // unknown escape
        "vora-registry 1\n[A]\n\"n\"=sz:\"x\" y\nend\n",                // text after the string
        "vora-registry 1\n[A]\n\"n\"=multi:\"x\"\nend\n",               // unknown type
        "vora-registry 1\n[A]\n\"n\"=sz:\"x\"\n\"N\"=sz:\"y\"\nend\n",  // duplicate value
        "vora-registry 1\n[A]\nend\n[B]\n",                             // data after the end
        "vora-registry 1\n[A]\nend\nend\n",
    };
    for (const char* text : damaged)
        EXPECT_EQ(ParseHive(text, &tree), ERROR_BADDB) << text;
}

}  // namespace
