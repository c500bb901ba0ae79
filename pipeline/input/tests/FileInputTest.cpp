/*
 * Tests FileInput with a Manager fake as its _IInputEvents sink. On the MIME-type event the fake
 * records it and hands the input a FakeParser, whose recorded calls then show the block sizes and
 * the final end call. Before each test the fixture registers .vor as application/x-vora in a
 * temporary registry, creates the input and subscribes the fake; TearDown unsubscribes it. Error
 * cases read back the error info the input set and check its description, source and interface.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pipeline/input/FileInput.h"
#include "pipeline/input/tests/FakeParser.h"
#include "platform/registry/RegKey.h"
#include "testing/TempRegistry.h"

namespace vora::input {
namespace {

using test::FakeParser;

// Plays the manager: records the events and attaches a parser when the type is announced.
class Manager final : public ComObject<Manager, _IInputEvents> {
  public:
    // The parser is attached from inside this event, so it is in place before the input pushes its
    // blocks; with no parser set, the input goes on without one.
    HRESULT MimeTypeAvailable(const Bstr& id, const Bstr& type) override {
        events.push_back("mime " + type.Str());
        lastId = id.Str();
        if (parser)
            input->put_parser(parser.Get());
        return S_OK;
    }
    HRESULT DataAvailable(BYTE*, ULONG) override { return S_OK; }
    HRESULT EndOfInput(const Bstr& id) override {
        events.push_back("end");
        lastId = id.Str();
        return S_OK;
    }
    IInput* input = nullptr;
    ComPtr<FakeParser> parser;
    std::vector<std::string> events;
    std::string lastId;
};

struct Error {
    std::string description;
    std::string source;
    GUID iid;
};

// Takes the thread's pending error info, and GetErrorInfo clears it, so each check sees only the
// error of the call just made; when there is none, the strings stay empty and the GUID
// zero-filled.
Error TakeError() {
    ComPtr<IErrorInfo> info;
    Error e{};
    if (GetErrorInfo(0, &info) != S_OK)
        return e;
    Bstr d, s;
    info->GetDescription(&d);
    info->GetSource(&s);
    info->GetGUID(&e.iid);
    e.description = d.Str();
    e.source = s.Str();
    return e;
}

class FileInputTest : public vora::testing::TempRegistryTest {
  protected:
    void SetUp() override {
        RegKey key;
        // This is the only content type the tests register: names ending in .vor resolve to
        // application/x-vora, and any other extension resolves to nothing.
        ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT, ".vor", &key), ERROR_SUCCESS);
        ASSERT_EQ(key.SetString("Content Type", "application/x-vora"), ERROR_SUCCESS);
        input_ = FileInput::CreateObject();
        manager_ = Manager::CreateObject();
        manager_->input = input_.Get();
        manager_->parser = parser_;
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(input_->FindConnectionPoint(_IInputEvents::iid, &point), S_OK);
        // The fake is subscribed before each test so that the MIME-type and end events reach it;
        // TearDown drops the subscription through the kept cookie.
        ASSERT_EQ(point->Advise(manager_->Identity(), &cookie_), S_OK);
        point_ = point;
    }
    void TearDown() override { point_->Unadvise(cookie_); }

    // Writes size bytes of 'x' into the temporary directory. Writing to the same name again
    // replaces the file, so the loops can reuse f.vor.
    std::string File(const std::string& name, size_t size) {
        std::string path = registry_.Dir() + "/" + name;
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }
    HRESULT StartWith(const std::string& path) {
        input_->put_Path(Bstr(path));
        return input_->Start();
    }

    ComPtr<FakeParser> parser_ = FakeParser::CreateObject();
    ComPtr<FileInput> input_;
    ComPtr<Manager> manager_;
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

// Block sizes follow from the file size: 10000 bytes give two full blocks of 4096 and a last one
// of 10000 - 8192 = 1808, and an empty file gives only the end call.
TEST_F(FileInputTest, PushesBlocksOf4096ThenTheEndOfInput) {
    struct Case {
        size_t size;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"end"}},
        {4096, {"4096", "end"}},
        {4097, {"4096", "1", "end"}},
        {10000, {"4096", "4096", "1808", "end"}},
    };
    for (const Case& c : cases) {
        parser_->calls.clear();
        manager_->events.clear();
        EXPECT_EQ(StartWith(File("f.vor", c.size)), S_OK);
        EXPECT_EQ(parser_->calls, c.calls) << c.size;
        EXPECT_EQ((std::vector<std::string>{"mime application/x-vora", "end"}), manager_->events);
    }
    // The Id is checked once, after the loop, against the Id carried by the last event; 38 is the
    // length the test expects the input's Id to have.
    Bstr id;
    ASSERT_EQ(input_->get_Id(&id), S_OK);
    EXPECT_EQ(id.Length(), 38u);
    EXPECT_EQ(manager_->lastId, id.Str());
}

// S_FALSE from the first block stops the reading, so the other 4904 bytes are never pushed; the
// parser still gets its end call, and its S_FALSE becomes the result.
TEST_F(FileInputTest, AWarningStopsTheReadingAndTheEndOfInputAnswers) {
    parser_->failAt = 1;
    parser_->blockResult = S_FALSE;
    parser_->endResult = S_FALSE;
    EXPECT_EQ(StartWith(File("f.vor", 9000)), S_FALSE);
    EXPECT_EQ((std::vector<std::string>{"4096", "end"}), parser_->calls);
}

// A failure on the second block ends the reading there, and the end of input still reaches both
// the parser and the manager.
TEST_F(FileInputTest, AFailingParseIsTheResult) {
    parser_->failAt = 2;
    parser_->blockResult = DISP_E_EXCEPTION;
    parser_->endResult = DISP_E_EXCEPTION;
    EXPECT_EQ(StartWith(File("f.vor", 9000)), DISP_E_EXCEPTION);
    EXPECT_EQ((std::vector<std::string>{"4096", "4096", "end"}), parser_->calls);
    EXPECT_EQ(manager_->events.back(), "end");
}

// Every case carries the not-found text and announces no MIME type. The result code differs
// between paths that do not exist and paths that exist but are not regular files.
TEST_F(FileInputTest, FilesThatCannotBeReadReportTheirPath) {
    std::string dir = registry_.Dir() + "/dir.vor";
    std::filesystem::create_directory(dir);
    std::string fifo = registry_.Dir() + "/pipe.vor";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string missing = registry_.Dir() + "/missing.vor";
    struct Case {
        std::string path;
        HRESULT hr;
    } cases[] = {
        {missing, HRESULT(0x80080002)},
        {dir, HRESULT(0x80080005)},
        {fifo, HRESULT(0x80080005)},  // never blocks waiting for a writer
        {"", HRESULT(0x80080002)},
    };
    for (const Case& c : cases) {
        manager_->events.clear();
        EXPECT_EQ(StartWith(c.path), c.hr) << c.path;
        Error e = TakeError();
        EXPECT_EQ(e.description, "File " + c.path + " not found.");
        EXPECT_EQ(e.source, kFileInputProgId);
        EXPECT_EQ(e.iid, IFileInput::iid);
        EXPECT_EQ(manager_->events, std::vector<std::string>{"end"}) << "no MIME type announced";
    }
    // A sparse file beyond any recording is refused before a byte is read.
    const std::string huge = registry_.Dir() + "/huge.vor";
    // Creates an empty file and extends it without writing, to one byte past 2^30, so the size
    // limit is tested without writing that much data.
    ASSERT_EQ(::close(::open(huge.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    ASSERT_EQ(::truncate(huge.c_str(), (1LL << 30) + 1), 0);
    EXPECT_EQ(StartWith(huge), HRESULT(0x800800DF));
    EXPECT_EQ(TakeError().description, "Error reading file " + huge + ".");
    EXPECT_TRUE(parser_->calls.empty());
}

TEST_F(FileInputTest, AFailedReadStillEndsTheInputAndNamesThePath) {
    // Reading this process's memory at offset 0 fails; the link gives it a recording's name.
    std::string path = registry_.Dir() + "/unreadable.vor";
    // The path has a recording's name, so the type is announced and the parser attached, but the
    // first read fails; the parser still gets only its end call.
    ASSERT_EQ(::symlink("/proc/self/mem", path.c_str()), 0);
    EXPECT_EQ(StartWith(path), HRESULT(0x8008001F));
    EXPECT_EQ(TakeError().description, "Error reading file " + path + ".");
    EXPECT_EQ(parser_->calls, std::vector<std::string>{"end"});
    EXPECT_EQ((std::vector<std::string>{"mime application/x-vora", "end"}), manager_->events);
}

TEST_F(FileInputTest, APathIsNeverAFormat) {
    // A path with printf directives must appear in the message exactly as written, even though the
    // message text it is put into contains %s.
    std::string path = registry_.Dir() + "/gone%s%n.vor";
    EXPECT_EQ(StartWith(path), HRESULT(0x80080002));
    EXPECT_EQ(TakeError().description, "File " + path + " not found.");
}

// An extension with no content type fails before any MIME event, with a zero interface GUID. A
// known type whose manager attaches no parser fails after the event.
TEST_F(FileInputTest, UnknownTypesAndMissingParsersAreNotSupported) {
    EXPECT_EQ(StartWith(File("f.txt", 10)), DISP_E_EXCEPTION);
    Error e = TakeError();
    EXPECT_EQ(e.description, "File type not recognized.");
    EXPECT_EQ(e.iid, GUID_NULL);
    EXPECT_EQ(manager_->events, std::vector<std::string>{"end"});

    manager_->events.clear();
    manager_->parser = nullptr;
    EXPECT_EQ(StartWith(File("f.vor", 10)), DISP_E_EXCEPTION);
    EXPECT_EQ(TakeError().description, "File type not supported.");
    EXPECT_EQ((std::vector<std::string>{"mime application/x-vora", "end"}), manager_->events);
}

// A second parser is refused with E_FAIL, and the first one stays attached.
TEST_F(FileInputTest, AttachesOneParserForItsLife) {
    EXPECT_EQ(input_->put_parser(parser_.Get()), S_OK);
    EXPECT_EQ(input_->SetParser(FakeParser::CreateObject().Get()), E_FAIL);
    ComPtr<IParser> got;
    EXPECT_EQ(input_->get_parser(&got), S_OK);
    EXPECT_EQ(got.Get(), static_cast<IParser*>(parser_.Get()));
    EXPECT_EQ(input_->get_parser(nullptr), E_POINTER);
    EXPECT_EQ(input_->get_Id(nullptr), E_POINTER);
}

}  // namespace
}  // namespace vora::input
