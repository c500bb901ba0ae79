// The display module VorVisual. Its classes join the table as they are built; the module
// registers no AppID of its own, and its classes name the display type library.
#include "interfaces/VorVisual.h"
#include "platform/com/ModuleClassTable.h"
#include "visual/chart/EventTrace.h"
#include "visual/chart/LineTrace.h"
#include "visual/chart/STEventTrace.h"
#include "visual/chart/SimpleGrid.h"
#include "visual/chart/TQRSTrace.h"
#include "visual/chart/TimeLine.h"
#include "visual/pages/DHTMLView.h"
#include "visual/plot/PlotManager.h"
#include "visual/plot/SimplePlot.h"
#include "visual/print/EventLogPrint.h"
#include "visual/print/PlotPrintout.h"
#include "visual/views/ECGAverageView.h"
#include "visual/views/MultiView.h"
#include "visual/views/ViewConfiguration.h"

namespace {

using namespace vora::visual;
using vora::com::CreatableClass;

// Every class a client can create from this module by class id or ProgID. Each entry binds the C++
// type to its CLSID, its "VorVisual.<Name>" ProgID and a readable description. ChartLayout's
// default creator asks for chart objects by six of these class ids: TimeLine, SimpleGrid,
// LineTrace, TQRSTrace, EventTrace and STEventTrace.
constexpr vora::com::ModuleClass kClasses[] = {
    CreatableClass<PlotManager>(CLSID_PlotManager, "VorVisual.PlotManager", "PlotManager Object"),
    CreatableClass<SimplePlot>(CLSID_SimplePlot, "VorVisual.SimplePlot", "SimplePlot Object"),
    CreatableClass<SimpleGrid>(CLSID_SimpleGrid, "VorVisual.SimpleGrid", "SimpleGrid Object"),
    CreatableClass<TimeLine>(CLSID_TimeLine, "VorVisual.TimeLine", "TimeLine Object"),
    CreatableClass<LineTrace>(CLSID_LineTrace, "VorVisual.LineTrace", "LineTrace Object"),
    CreatableClass<ViewConfiguration>(CLSID_ViewConfiguration, "VorVisual.ViewConfiguration",
                                      "ViewConfiguration Object"),
    CreatableClass<DHTMLView>(CLSID_DHTMLView, "VorVisual.DHTMLView", "DHTMLView Object"),
    CreatableClass<EventTrace>(CLSID_EventTrace, "VorVisual.EventTrace", "EventTrace Object"),
    CreatableClass<STEventTrace>(CLSID_STEventTrace, "VorVisual.STEventTrace",
                                 "STEventTrace Object"),
    CreatableClass<TQRSTrace>(CLSID_TQRSTrace, "VorVisual.TQRSTrace", "TQRSTrace Object"),
    CreatableClass<ECGAverageView>(CLSID_ECGAverageView, "VorVisual.ECGAverageView",
                                   "ECGAverageView Object"),
    CreatableClass<MultiView>(CLSID_MultiView, "VorVisual.MultiView", "MultiView Object"),
    CreatableClass<PlotPrintout>(CLSID_PlotPrintout, "VorVisual.PlotPrintout",
                                 "PlotPrintout Object"),
    CreatableClass<EventLogPrint>(CLSID_EventLogPrint, "VorVisual.EventLogPrint",
                                  "EventLogPrint Object"),
};

// The module's name, GUID_NULL in the AppID place, the display type library and the class table
// above. Being constexpr, the whole description is fixed at compile time and needs no start-up
// code.
constexpr vora::com::ModuleInfo kModule{"VorVisual", GUID_NULL, LIBID_VorVisual, kClasses};

}  // namespace

// Exports the description above as this module's one module object.
VORA_MODULE_EXPORTS(kModule)
