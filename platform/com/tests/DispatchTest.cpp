/*
 * Checks the shared IDispatch helpers. The test objects offer no type information. CheckDispParams
 * refuses argument blocks whose counts have no arrays behind them, and Invoke refuses such a
 * block. FillExcepInfo moves the thread's error information into an EXCEPINFO record, and
 * SetErrorInfoFrom moves a record back.
 */
#include "platform/com/Dispatch.h"

#include <gtest/gtest.h>

#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"
#include "platform/com/tests/TestObjects.h"

namespace {

using vora::com::testing::ValueObject;

TEST(Dispatch, NoTypeInformationIsOffered) {
    ComPtr<ValueObject> obj = ValueObject::CreateObject(Variant(LONG{1}));
    IDispatch* disp = obj.Get();
    UINT count = 7;
    EXPECT_EQ(disp->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(disp->GetTypeInfoCount(nullptr), E_POINTER);
    // Starts as a non-null value to show that a failing GetTypeInfo nulls its out pointer.
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(obj.Get());
    EXPECT_EQ(disp->GetTypeInfo(0, 1024, &info), E_NOTIMPL);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(disp->GetTypeInfo(0, 1024, nullptr), E_POINTER);
}

TEST(Dispatch, ArgumentBlocksWithoutTheirArraysAreRefused) {
    Variant args[2];
    DISPID named[1] = {DISPID_PROPERTYPUT};
    struct Case {
        DISPPARAMS params;
        HRESULT expected;
    } cases[] = {
        {{nullptr, nullptr, 0, 0}, S_OK},
        {{args, nullptr, 2, 0}, S_OK},
        {{args, named, 1, 1}, S_OK},
        {{nullptr, nullptr, 1, 0}, E_INVALIDARG},  // a count without its array
        {{args, nullptr, 1, 1}, E_INVALIDARG},     // named count without the ids
        {{args, named, 1, 2}, E_INVALIDARG},       // more named than arguments
    };
    // Zero counts pass with null arrays. Any argument count needs rgvarg, any named count needs
    // the named ids, and the named count may not exceed cArgs.
    for (const Case& c : cases)
        EXPECT_EQ(CheckDispParams(c.params), c.expected)
            << c.params.cArgs << "/" << c.params.cNamedArgs;
    // An Invoke refuses such a block instead of reading through the null array.
    ComPtr<ValueObject> obj = ValueObject::CreateObject(Variant(LONG{1}));
    // Claims three arguments with no array behind them.
    DISPPARAMS bad{nullptr, nullptr, 3, 0};
    Variant result;
    EXPECT_EQ(obj->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, &bad, &result, nullptr, nullptr),
              E_INVALIDARG);
}

TEST(Dispatch, ExceptionRecordsCarryTheThreadsErrorInformation) {
    // Stores the thread's error information, which FillExcepInfo then takes.
    ReportError("Vora.Thing", GUID_NULL, "It broke.", E_FAIL);
    EXCEPINFO record;
    // Preset to 9 to show that FillExcepInfo overwrites it with 0.
    record.dwHelpContext = 9;
    FillExcepInfo(&record, E_FAIL);
    EXPECT_EQ(record.bstrSource.Str(), "Vora.Thing");
    EXPECT_EQ(record.bstrDescription.Str(), "It broke.");
    EXPECT_TRUE(record.bstrHelpFile.IsEmpty());
    EXPECT_EQ(record.dwHelpContext, 0u);
    EXPECT_EQ(record.scode, E_FAIL);
    // Taken: a second failure without information gives only its code.
    FillExcepInfo(&record, E_OUTOFMEMORY);
    EXPECT_TRUE(record.bstrDescription.IsEmpty());
    EXPECT_EQ(record.scode, E_OUTOFMEMORY);
    // A null record is accepted.
    FillExcepInfo(nullptr, E_FAIL);

    // And back: a record becomes the thread's error information.
    record.bstrSource = Bstr("Sink");
    record.bstrDescription = Bstr("Not now.");
    SetErrorInfoFrom(record);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    Bstr text;
    info->GetDescription(&text);
    EXPECT_EQ(text.Str(), "Not now.");
    // An empty record clears the thread's information, so GetErrorInfo then gives S_FALSE.
    SetErrorInfoFrom(EXCEPINFO{});
    EXPECT_EQ(GetErrorInfo(0, &info), S_FALSE);
}

}  // namespace
