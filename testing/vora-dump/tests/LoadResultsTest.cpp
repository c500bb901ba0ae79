// The results of Recording::LoadFromFile through the four modules, each with the error text
// the caller reads afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "interfaces/Input.h"
#include "interfaces/Storage.h"
#include "platform/com/ComCreate.h"
#include "platform/registry/RegKey.h"
#include "testing/RecordingCatalogue.h"
#include "testing/vora-dump/tests/PipelineModules.h"

namespace vora::testing {
namespace {

// The HKLM key of the vora MIME type, whose Adapter and Parser values the format test below edits
// to make the format unsupported.
constexpr char kVoraFormat[] = "SOFTWARE\\Tavrolin Vidavov\\Supported Formats\\application/x-vora";

// Creates a recording by CLSID; a failed creation counts as a test failure.
ComPtr<IRecording> NewRecording() {
    ComPtr<IRecording> r;
    EXPECT_EQ(
        CoCreateInstance(CLSID_Recording, nullptr, CLSCTX_ALL, IRecording::iid, r.AsVoidOut()),
        S_OK);
    return r;
}

// What one load leaves behind: its HRESULT, the error text read straight afterwards, the channel
// count and the path the recording then reports.
struct Load {
    HRESULT result;
    std::string error;
    LONG channels;
    std::string path;
};

// Uses a fresh recording each time, because a recording loaded twice fails, as a later test shows.
// The error text is taken right after LoadFromFile so that it belongs to this load. The channels
// are counted even after a failure: a truncated file still shows the 12 channels its parse had
// already made.
Load LoadFile(const std::string& file) {
    ComPtr<IRecording> r = NewRecording();
    Load load{};
    load.result = r->LoadFromFile(Bstr(file));
    load.error = TakeErrorText();
    ComPtr<IChannelCollection> channels;
    r->get_Channels(&channels);
    channels->get_Count(&load.channels);
    Bstr path;
    r->get_Path(&path);
    load.path = path.Str();
    return load;
}

class LoadResults : public PipelineTest {};

TEST_F(LoadResults, CleanAndWarnedLoadsFillTheRecording) {
    std::string clean = Write(SmallRecording(), "clean.vor");
    Load load = LoadFile(clean);
    EXPECT_EQ(load.result, S_OK);
    EXPECT_EQ(load.error, "");
    EXPECT_EQ(load.channels, 12);
    EXPECT_EQ(load.path, clean);

    RecordingFileBuilder b = SmallRecording();
    // A trailing byte 0x02 is an unknown record. The load completes but returns S_FALSE with empty
    // error text, and the upper-case .VOF2 name still loads.
    uint8_t unknownId = 0x02;
    b.Raw({&unknownId, 1});
    std::string warned = Write(b, "warned.VOF2");
    load = LoadFile(warned);
    EXPECT_EQ(load.result, S_FALSE);
    EXPECT_EQ(load.error, "");
    EXPECT_EQ(load.channels, 12);
    EXPECT_EQ(load.path, warned);
}

// A missing file and a directory give different HRESULTs but the same text. A wrong or absent
// extension fails before parsing, with no channels. A file cut to 40 bytes fails after its layout
// made 12 channels.
TEST_F(LoadResults, FailuresCarryTheirTexts) {
    std::string dir = Dir() + "/folder.vor";
    std::filesystem::create_directory(dir);
    RecordingFileBuilder truncated = SmallRecording();
    truncated.Truncate(40);
    std::string missing = Dir() + "/missing.vor";
    struct Case {
        std::string file;
        HRESULT result;
        std::string error;
        LONG channels;
    } cases[] = {
        {missing, HRESULT(0x80080002), "File " + missing + " not found.", 0},
        {dir, HRESULT(0x80080005), "File " + dir + " not found.", 0},
        {Write(SmallRecording(), "notes.txt"), DISP_E_EXCEPTION, "File type not recognized.", 0},
        {Write(SmallRecording(), "noextension"), DISP_E_EXCEPTION, "File type not recognized.", 0},
        {Write(truncated, "short.vof"), DISP_E_EXCEPTION, "The file is corrupt.", 12},
    };
    for (const Case& c : cases) {
        Load load = LoadFile(c.file);
        EXPECT_EQ(load.result, c.result) << c.file;
        EXPECT_EQ(load.error, c.error) << c.file;
        EXPECT_EQ(load.channels, c.channels) << c.file;
        EXPECT_EQ(load.path, "") << "the path is kept only after a load that worked";
    }
}

// Without the Adapter value, the format is refused with "File type not supported.". The same
// happens after the adapter value is restored but a different parser is named, and then no channel
// is made.
TEST_F(LoadResults, AFormatWithoutAdapterOrWithUnknownClassesIsNotSupported) {
    std::string file = Write(SmallRecording(), "case.vor");
    RegKey format;
    ASSERT_EQ(RegKey::Open(HKEY_LOCAL_MACHINE, kVoraFormat, &format), ERROR_SUCCESS);

    ASSERT_EQ(format.DeleteValue("Adapter"), ERROR_SUCCESS);
    Load load = LoadFile(file);
    EXPECT_EQ(load.result, DISP_E_EXCEPTION);
    EXPECT_EQ(load.error, "File type not supported.");

    format.SetString("Adapter", "VORAAdapter.VorAdapter");
    format.SetString("Parser", "VORAParser.VtrParser");
    load = LoadFile(file);
    EXPECT_EQ(load.result, DISP_E_EXCEPTION);
    EXPECT_EQ(load.error, "File type not supported.");
    EXPECT_EQ(load.channels, 0);
}

TEST_F(LoadResults, ARecordingLoadedTwiceFailsInsteadOfMixingTwoFiles) {
    std::string file = Write(SmallRecording(), "case.vor");
    ComPtr<IRecording> r = NewRecording();
    ASSERT_EQ(r->LoadFromFile(Bstr(file)), S_OK);
    // The layout cannot be made a second time (its channels exist): the parse fails at the
    // next event.
    EXPECT_EQ(r->LoadFromFile(Bstr(file)), DISP_E_EXCEPTION);
    // The second load reports only a generic parse error text, not the channel clash.
    EXPECT_EQ(TakeErrorText(), "Unknown parse error");
}

// The chain is built by hand, with the file input itself passed as the manager's storage.
TEST_F(LoadResults, AnAdapterThatRefusesTheStorageFailsTheLoad) {
    // A storage that is no recording: the adapter refuses it, the input gets no parser.
    ComPtr<IInputManager> manager;
    ComPtr<IFileInput> input;
    ASSERT_EQ(CoCreateInstance(CLSID_InputManager, nullptr, CLSCTX_ALL, IInputManager::iid,
                               manager.AsVoidOut()),
              S_OK);
    ASSERT_EQ(
        CoCreateInstance(CLSID_FileInput, nullptr, CLSCTX_ALL, IFileInput::iid, input.AsVoidOut()),
        S_OK);
    input->put_Path(Bstr(Write(SmallRecording(), "case.vor")));
    manager->put_Storage(input.Get());
    ComPtr<IInputChain> chain;
    ASSERT_EQ(manager->AddInput(input.Get(), &chain), S_OK);
    // Start itself returns S_OK. The failure shows only on the chain's state and LastError, and in
    // the error text.
    ASSERT_EQ(manager->Start(), S_OK);
    EInputChainState state{};
    LONG last = 0;
    chain->get_State(&state);
    chain->get_LastError(&last);
    EXPECT_EQ(state, icsError);
    EXPECT_EQ(last, DISP_E_EXCEPTION);
    EXPECT_EQ(TakeErrorText(), "File type not supported.");
}

}  // namespace
}  // namespace vora::testing
