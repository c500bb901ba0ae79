#pragma once
// The parser component: reads a recording file pushed in pieces, offers its header as
// IVoraParser properties and reports every record through _IVoraParserEvents.
//
// Problems that leave the recording usable are warnings (events; the end of input then
// returns S_FALSE); problems that make the file unreadable are errors (DISP_E_EXCEPTION
// with error information), and the stored error is what every later call returns.
#include <memory>
#include <string>

#include "interfaces/VorParser.h"
#include "pipeline/parser/ParserLimits.h"
#include "pipeline/parser/PushFileHeader.h"
#include "pipeline/parser/PushRecordIterator.h"
#include "pipeline/parser/RecordReporter.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ObjectWithSite.h"
#include "platform/com/PropertyNotifySink.h"

namespace vora::parser {

class CVoraParser
    : public ComObject<CVoraParser, IVoraParser, IParser, ObjectWithSite, ConnectionPointContainer,
                       ProvideClassInfo2<_DVoraParserEvents>,
                       SupportErrorInfo<IVoraParser, IParser>> {
  public:
    enum ParserState { psNew = 0, psHeader = 1, psRecords = 2, psFinished = 3, psFailed = 4 };

    CVoraParser();
    ~CVoraParser() override;

    // IParser
    HRESULT Reset() override;
    HRESULT Parse(const BYTE* data, ULONG length) override;
    HRESULT ParseFile(const Bstr& fileName) override;

    // IVoraParser
    HRESULT get_HeaderVersion(ULONG* pVal) override;
    HRESULT get_ContentVersion(ULONG* pVal) override;
    HRESULT get_FileSource(ULONG* pVal) override;
    HRESULT get_SoftwareVersionId(ULONG* pVal) override;
    HRESULT get_DspSoftwareVersionId(ULONG* pVal) override;
    HRESULT get_DspHardwareVersionId(ULONG* pVal) override;
    HRESULT get_CompressionMode(ULONG* pVal) override;
    HRESULT get_StartTime(DATE* pVal) override;
    HRESULT get_SetupInfoString(Bstr* pVal) override;
    HRESULT get_CaseName(Bstr* pVal) override;
    HRESULT get_EthernetId(LONGLONG* pVal) override;
    HRESULT get_SoftwareVersionIdString(Bstr* pVal) override;
    HRESULT get_DspSoftwareVersionIdString(Bstr* pVal) override;
    HRESULT get_DspHardwareVersionIdString(Bstr* pVal) override;
    HRESULT get_FileSourceString(Bstr* pVal) override;
    HRESULT get_GuidString(Bstr* pVal) override;

    ParserState State() const { return state_; }
    UINT CodePage() const { return codePage_; }

  private:
    using Iterator = PushRecordIterator<ParserRing, RecordReporter>;

    HRESULT ParseSlice(const BYTE* data, size_t length);
    HRESULT EndOfInput();
    void ReadHeader();
    HRESULT ReadRecords();
    void SelectCodePage(uint32_t value, bool* accepted);
    // A warning: fired on both event interfaces, or on the custom one only.
    void Warn(const std::string& text, bool dispatchToo);
    HRESULT Fail(std::string description);
    HRESULT StoredFailure();
    HRESULT Number(ULONG* pVal, uint32_t value);

    ConnectionPoint<IPropertyNotifySink> propertyNotify_{this};
    ConnectionPoint<_DVoraParserEvents> dispatchEvents_{this};
    ConnectionPoint<_IVoraParserEvents> events_{this};

    ParserState state_ = psNew;
    ParserRing ring_;
    PushFileHeader header_;
    RecordReporter reporter_;
    std::unique_ptr<Iterator> iterator_;
    UINT codePage_ = 1252;
    bool warned_ = false;
    bool stopped_ = false;  // an unknown record id ended the records
    bool ended_ = false;    // the end of input was pushed
    HRESULT endResult_ = S_OK;
    std::string failure_;  // description of the stored error
};

}  // namespace vora::parser
