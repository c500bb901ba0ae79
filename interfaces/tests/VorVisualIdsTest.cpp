/*
 * Guards the visual module's interface header. Static_asserts pin each interface's InterfaceBase
 * and the numeric values of enums and dispatch ids. A table-driven test checks every listed
 * library, interface and class id by its GuidToString text. A changed base or value stops the
 * build, while a changed GUID fails only the test, which reports the entry by its IdCase name.
 */
#include <gtest/gtest.h>

#include "interfaces/VorVisual.h"

// The traces share the track property; the three event-style traces add nothing to it.
static_assert(std::is_same_v<ILineTrace::InterfaceBase, ITrace>);
// Each InterfaceBase alias is compared exactly, so these four traces must derive straight from
// ITrace and not through another trace interface.
static_assert(std::is_same_v<IEventTrace::InterfaceBase, ITrace>);
static_assert(std::is_same_v<ISTEventTrace::InterfaceBase, ITrace>);
static_assert(std::is_same_v<ITQRSTrace::InterfaceBase, ITrace>);
// Equal sizes rule out data members added by a derived trace; methods added to the vtable would
// not change sizeof, so the alias checks above carry that part.
static_assert(sizeof(IEventTrace) == sizeof(ITrace) && sizeof(ITQRSTrace) == sizeof(ITrace));
// The printout, the views' own interface, their events and the hosting interface are custom.
static_assert(std::is_same_v<IPlotPrintout::InterfaceBase, IUnknown>);
static_assert(std::is_same_v<IVisual::InterfaceBase, IUnknown>);
static_assert(std::is_same_v<_IVisualEvents::InterfaceBase, IUnknown>);
static_assert(std::is_same_v<IWindowedControl::InterfaceBase, IUnknown>);
// Only the multi-view events derive from IDispatch, so they are delivered through Invoke with the
// DISPIDs asserted below rather than through direct vtable calls.
static_assert(std::is_same_v<DMultiViewEvents::InterfaceBase, IDispatch>);
// Values stored in the registry, written by the stylesheets, or sent through Invoke.
static_assert(hrs30to240 == 0 && hrs50to210 == 1);
// etUnknown is pinned at 7, so any enumerator added before it shifts a stored value and stops the
// build.
static_assert(etST == 0 && etConnect == 3 && etDisconnect == 4 && etUnknown == 7);
static_assert(DISPID_OnOffsetChange == 1);
static_assert(DISPID_MultiViewPath == 1 && DISPID_MultiViewAddTabbedControl == 7 &&
              DISPID_MultiViewInit == 10);

