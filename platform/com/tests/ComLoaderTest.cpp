/*
 * Tests in-process creation of classes from a loaded module against a temporary registry. It
 * covers registration and unregistration by the vorareg program, lookup by ProgID and CLSID, when
 * the module may unload, and the distinct result and message of each way creation can fail.
 * RunVorareg forks and runs the program, collecting its stderr through a pipe. RegisterClassAt
 * writes InprocServer32 entries directly, so that broken registrations can be set up. CanUnloadNow
 * calls the module's own DllCanUnloadNow export through ModuleLoader. Each test registers what it
 * needs itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/ClassFactory.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/com/ModuleLoader.h"
#include "platform/registry/RegKey.h"
#include "testing/TempRegistry.h"
#include "testing/modules/TestWidget.h"

namespace {

// Module paths are absolute: the test module folder, the given name and a .so suffix.
std::string ModuleFile(const char* name) {
    return std::string(VORA_TEST_MODULE_DIR) + "/" + name + ".so";
}

// Runs vorareg with the given arguments; returns its exit code and what it wrote to stderr.
int RunVorareg(const std::vector<std::string>& args, std::string* errors = nullptr) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    pid_t pid = ::fork();
    // Child: stderr goes into the pipe. execv only returns on failure, and _exit(127) then ends
    // the child without running the test process's exit handlers.
    if (pid == 0) {
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::alarm(60);  // a vorareg that waits for ever ends the test as a failure, not a hang
        // argv[0] is the program path itself. The const_cast is needed because execv takes
        // non-const pointers.
        std::vector<char*> argv{const_cast<char*>(VORA_REG_PROGRAM)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(VORA_REG_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buf[512];
    // The read loop reaches end of file only once every write end is closed, which is why the
    // parent closes its own copy before reading.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        text.append(buf, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (errors)
        *errors = text;
    // A child ended by a signal, such as the alarm, gives -1 rather than an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Points a class id at a module file, as a registration would.
void RegisterClassAt(const CLSID& clsid, const std::string& path) {
    RegKey key;
    // The default value under CLSID\{clsid}\InprocServer32 is the module path that creation loads.
    ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT,
                             "CLSID\\" + GuidToString(clsid) + "\\InprocServer32", &key),
              ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("", path), ERROR_SUCCESS);
}

HRESULT CanUnloadNow(const std::string& module) {
    void* entry = nullptr;
    std::string message;
    HRESULT hr =
        vora::com::ModuleLoader::Instance().FindEntry(module, "DllCanUnloadNow", &entry, &message);
    return FAILED(hr) ? hr : reinterpret_cast<DllCanUnloadNowFn>(entry)();
}

class ComLoaderTest : public vora::testing::TempRegistryTest {};

TEST_F(ComLoaderTest, CreatesARegisteredClassByProgIdAndClsidAcrossTheModuleBoundary) {
    ASSERT_EQ(RunVorareg({ModuleFile("VoraTestModule")}), 0);

    CLSID clsid;
    // ProgID lookup ignores case and also accepts the versioned ProgID.
    for (const char* progId : {"VoraTest.Widget", "voratest.WIDGET", "VoraTest.Widget.1"}) {
        ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
        EXPECT_EQ(clsid, CLSID_TestWidget) << progId;
    }

    std::string module = ModuleFile("VoraTestModule");
    {
        ComPtr<ITestWidget> widget;
        ASSERT_EQ(CoCreateInstance(std::string_view("VoraTest.Widget"), &widget), S_OK)
            << vora::com::LastCreateError();
        LONG sum = 0;
        EXPECT_EQ(widget->Add(2, 40, &sum), S_OK);
        EXPECT_EQ(sum, 42);
        Bstr name;
        EXPECT_EQ(widget->get_Name(&name), S_OK);
        EXPECT_EQ(name.Str(), "TestWidget");

        ComPtr<IUnknown> second;
        ASSERT_EQ(CoCreateInstance(CLSID_TestWidget, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   second.AsVoidOut()),
                  S_OK);
        // Each creation gives a separate object.
        EXPECT_FALSE(SameObject(second.Get(), widget.Get()));
        // While objects from the module are alive, it refuses to unload.
        EXPECT_EQ(CanUnloadNow(module), S_FALSE);
    }
    EXPECT_EQ(CanUnloadNow(module), S_OK);

    // LockServer holds the module as an object does; the class object itself does not.
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(
        CoGetClassObject(CLSID_TestWidget, CLSCTX_ALL, IID_IClassFactory, factory.AsVoidOut()),
        S_OK);
    EXPECT_EQ(CanUnloadNow(module), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE_), S_OK);
    EXPECT_EQ(CanUnloadNow(module), S_FALSE);
    EXPECT_EQ(factory->LockServer(FALSE_), S_OK);
    EXPECT_EQ(CanUnloadNow(module), S_OK);
}

TEST_F(ComLoaderTest, EveryFailureHasItsOwnResultAndMessage) {
    ASSERT_EQ(RunVorareg({ModuleFile("VoraTestModule")}), 0);
    // Each of these class ids gets one kind of broken registration; unregistered is never written
    // at all.
    const CLSID missingFile = MakeGuid("{00000000-1111-2222-3333-000000000001}");
    const CLSID notAModule = MakeGuid("{00000000-1111-2222-3333-000000000002}");
    const CLSID noEntry = MakeGuid("{00000000-1111-2222-3333-000000000003}");
    const CLSID badFactory = MakeGuid("{00000000-1111-2222-3333-000000000004}");
    const CLSID notInModule = MakeGuid("{00000000-1111-2222-3333-000000000005}");
    const CLSID unregistered = MakeGuid("{00000000-1111-2222-3333-000000000006}");
    const CLSID relativePath = MakeGuid("{00000000-1111-2222-3333-000000000007}");
    const CLSID hostilePath = MakeGuid("{00000000-1111-2222-3333-000000000008}");
    // A file in the temporary folder whose contents are not a shared object.
    std::string garbage = registry_.Dir() + "/garbage.so";
    std::ofstream(garbage) << "this is not a shared object";
    RegisterClassAt(missingFile, registry_.Dir() + "/missing.so");
    RegisterClassAt(notAModule, garbage);
    RegisterClassAt(noEntry, ModuleFile("VoraTestNoEntry"));
    RegisterClassAt(badFactory, ModuleFile("VoraTestBadFactory"));
    RegisterClassAt(notInModule, ModuleFile("VoraTestModule"));
    RegisterClassAt(relativePath, "VoraTestModule.so");
    // A registry may name a module with anything: the message shows the name on one line.
    RegisterClassAt(hostilePath, registry_.Dir() + "/mis\nsing\xE2\x80\xAE\x1B.so");

    struct Case {
        const char* what;
        CLSID clsid;
        IID iid;
        bool aggregate;
        HRESULT expected;
        const char* inMessage;
    };
    const IID IID_Other = MakeGuid("{00000000-1111-2222-3333-0000000000FF}");
    // Each case names the expected HRESULT and a piece of text that LastCreateError must contain.
    const Case cases[] = {
        {"unregistered class", unregistered, IID_IUnknown, false, REGDB_E_CLASSNOTREG,
         "not registered"},
        {"missing module file", missingFile, IID_IUnknown, false, CO_E_DLLNOTFOUND, "No such file"},
        {"file that is no module", notAModule, IID_IUnknown, false, CO_E_DLLNOTFOUND, "garbage.so"},
        {"relative module path", relativePath, IID_IUnknown, false, CO_E_DLLNOTFOUND,
         "not a full path"},
        {"module path that would rewrite its message", hostilePath, IID_IUnknown, false,
         CO_E_DLLNOTFOUND, "/mis\\nsing\\u202E\\x1B.so\" cannot be loaded: "},
        {"no entry point", noEntry, IID_IUnknown, false, CO_E_ERRORINDLL, "DllGetClassObject"},
        {"class the module lacks", notInModule, IID_IUnknown, false, CLASS_E_CLASSNOTAVAILABLE,
         "no class object"},
        {"class object without IClassFactory", badFactory, IID_IUnknown, false, E_NOINTERFACE,
         "no class object"},
        {"interface the class lacks", CLSID_TestWidget, IID_Other, false, E_NOINTERFACE,
         "does not implement"},
        {"aggregation", CLSID_TestWidget, IID_IUnknown, true, CLASS_E_NOAGGREGATION, "aggregated"},
    };
    // outer serves as the controlling object in the aggregation case, which the widget class
    // refuses.
    ComPtr<ITestWidget> outer;
    ASSERT_EQ(CoCreateInstance(CLSID_TestWidget, &outer), S_OK);
    for (const Case& c : cases) {
        // p starts non-null, so each failure must be seen to reset the out pointer to nullptr.
        void* p = reinterpret_cast<void*>(1);
        HRESULT hr =
            CoCreateInstance(c.clsid, c.aggregate ? outer.Get() : nullptr, CLSCTX_ALL, c.iid, &p);
        EXPECT_EQ(hr, c.expected) << c.what;
        EXPECT_EQ(p, nullptr) << c.what;
        EXPECT_NE(vora::com::LastCreateError().find(c.inMessage), std::string::npos)
            << c.what << ": " << vora::com::LastCreateError();
        // Whatever the registry holds, the message contains no raw newline or escape character;
        // the hostile path case shows them escaped instead.
        EXPECT_EQ(vora::com::LastCreateError().find_first_of("\n\x1B"), std::string::npos)
            << c.what;
        // The caller also finds the reason as the thread's error information.
        ComPtr<IErrorInfo> info;
        ASSERT_EQ(GetErrorInfo(0, &info), S_OK) << c.what;
        Bstr description;
        info->GetDescription(&description);
        EXPECT_EQ(description.Str(), vora::com::LastCreateError());
    }

    CLSID clsid = CLSID_TestWidget;
    // An unknown name, an empty one, one with a subkey and a bare "CLSID" all fail with
    // CO_E_CLASSSTRING, and each clears the output CLSID.
    for (const char* progId : {"VoraTest.Nothing", "", "VoraTest.Widget\\CLSID", "CLSID"}) {
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), CO_E_CLASSSTRING) << progId;
        EXPECT_EQ(clsid, GUID_NULL);
    }
    EXPECT_EQ(CLSIDFromProgID("VoraTest.Widget", nullptr), E_POINTER);
    EXPECT_EQ(CoCreateInstance(CLSID_TestWidget, nullptr, CLSCTX_ALL, IID_IUnknown, nullptr),
              E_POINTER);
    void* p = nullptr;
    // Only the in-process server is registered, so asking for a local server finds no class.
    EXPECT_EQ(CoCreateInstance(CLSID_TestWidget, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &p),
              REGDB_E_CLASSNOTREG);

    // A damaged registry is not the same as a class that is not registered.
    std::ofstream(RegHiveFilePath(HKEY_CLASSES_ROOT)) << "vora-registry 1\n[CLSID";
    // After the hive file is overwritten with a truncated section, creation and ProgID lookup
    // report REGDB_E_READREGDB rather than an unregistered class.
    EXPECT_EQ(CoCreateInstance(CLSID_TestWidget, nullptr, CLSCTX_ALL, IID_IUnknown, &p),
              REGDB_E_READREGDB);
    EXPECT_EQ(CLSIDFromProgID("VoraTest.Widget", &clsid), REGDB_E_READREGDB);
}

TEST_F(ComLoaderTest, VoraregUnregistersAndReportsFailures) {
    std::string module = ModuleFile("VoraTestModule");
    ASSERT_EQ(RunVorareg({module}), 0);
    // "/u" removes the registration, after which both the ProgID and the class id are unknown.
    ASSERT_EQ(RunVorareg({"/u", module}), 0);
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID("VoraTest.Widget", &clsid), CO_E_CLASSSTRING);
    void* p = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_TestWidget, nullptr, CLSCTX_ALL, IID_IUnknown, &p),
              REGDB_E_CLASSNOTREG);

    std::string errors;
    // When one module fails, the exit code is 1, the failing module's name is printed with the
    // entry point involved, and the later module is still processed.
    EXPECT_EQ(RunVorareg({ModuleFile("VoraTestBadFactory"), module}, &errors), 1);
    EXPECT_NE(errors.find("VoraTestBadFactory.so: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("DllRegisterServer"), std::string::npos) << errors;
    EXPECT_EQ(CLSIDFromProgID("VoraTest.Widget", &clsid), S_OK);  // the others still register
    EXPECT_EQ(RunVorareg({registry_.Dir() + "/none.so"}, &errors), 1);
    EXPECT_NE(errors.find("none.so"), std::string::npos) << errors;
    // Running with no arguments gives exit code 2, which is distinct from a module failure.
    EXPECT_EQ(RunVorareg({}, &errors), 2);
}

TEST_F(ComLoaderTest, VoraregLoadsOnlyModuleFilesAndPrintsTheirNamesEscaped) {
    // A FIFO, a folder and a missing file, each named with a newline: each is one failure on
    // a line of its own, at once, and the module after them still registers.
    const std::string dir = registry_.Dir();
    const std::string fifo = dir + "/fifo\nVorStorage.so";
    // Opening the FIFO as a module would wait for a writer; the alarm in RunVorareg turns such a
    // wait into a failure rather than a hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir + "/folder\n.so";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    std::string errors;
    EXPECT_EQ(RunVorareg({fifo, folder, dir + "/none\n.so", ModuleFile("VoraTestModule")}, &errors),
              1);
    // The output is exact: one line per failure in argument order, each newline in a name printed
    // as "\n", and nothing for the module that registered.
    EXPECT_EQ(errors, "vorareg: " + dir +
                          "/fifo\\nVorStorage.so: not a module: a folder, FIFO, "
                          "socket or device\n" +
                          "vorareg: " + dir +
                          "/folder\\n.so: not a module: a folder, FIFO, socket "
                          "or device\n" +
                          "vorareg: " + dir +
                          "/none\\n.so: cannot find the module: No such file or "
                          "directory\n");
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID("VoraTest.Widget", &clsid), S_OK);

    // Registered through a link, the module is recorded under its own full path.
    const std::string link = dir + "/link.so";
    std::filesystem::create_symlink(ModuleFile("VoraTestModule"), link);
    ASSERT_EQ(RunVorareg({link}), 0);
    RegKey key;
    ASSERT_EQ(RegKey::Open(HKEY_CLASSES_ROOT,
                           "CLSID\\" + GuidToString(CLSID_TestWidget) + "\\InprocServer32", &key),
              ERROR_SUCCESS);
    std::string recorded;
    ASSERT_EQ(key.QueryString("", &recorded), ERROR_SUCCESS);
    // canonical resolves the link, so the recorded path must be the real module file, not the
    // link.
    EXPECT_EQ(recorded, std::filesystem::canonical(ModuleFile("VoraTestModule")).string());
}

}  // namespace
