/*
 * Checks the in-memory test stream (its reads, writes, seeks and injected read and write faults),
 * then uses it to pin the exact bytes WriteVariantToStream gives each kind of Variant. Save writes
 * one Variant into a fresh MemoryStream, checks the writer's result and returns the bytes, which
 * each test compares byte for byte. Fault injection on the stream then shows that a Write failing
 * inside the variant writer comes back as the writer's own result.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/com/MemoryStream.h"
#include "platform/com/Persist.h"
#include "platform/com/VariantStream.h"
#include "platform/com/tests/TestObjects.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(MemoryStream, ReadsWritesAndSeeks) {
    ComPtr<MemoryStream> s = MemoryStream::Create();
    ULONG n = 0;
    ASSERT_EQ(s->Write("abcd", 4, &n), S_OK);
    EXPECT_EQ(n, 4u);
    ULARGE_INTEGER pos = 0;
    // The write left the position at 4, so -2 from the current position lands at 2, reported
    // through pos.
    ASSERT_EQ(s->Seek(-2, STREAM_SEEK_CUR, &pos), S_OK);
    EXPECT_EQ(pos, 2u);
    char buf[8] = {};
    ASSERT_EQ(s->Read(buf, 8, &n), S_OK);  // short at the end is no failure
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(std::string(buf, n), "cd");
    ASSERT_EQ(s->Seek(6, STREAM_SEEK_SET, nullptr), S_OK);
    ASSERT_EQ(s->Write("z", 1, nullptr), S_OK);  // past the end: the gap is zeros
    EXPECT_EQ(s->Bytes(), (Bytes{'a', 'b', 'c', 'd', 0, 0, 'z'}));
    STATSTG st;
    ASSERT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
    // The size counts the zero gap: four letters, two zeros and 'z' make 7.
    EXPECT_EQ(st.cbSize, 7u);

    // A negative absolute offset and an origin value outside the known ones are both refused.
    EXPECT_EQ(s->Seek(-1, STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(s->Seek(0, 7, nullptr), STG_E_INVALIDFUNCTION);
    // Seeking past the end is allowed: end 7 plus 1 gives 8, and a read there succeeds with zero
    // bytes.
    EXPECT_EQ(s->Seek(1, STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos, 8u);
    EXPECT_EQ(s->Read(buf, 1, &n), S_OK);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(s->Read(nullptr, 1, &n), STG_E_INVALIDPOINTER);
    EXPECT_EQ(s->Write(nullptr, 1, &n), STG_E_INVALIDPOINTER);
    EXPECT_EQ(s->Stat(nullptr, 0), STG_E_INVALIDPOINTER);
    // SetSize below the current size drops the tail.
    ASSERT_EQ(s->SetSize(2), S_OK);
    EXPECT_EQ(s->Bytes(), (Bytes{'a', 'b'}));
}

TEST(MemoryStream, InjectedFaults) {
    ComPtr<MemoryStream> s = MemoryStream::Create();
    // Calls are counted from one, so only the second Write fails; it reports 0 written and stores
    // nothing, and later calls succeed again, which is why "c" follows "a".
    s->FailWriteCall(2, STG_E_WRITEFAULT);
    ULONG n = 9;
    EXPECT_EQ(s->Write("a", 1, &n), S_OK);
    EXPECT_EQ(s->Write("b", 1, &n), STG_E_WRITEFAULT);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(s->Write("c", 1, &n), S_OK);
    EXPECT_EQ(s->Bytes(), (Bytes{'a', 'c'}));

    // From here only 3 more bytes are accepted: "de" takes 2, "fgh" stores just "f" and still
    // returns the error, and every later write fails outright.
    s->FailAfterBytes(3, STG_E_MEDIUMFULL);
    EXPECT_EQ(s->Write("de", 2, &n), S_OK);
    EXPECT_EQ(s->Write("fgh", 3, &n), STG_E_MEDIUMFULL);
    EXPECT_EQ(n, 1u);  // what fitted
    EXPECT_EQ(s->Write("i", 1, &n), STG_E_MEDIUMFULL);
    EXPECT_EQ(s->Bytes(), (Bytes{'a', 'c', 'd', 'e', 'f'}));
    // Failed calls count too: three before the byte limit and three after make 6.
    EXPECT_EQ(s->WriteCalls(), 6u);

    s->FailReads(STG_E_READFAULT);
    char buf[2];
    EXPECT_EQ(s->Read(buf, 2, &n), STG_E_READFAULT);
}

// Returns whatever reached the stream, so a failed write still shows the bytes written before the
// failure.
Bytes Save(const Variant& v, HRESULT expected = S_OK) {
    ComPtr<MemoryStream> s = MemoryStream::Create();
    EXPECT_EQ(WriteVariantToStream(s.Get(), v), expected);
    return s->Bytes();
}

TEST(VariantStream, FixedSizeValuesAfterTheType) {
    EXPECT_EQ(Save(Variant(LONG{7})), (Bytes{0x03, 0, 0x07, 0, 0, 0}));
    EXPECT_EQ(Save(Variant::UI1(0xAB)), (Bytes{0x11, 0, 0xAB}));
    EXPECT_EQ(Save(Variant::Bool(true)), (Bytes{0x0B, 0, 0xFF, 0xFF}));
    EXPECT_EQ(Save(Variant::I8(-2)), (Bytes{0x14, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The double is checked by copying its eight bytes from after the two-byte type rather than
    // spelling them out.
    Bytes r8 = Save(Variant(1.0));
    ASSERT_EQ(r8.size(), 10u);
    EXPECT_EQ(r8[0], VT_R8);
    double d;
    std::memcpy(&d, r8.data() + 2, 8);
    EXPECT_EQ(d, 1.0);
}

TEST(VariantStream, TextAsCountedUtf16WithTerminator) {
    // "ab" is 4 bytes of UTF-16 plus a 2-byte terminator, so the count is 6; a null Bstr writes
    // count 0 and nothing else, while an empty one writes count 2 and just the terminator.
    EXPECT_EQ(Save(Variant("ab")), (Bytes{0x08, 0, 0x06, 0, 0, 0, 'a', 0, 'b', 0, 0, 0}));
    EXPECT_EQ(Save(Variant(Bstr())), (Bytes{0x08, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Save(Variant(Bstr::Empty())), (Bytes{0x08, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Save(Variant("\xC3\xA9")), (Bytes{0x08, 0, 4, 0, 0, 0, 0xE9, 0, 0, 0}));  // é
    // Other types as their text, under their own type.
    EXPECT_EQ(Save(Variant()), (Bytes{0x00, 0, 2, 0, 0, 0, 0, 0}));
    LONG n = 5;
    // The by-reference flag stays in the written type, and the text is that of the value pointed
    // at.
    EXPECT_EQ(Save(Variant::ByRef(VT_I4, &n)), (Bytes{0x03, 0x40, 4, 0, 0, 0, '5', 0, 0, 0}));
    // A value without a text form ends after its type.
    EXPECT_EQ(Save(Variant::Null(), DISP_E_TYPEMISMATCH), (Bytes{0x01, 0}));
}

// Reports a fixed class ID and saves a single 'X', so the expected bytes are the type, the class
// ID's sixteen bytes and then the object's data.
class SavedObject : public ComObject<SavedObject, IPersistStream> {
public:
    static constexpr CLSID kClsid = MakeGuid("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    HRESULT GetClassID(CLSID* p) override { return p ? (*p = kClsid, S_OK) : E_FAIL; }
    HRESULT IsDirty() override { return S_FALSE; }
    HRESULT Load(IStream*) override { return S_OK; }
    HRESULT Save(IStream* s, BOOL) override { return s->Write("X", 1, nullptr); }
    HRESULT GetSizeMax(ULARGE_INTEGER*) override { return S_OK; }
};

TEST(VariantStream, ObjectsSaveTheirClassAndData) {
    ComPtr<SavedObject> obj = SavedObject::CreateObject();
    EXPECT_EQ(Save(Variant(obj->Identity())),
              (Bytes{0x0D, 0, 0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA,
                     0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 'X'}));
    // A null object pointer writes its type and sixteen zero bytes in place of a class ID, with no
    // data after them.
    Bytes null = Save(Variant(static_cast<IDispatch*>(nullptr)));
    EXPECT_EQ(null, (Bytes{0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ComPtr<vora::com::testing::PlainObject> plain = vora::com::testing::PlainObject::CreateObject();
    // An object without IPersistStream fails with E_NOINTERFACE after only its type has been
    // written.
    EXPECT_EQ(Save(Variant(plain->Identity()), E_NOINTERFACE), (Bytes{0x0D, 0}));
}

TEST(VariantStream, AFailingWriteIsReported) {
    ComPtr<MemoryStream> s = MemoryStream::Create();
    // The second Write call, the one after the type, fails, and that error is what the writer
    // returns.
    s->FailWriteCall(2, STG_E_WRITEFAULT);
    EXPECT_EQ(WriteVariantToStream(s.Get(), Variant(LONG{7})), STG_E_WRITEFAULT);
    // Three bytes are fewer than the type plus the counted text need, so the text write hits the
    // limit.
    s->FailAfterBytes(3, STG_E_MEDIUMFULL);
    EXPECT_EQ(WriteVariantToStream(s.Get(), Variant("abc")), STG_E_MEDIUMFULL);
    // A null stream is refused before anything is written.
    EXPECT_EQ(WriteVariantToStream(nullptr, Variant()), E_POINTER);
}

}  // namespace