namespace {

// One row of the id table: the display name used in failure messages, the GUID under test and its
// expected text.
struct IdCase {
    const char* name;
    GUID id;
    const char* expected;  // the registered values other components rely on
};

// Rows are only compared, never looked up, so their order has no effect; a new id is covered only
// once it has a row here.
const IdCase kIds[] = {
    {"LIBID_VorVisual", LIBID_VorVisual, "{704F6608-F694-4DEC-86D0-A4316802350E}"},
    {"IPlotManager", IPlotManager::iid, "{2C627D1D-2946-4A63-8D22-6A3FA289596C}"},
    {"ISimplePlot", ISimplePlot::iid, "{A70D306E-4F2E-449D-8EEB-F458F61AE1D8}"},
    {"ISimpleGrid", ISimpleGrid::iid, "{C67EC73F-81A1-4E4E-B770-7919443BC7AD}"},
    {"ITimeLine", ITimeLine::iid, "{F3A9CE15-E21A-4F47-8575-EC024444C4CB}"},
    {"ILineTrace", ILineTrace::iid, "{0E00FFD0-1461-4070-84DF-B02B92217309}"},
    {"ITrace", ITrace::iid, "{0AF2294D-2FE1-4989-AF6D-FD637B498CF8}"},
    {"IVisual", IVisual::iid, "{864B567D-8AA7-49F0-A88E-F09B91A5144E}"},
    {"_IVisualEvents", _IVisualEvents::iid, "{25B9CB58-93BA-4960-AB9F-73893BD2B36F}"},
    {"IViewConfiguration", IViewConfiguration::iid, "{CD99054F-383A-4AB8-B535-5F6700A5CDB7}"},
    {"IDHTMLView", IDHTMLView::iid, "{3A90F8AE-EA90-49AB-9D93-4A71492C83E0}"},
    {"IEventTrace", IEventTrace::iid, "{DFFC98EA-A490-49EA-BD82-EAB360118427}"},
    {"ISTEventTrace", ISTEventTrace::iid, "{AE7CC2CA-8A5E-492C-84C2-68538F501A3B}"},
    {"ITQRSTrace", ITQRSTrace::iid, "{BFDEEE91-5319-4FFF-B4A4-800210E20482}"},
    {"IECGAverageView", IECGAverageView::iid, "{177C46EF-E389-42DA-B534-5044A5BD6DA8}"},
    {"IPlotPrintout", IPlotPrintout::iid, "{05D48CE1-2925-410C-AA34-E351769E1F5F}"},
    {"IEventLogPrint", IEventLogPrint::iid, "{DD365F59-0281-4A52-9375-523B6B067168}"},
    {"IMultiView", IMultiView::iid, "{5E86B4E4-50EB-4055-AB3A-C721874156FC}"},
    {"DMultiViewEvents", DMultiViewEvents::iid, "{2A36AFE1-E385-42A1-8018-0FCE01817910}"},
    {"CLSID_PlotManager", CLSID_PlotManager, "{046CC2C5-A3F6-4D19-973B-093F4A579875}"},
    {"CLSID_SimplePlot", CLSID_SimplePlot, "{45170685-06B3-4E43-81EA-52674C808144}"},
    {"CLSID_SimpleGrid", CLSID_SimpleGrid, "{09B13E33-34A9-4D5E-B0D4-C697EAD34888}"},
    {"CLSID_TimeLine", CLSID_TimeLine, "{75B362E6-005B-496D-B7C3-15906D9D951A}"},
    {"CLSID_LineTrace", CLSID_LineTrace, "{5CDEE866-44F6-4DD7-8CE7-BD640F73E5B9}"},
    {"CLSID_ViewConfiguration", CLSID_ViewConfiguration, "{AC91DD7B-3B91-4834-833B-3F0109811A05}"},
    {"CLSID_DHTMLView", CLSID_DHTMLView, "{69882F9E-63BF-41C2-AD5D-21029E182C47}"},
    {"CLSID_EventTrace", CLSID_EventTrace, "{5AA48254-5B6B-49A7-9C5B-177167276413}"},
    {"CLSID_STEventTrace", CLSID_STEventTrace, "{348266B3-FD48-4DCF-873B-061F437E3678}"},
    {"CLSID_TQRSTrace", CLSID_TQRSTrace, "{3C53719E-CCB3-4A21-9A7D-9DA76F230C5F}"},
    {"CLSID_ECGAverageView", CLSID_ECGAverageView, "{66309A72-4AA4-429D-859A-82636C6E59FC}"},
    {"CLSID_PlotPrintout", CLSID_PlotPrintout, "{895C88E3-B990-4A96-83EE-94AC0736D761}"},
    {"CLSID_EventLogPrint", CLSID_EventLogPrint, "{17A8F31F-D98D-45D2-A715-7A1154F7116D}"},
    {"CLSID_MultiView", CLSID_MultiView, "{79DFFC62-2DC5-4AFD-A2B5-4ACA72D827EC}"},
};

}  // namespace

TEST(VorVisualIds, EveryIdKeepsTheOriginalValue) {
    // EXPECT_EQ keeps looping after a mismatch, so one run reports every changed id, each tagged
    // with its row name.
    for (const IdCase& c : kIds)
        EXPECT_EQ(GuidToString(c.id), c.expected) << c.name;
}
