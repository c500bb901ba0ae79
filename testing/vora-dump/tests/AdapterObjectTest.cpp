// The adapter and the ECG complex as other modules create them, through the registry.
#include <gtest/gtest.h>

#include "interfaces/Adapter.h"
#include "interfaces/Storage.h"
#include "interfaces/VorParser.h"
#include "platform/com/ComCreate.h"
#include "testing/RecordingCatalogue.h"
#include "testing/vora-dump/tests/PipelineModules.h"

namespace vora::testing {
namespace {

// Creates an object by ProgID through the registry the fixture wrote; a failed creation is
// recorded with the ProgID as context and returns an empty pointer.
template <class I>
ComPtr<I> Create(const char* progId) {
    ComPtr<I> p;
    EXPECT_EQ(CoCreateInstance(progId, &p), S_OK) << progId;
    return p;
}

class AdapterObject : public PipelineTest {};

// Once a parser is set, a second one is refused with E_FAIL. A new storage instead replaces the
// old one. Null, and a storage that is not a recording, are rejected with E_INVALIDARG.
TEST_F(AdapterObject, TakesOneParserAndAnyNumberOfRecordings) {
    auto adapter = Create<IAdapter>("VORAAdapter.VorAdapter");
    auto parser = Create<IParser>("VORAParser.VorParser");
    auto recording = Create<IRecording>("VORAStorage.Recording");
    ComPtr<IParser> none;
    EXPECT_EQ(adapter->get_Parser(&none), S_OK);
    EXPECT_FALSE(none);

    EXPECT_EQ(adapter->put_Parser(nullptr), E_INVALIDARG);
    EXPECT_EQ(adapter->put_Storage(nullptr), E_INVALIDARG);
    EXPECT_EQ(adapter->put_Storage(parser.Get()), E_INVALIDARG) << "not a recording";
    EXPECT_EQ(adapter->put_Parser(parser.Get()), S_OK);
    EXPECT_EQ(adapter->put_Parser(Create<IParser>("VORAParser.VorParser").Get()), E_FAIL);
    ComPtr<IParser> got;
    EXPECT_EQ(adapter->get_Parser(&got), S_OK);
    EXPECT_TRUE(SameObject(got.Get(), parser.Get()));

    EXPECT_EQ(adapter->put_Storage(recording.Get()), S_OK);
    EXPECT_EQ(adapter->put_Storage(Create<IRecording>("VORAStorage.Recording").Get()), S_OK);
    ComPtr<IUnknown> storage;
    EXPECT_EQ(adapter->get_Storage(&storage), S_OK);
    // The second recording given to put_Storage replaced the first, so get_Storage no longer
    // returns the first one.
    EXPECT_FALSE(SameObject(storage.Get(), recording.Get())) << "the last one is kept";
}

// With the adapter joining parser and recording, the recording's title comes from the bytes fed to
// the parser. A following Parse call with no bytes still returns S_OK.
TEST_F(AdapterObject, FillsTheRecordingWhileTheParserReads) {
    auto adapter = Create<IAdapter>("VORAAdapter.VorAdapter");
    auto parser = Create<IParser>("VORAParser.VorParser");
    auto recording = Create<IRecording>("VORAStorage.Recording");
    ASSERT_EQ(adapter->put_Parser(parser.Get()), S_OK);
    ASSERT_EQ(adapter->put_Storage(recording.Get()), S_OK);
    std::vector<uint8_t> file = SmallRecording().Bytes();
    EXPECT_EQ(parser->Parse(file.data(), ULONG(file.size())), S_OK);
    EXPECT_EQ(parser->Parse(nullptr, 0), S_OK);
    Bstr title;
    recording->get_Title(&title);
    EXPECT_EQ(title.Str(), "VORA Recording small");
    // Released in any order, nothing keeps anything alive (the leak checker watches).
    parser = nullptr;
}

// The ECG complex has a VorAdapter ProgID rather than a VORAAdapter one. It answers both
// ISimpleDraw and IEcgComplex, and reports a fixed 300 by 200 size.
TEST_F(AdapterObject, EcgComplexIsCreatableAndDraws) {
    auto complex = Create<ISimpleDraw>("VorAdapter.EcgComplex");
    SIZE size{};
    EXPECT_EQ(complex->Size(&size), S_OK);
    EXPECT_EQ(size, (SIZE{300, 200}));
    ComPtr<IEcgComplex> values = complex.As<IEcgComplex>();
    ASSERT_TRUE(values);
    // Starts at 1 so that the check fails if get_tqrs leaves it unwritten.
    int8_t tqrs = 1;
    values->get_tqrs(&tqrs);
    EXPECT_EQ(tqrs, 0) << "all zero at creation";
}

}  // namespace
}  // namespace vora::testing
