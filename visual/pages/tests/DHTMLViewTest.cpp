#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "platform/time/LocalTime.h"
#include "store/Recording.h"
#include "testing/TestApplication.h"
#include "visual/render/PageWorkers.h"
#include "visual/pages/DHTMLPage.h"
#include "visual/pages/DHTMLView.h"
#include "visual/pages/PageSlices.h"
#include "visual/render/ModuleResources.h"
#include "visual/render/XSLRender.h"
#include "visual/render/resources/ResourceIds.h"
#include "visual/render/tests/EventLogFixture.h"
#include "visual/render/tests/OffsetSink.h"
#include "visual/render/tests/ShownTooltip.h"

namespace vora::visual::test {
namespace {

using testing::OffsetSink;
using testing::ShownTooltip;

// How long a page may take to be made, in milliseconds, when a sanitized build shares a
// machine with many other test programs; only a test that fails waits it out.
constexpr int kPatience = 300000;

// What the page shows: its plain text, its images and its links (text and target).
struct PageContent {
    std::string text;
    std::vector<std::string> images;
    std::vector<std::pair<std::string, std::string>> links;
    std::vector<std::string> tooltips;
};

void AddContent(QTextDocument* doc, PageContent* c) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            if (format.isImageFormat())
                c->images.push_back(format.toImageFormat().name().toStdString());
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                c->links.emplace_back(f.text().toStdString(), format.anchorHref().toStdString());
            if (!format.toolTip().isEmpty())
                c->tooltips.push_back(format.toolTip().toStdString());
        }
    }
}

PageContent Content(QTextDocument* doc) {
    PageContent c;
    c.text = doc->toPlainText().toStdString();
    AddContent(doc, &c);
    return c;
}

PageContent Content(DHTMLPage* page) {
    PageContent c;
    c.text = page->ToPlainText().toStdString();
    for (size_t i = 0; i < page->PieceCount(); ++i)
        AddContent(page->PieceDocumentAt(i), &c);
    return c;
}

// A text position on the page: a piece and a position in its document.
struct TextPlace {
    size_t piece = 0;
    QTextCursor cursor;
    bool found() const { return !cursor.isNull(); }
};

TextPlace Find(DHTMLPage* page, const QString& text) {
    for (size_t i = 0; i < page->PieceCount(); ++i) {
        QTextCursor at = page->PieceDocumentAt(i)->find(text);
        if (!at.isNull())
            return TextPlace{i, at};
    }
    return TextPlace{};
}

// Where a text position shows in a document laid out at (0,0), as a text browser's cursor
// rectangle would give it.
QRectF PositionRect(QTextDocument* doc, int position) {
    const QTextBlock block = doc->findBlock(position);
    const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft();
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return QRectF(origin.x() + line.cursorToX(position - block.position()), origin.y() + line.y(),
                  1, line.height());
}

// Where the page shows a text position, in its viewport.
QPoint PointOf(DHTMLPage* page, const TextPlace& place, int position) {
    QTextDocument* doc = page->PieceDocumentAt(place.piece);
    return (PositionRect(doc, position).center() + page->PieceOrigin(place.piece)).toPoint();
}

// Where the page shows the first text with a tooltip, in its viewport; (-1,-1) for none.
QPoint FirstTooltipPoint(DHTMLPage* page) {
    for (size_t i = 0; i < page->PieceCount(); ++i) {
        QTextDocument* doc = page->PieceDocumentAt(i);
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().toolTip().isEmpty())
                    continue;
                return PointOf(page, TextPlace{i, QTextCursor(doc)}, it.fragment().position() + 1) -
                       QPoint(1, 0);
            }
        }
    }
    return QPoint(-1, -1);
}

// At each paint of a page: whether its view was still building it, and the rows it held.
class PaintLog final : public QObject {
  public:
    PaintLog(const DHTMLView* view, DHTMLPage* page) : view_(view), page_(page) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            paints.emplace_back(view_->Building(), Rows());
        return false;
    }
    std::vector<std::pair<bool, size_t>> paints;

  private:
    // The rows: the links of the pieces, read without laying them out.
    size_t Rows() const {
        size_t links = 0;
        for (size_t i = 0; i < page_->PieceCount(); ++i) {
            QTextDocument doc;
            doc.setHtml(QString::fromStdString(page_->PieceHtml(i)));
            links += Content(&doc).links.size();
        }
        return links;
    }
    const DHTMLView* view_;
    DHTMLPage* page_;
};

// Runs a step once, at the first event the application delivers after the view has shown
// the first rows of a log. The worker may have made the rest of the log long before (a
// loaded machine runs the window's thread late), but the rest reaches the page only
// through later events: the step sees the page as it is between them. The event is not
// delivered when the step deleted its receiver (a build the step replaced or closed).
class AtFirstRows final : public QObject {
  public:
    AtFirstRows(const DHTMLView& view, std::function<void()> step)
        : view_(view), step_(std::move(step)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AtFirstRows() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool Ran() const { return ran_; }

    bool eventFilter(QObject* receiver, QEvent*) override {
        if (ran_ || !view_.FirstRowsShown())
            return false;
        ran_ = true;
        const QPointer<QObject> kept(receiver);
        step_();
        return kept.isNull();
    }

  private:
    const DHTMLView& view_;
    std::function<void()> step_;
    bool ran_ = false;
};

class DHTMLViewTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }

    void SetUp() override {
        datetime::SetUtcOffsetOverride(60);
        recording_ = store::Recording::CreateObject();
        view_ = DHTMLView::CreateObject();
        sink_ = OffsetSink::CreateObject();
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(view_->FindConnectionPoint(_IVisualEvents::iid, &point), S_OK);
        DWORD cookie = 0;
        ASSERT_EQ(point->Advise(static_cast<_IVisualEvents*>(sink_.Get()), &cookie), S_OK);
    }
    void TearDown() override {
        delete widget_;
        // A page measured on a worker must not outlive the test into the exit handlers.
        WaitForPageJobs();
        datetime::SetUtcOffsetOverride(std::nullopt);
    }

    void AddTrack(const char* channelName, const TrackBuilder& track) {
        ComPtr<IChannelCollection> channels;
        ASSERT_EQ(recording_->get_Channels(&channels), S_OK);
        ComPtr<IChannel> channel;
        ASSERT_EQ(channels->Add(Bstr(channelName), &channel), S_OK);
        ComPtr<ITrackCollection> tracks;
        ASSERT_EQ(channel->get_Tracks(&tracks), S_OK);
        LONG id = 0;
        ASSERT_EQ(tracks->Add(0, track.Track(), &id), S_OK);
    }

    DHTMLPage* MakeWidget() {
        QWidget* w = nullptr;
        EXPECT_EQ(view_->CreateWidget(nullptr, &w), S_OK);
        widget_ = w;
        w->resize(700, 500);
        return static_cast<DHTMLPage*>(w);
    }

    // Lets the zero-delay render timer run.
    static void Settle() { QCoreApplication::processEvents(); }
    // Runs the event loop until the view has run `count` transforms and has built its whole
    // page (the rest of a long log is made on a worker thread: a bounded wait), then a few
    // passes more for anything that would follow them.
    void SettleAt(unsigned long count) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return view_->TransformCount() >= count && !view_->Building(); }, kPatience));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(view_->TransformCount(), count);
    }

    // An event log of `rows` notes "Note 1", "Note 2", ..., one a minute, as channel `name`.
    void AddNotes(const char* name, int rows) {
        TrackBuilder log;
        for (int i = 1; i <= rows; ++i)
            log.Add(60000 * i, "user", {{"ser", std::to_string(i)}, {"status", "0"}},
                    "Note " + std::to_string(i));
        AddTrack(name, log);
    }
    // Shows the event-log page of `channel` and waits for its first rows only; `atFirstRows`
    // runs as soon as they are on the page, before anything that follows them.
    DHTMLPage* OpenLog(const char* channel,
                       const std::function<void(DHTMLPage*)>& atFirstRows = nullptr) {
        DHTMLPage* page = MakeWidget();
        page->show();
        EXPECT_EQ(view_->Init(Variant::I4(214), Variant::I4(238), Bstr()), S_OK);
        EXPECT_EQ(view_->put_Recording(recording_.Get()), S_OK);
        EXPECT_EQ(view_->put_Channel(Bstr(channel)), S_OK);
        view_->RenderPending();
        const AtFirstRows step(*view_.Get(), [&] {
            if (atFirstRows)
                atFirstRows(page);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return step.Ran(); }, kPatience));
        return page;
    }

    ComPtr<store::Recording> recording_;
    ComPtr<DHTMLView> view_;
    ComPtr<OffsetSink> sink_;
    QWidget* widget_ = nullptr;
};

TEST_F(DHTMLViewTest, ThePageHoldsItsViewUntilItGoes) {
    QWidget* w = nullptr;
    {
        ComPtr<DHTMLView> view = DHTMLView::CreateObject();
        ASSERT_EQ(view->CreateWidget(nullptr, &w), S_OK);
    }
    widget_ = w;
    // A click goes to the view only the page holds now.
    static_cast<DHTMLPageHost&>(*view_.Get()).OnLink(QUrl("vora-offset:1"));
    auto* page = static_cast<DHTMLPage*>(w);
    page->ShowWhole("<a href=\"vora-offset:5\">go</a>");
    page->resize(200, 100);
    page->show();
    const TextPlace go = Find(page, "go");
    ASSERT_TRUE(go.found());
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, PointOf(page, go, 1));
}

TEST_F(DHTMLViewTest, HostileTextsShowLiterallyAndAClickFiresOneOffsetChange) {
    const std::string note = "<img src=x> <a href=\"vora-offset:5\">go</a> & \"q\" ]]>";
    TrackBuilder log;
    log.Add(120000, "user", {{"ser", "1"}, {"status", "0"}}, note)
        .Add(300000, "breech",
             {{"ser", "2"},
              {"status", "0"},
              {"end-time", "600000"},
              {"ack-mode", "2"},
              {"ack-time", "360000"},
              {"ack-id", "<b>Dr</b> & 'A'"},
              {"ack-note", ""}})
        .Add(400000, "warning", {}, "<a href=x>warn</a> &amp;");
    AddTrack("Events", log);
    DHTMLPage* page = MakeWidget();
    ASSERT_EQ(view_->Init(Variant::I4(214), Variant::I4(238), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Events")), S_OK);
    SettleAt(1);

    const PageContent c = Content(page);
    EXPECT_NE(c.text.find(note), std::string::npos) << c.text;
    EXPECT_NE(c.text.find("<a href=x>warn</a> &amp;"), std::string::npos) << c.text;
    EXPECT_EQ(c.tooltips, std::vector<std::string>{"Confirmed at 14:46 by <b>Dr</b> & 'A'"});
    // Shown over its text, the tooltip reads the same: no markup comes alive.
    page->show();
    const QPoint tip = FirstTooltipPoint(page);
    QHelpEvent help(QEvent::ToolTip, tip, page->viewport()->mapToGlobal(tip));
    QApplication::sendEvent(page->viewport(), &help);
    EXPECT_EQ(ShownTooltip(), "Confirmed at 14:46 by <b>Dr</b> & 'A'");
    EXPECT_EQ(c.images, (std::vector<std::string>{"vora-res:/GIF/215", "vora-res:/2/235",
                                                  "vora-res:/2/242"}));
    ASSERT_EQ(c.links.size(), 2u);
    EXPECT_EQ(c.links[0], std::make_pair(note, std::string("vora-offset:180000")));
    EXPECT_EQ(c.links[1],
              std::make_pair(std::string("Breech mode"), std::string("vora-offset:660000")));

    // Click the breech row's link: the end time plus a minute, once.
    const TextPlace breech = Find(page, "Breech mode");
    ASSERT_TRUE(breech.found());
    page->show();
    const QPoint at = PointOf(page, breech, breech.cursor.selectionStart() + 2);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sink_->offsets, std::vector<LONG>{660000});
}

TEST_F(DHTMLViewTest, ImagesComeOnlyFromTheModulesResources) {
    PieceDocument page("", PieceFormat{});
    EXPECT_FALSE(page.resource(QTextDocument::ImageResource, QUrl("vora-res:/2/242"))
                     .value<QImage>()
                     .isNull());
    for (const char* url : {"vora-res:/2/999", "file:///etc/hostname", "http://127.0.0.1/x.png",
                            "qrc:/vora/visual/2/242.png", "vora-res:/../XSLT/214"}) {
        EXPECT_FALSE(page.resource(QTextDocument::ImageResource, QUrl(url)).isValid()) << url;
    }
    EXPECT_FALSE(
        page.resource(QTextDocument::StyleSheetResource, QUrl("file:///etc/hostname")).isValid());
}

TEST_F(DHTMLViewTest, InformationPageInTheRealOrderShowsPatientDataOnlyWhenAsked) {
    TrackBuilder header;
    header.Add(0, "header", {{"file-source", "3"}, {"file-source-string", "Archive"}})
        .Add(10, "patient-name", {}, "Jane Roe");
    AddTrack("Header", header);
    DHTMLPage* page = MakeWidget();
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    Settle();
    std::string text = page->ToPlainText().toStdString();
    EXPECT_NE(text.find("Archive"), std::string::npos) << text;
    EXPECT_EQ(text.find("Jane Roe"), std::string::npos);

    ASSERT_EQ(view_->SetParam(Bstr("show-patient-info"), Variant::I4(1)), S_OK);
    Settle();
    text = page->ToPlainText().toStdString();
    EXPECT_NE(text.find("Jane Roe"), std::string::npos) << text;
}

// A value longer than its column wraps inside the page's width, whole, and a word longer
// than the column breaks inside it rather than running past the edge.
TEST_F(DHTMLViewTest, InformationPageWrapsLongValuesWithinThePage) {
    const std::string source = "Central archive of the delivery suite, second floor, room 7";
    const std::string word = "K3E-0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789";
    TrackBuilder header;
    header.Add(0, "header", {{"file-source", "3"}, {"file-source-string", source}})
        .Add(10, "patient-name", {}, word);
    AddTrack("Header", header);
    DHTMLPage* page = MakeWidget();
    page->resize(260, 400);
    page->show();
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    ASSERT_EQ(view_->SetParam(Bstr("show-patient-info"), Variant::I4(1)), S_OK);
    Settle();
    const std::string text = page->ToPlainText().toStdString();
    EXPECT_NE(text.find(source), std::string::npos) << text;
    EXPECT_NE(text.find(word), std::string::npos) << text;
    EXPECT_LE(page->PieceDocumentAt(0)->size().width(), page->viewport()->width());
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
}

TEST_F(DHTMLViewTest, CallsThatArriveTogetherRenderOnceAndRepaintsRenderNothing) {
    AddTrack("Header", TrackBuilder().Add(0, "header", {{"file-source-string", "Archive"}}));
    DHTMLPage* page = MakeWidget();
    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    ASSERT_EQ(view_->SetParam(Bstr("show-patient-info"), Variant::I4(0)), S_OK);
    EXPECT_EQ(view_->TransformCount(), 0u);
    Settle();
    EXPECT_EQ(view_->TransformCount(), 1u);
    page->show();
    page->repaint();
    page->grab();
    Settle();
    EXPECT_EQ(view_->TransformCount(), 1u);
}

TEST_F(DHTMLViewTest, AChannelWithoutTrackShowsAnEmptyPage) {
    DHTMLPage* page = MakeWidget();
    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    EXPECT_EQ(view_->put_Channel(Bstr("Nowhere")), S_OK);
    Settle();
    EXPECT_EQ(page->ToPlainText(), "");
    EXPECT_EQ(view_->TransformCount(), 0u);
    QWidget* second = nullptr;
    EXPECT_EQ(view_->CreateWidget(nullptr, &second), E_UNEXPECTED);
    EXPECT_EQ(second, nullptr);
}

TEST_F(DHTMLViewTest, AMissingChannelOrRecordingClearsThePreviousPage) {
    AddTrack("Header", TrackBuilder().Add(0, "header", {{"file-source-string", "Archive"}}));
    DHTMLPage* page = MakeWidget();
    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    Settle();
    ASSERT_NE(page->ToPlainText().toStdString().find("Archive"), std::string::npos);

    ASSERT_EQ(view_->put_Channel(Bstr("Nowhere")), S_OK);
    Settle();
    EXPECT_EQ(page->ToPlainText(), "");

    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    Settle();
    ASSERT_NE(page->ToPlainText().toStdString().find("Archive"), std::string::npos);
    ASSERT_EQ(view_->put_Recording(nullptr), S_OK);
    Settle();
    EXPECT_EQ(page->ToPlainText(), "");
}

TEST_F(DHTMLViewTest, OffsetChangeConvertsItsValue) {
    EXPECT_EQ(view_->_OffsetChange(Variant::I4(42)), S_OK);
    EXPECT_EQ(view_->_OffsetChange(Variant("1234")), S_OK);
    EXPECT_EQ(view_->_OffsetChange(Variant("soon")), S_OK);  // no number: nothing fired
    EXPECT_EQ(sink_->offsets, (std::vector<LONG>{42, 1234}));
}

// A long page is laid out at the width it is shown at, scroll bar and all; a short one
// keeps the whole width and shows no scroll bar.
TEST_F(DHTMLViewTest, PagesAreLaidOutAtTheWidthTheyShowWith) {
    TrackBuilder log;
    for (int i = 0; i < 200; ++i)
        log.Add(60000 * i, "user", {{"ser", std::to_string(i + 1)}, {"status", "0"}}, "Note");
    AddTrack("Events", log);
    AddTrack("Header", TrackBuilder().Add(0, "header", {{"file-source-string", "Archive"}}));
    DHTMLPage* page = MakeWidget();
    page->show();
    ASSERT_EQ(view_->Init(Variant::I4(214), Variant::I4(238), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Events")), S_OK);
    SettleAt(1);
    EXPECT_TRUE(page->verticalScrollBar()->isVisible());
    EXPECT_EQ(page->PieceDocumentAt(0)->textWidth(), page->viewport()->width());

    AddNotes("Short", 10);
    ASSERT_EQ(view_->put_Channel(Bstr("Short")), S_OK);
    SettleAt(2);
    EXPECT_FALSE(page->verticalScrollBar()->isVisible());
    EXPECT_EQ(page->PieceDocumentAt(0)->textWidth(), page->viewport()->width());

    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    SettleAt(1);
    EXPECT_FALSE(page->verticalScrollBar()->isVisible());
    EXPECT_EQ(page->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(page->PieceDocumentAt(0)->textWidth(), page->viewport()->width());
}

// A long log shows its first rows first, with working links, and the whole log once the
// event loop runs, where the user had scrolled to.
TEST_F(DHTMLViewTest, ALongLogOpensWithItsFirstRowsThenTheWholeLogInPlace) {
    AddNotes("Events", kFirstPageRows + 50);
    QImage shown;
    DHTMLPage* page = OpenLog("Events", [&](DHTMLPage* early) {
        EXPECT_TRUE(view_->Building());
        EXPECT_EQ(view_->TransformCount(), 1u);
        const PageContent c = Content(early);
        ASSERT_EQ(c.links.size(), size_t(kFirstPageRows));
        EXPECT_EQ(c.links.back().first, "Note " + std::to_string(kFirstPageRows));

        const TextPlace note = Find(early, "Note 3");
        ASSERT_TRUE(note.found());
        QTest::mouseClick(early->viewport(), Qt::LeftButton, {},
                          PointOf(early, note, note.cursor.selectionStart() + 2));
        EXPECT_EQ(sink_->offsets, std::vector<LONG>{240000});
        EXPECT_EQ(view_->TransformCount(), 1u);

        early->verticalScrollBar()->setValue(300);
        ASSERT_EQ(early->verticalScrollBar()->value(), 300);
        shown = early->viewport()->grab().toImage();
    });
    ASSERT_FALSE(shown.isNull());
    SettleAt(1);
    const PageContent c = Content(page);
    ASSERT_EQ(c.links.size(), size_t(kFirstPageRows + 50));
    EXPECT_EQ(c.links.back().first, "Note " + std::to_string(kFirstPageRows + 50));
    EXPECT_EQ(page->verticalScrollBar()->value(), 300);
    EXPECT_TRUE(page->viewport()->grab().toImage() == shown);
}

// Through the event loop alone: the first rows reach the screen while the rest of the log
// is still being made, and the last paint shows the whole log.
TEST_F(DHTMLViewTest, TheFirstRowsArePaintedBeforeTheWholeLogIsMade) {
    AddNotes("Events", kFirstPageRows + 50);
    DHTMLPage* page = MakeWidget();
    page->show();
    Settle();
    PaintLog log(view_.Get(), page);
    page->viewport()->installEventFilter(&log);
    ASSERT_EQ(view_->Init(Variant::I4(214), Variant::I4(238), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Events")), S_OK);
    SettleAt(1);
    page->viewport()->repaint();
    ASSERT_FALSE(log.paints.empty());
    const auto firstRows = std::find_if(log.paints.begin(), log.paints.end(),
                                        [](const auto& paint) { return paint.second > 0; });
    ASSERT_NE(firstRows, log.paints.end());
    EXPECT_TRUE(firstRows->first);  // still building
    EXPECT_EQ(log.paints.back(), std::make_pair(false, size_t(kFirstPageRows + 50)));
}

// A render asked for before the whole page is in replaces the rest of its build: the
// newest channel and parameters are what shows, and nothing of the earlier build comes
// after them.
TEST_F(DHTMLViewTest, ARenderAskedForBeforeTheWholePageReplacesIt) {
    AddNotes("Events", kFirstPageRows + 50);
    AddTrack("Other", TrackBuilder().Add(0, "user", {{"ser", "1"}, {"status", "0"}}, "Other note"));
    DHTMLPage* page = OpenLog("Events", [&](DHTMLPage*) {
        ASSERT_TRUE(view_->Building());
        ASSERT_EQ(view_->put_Channel(Bstr("Other")), S_OK);
    });
    SettleAt(2);
    EXPECT_EQ(
        Content(page).links,
        (std::vector<std::pair<std::string, std::string>>{{"Other note", "vora-offset:60000"}}));

    ASSERT_EQ(view_->put_Channel(Bstr("Events")), S_OK);
    view_->RenderPending();
    ASSERT_EQ(view_->SetParam(Bstr("base-url"), Variant("vora-res:/new")), S_OK);
    // The build at the new base replaces the one before, which never ran: it was still
    // copying the log.
    SettleAt(3);
    const PageContent c = Content(page);
    EXPECT_EQ(c.links.size(), size_t(kFirstPageRows + 50));
    ASSERT_EQ(c.images.size(), size_t(kFirstPageRows + 50));
    EXPECT_EQ(c.images.front(), "vora-res:/new/GIF/215");
    EXPECT_EQ(c.images.back(), "vora-res:/new/GIF/215");
}

// A log that fits the first page is transformed once for each render.
TEST_F(DHTMLViewTest, ALogThatFitsTheFirstPageRendersOnce) {
    AddNotes("Events", kFirstPageRows);
    DHTMLPage* page = OpenLog("Events");
    SettleAt(1);
    EXPECT_EQ(Content(page).links.size(), size_t(kFirstPageRows));
    ASSERT_EQ(view_->Updated(0, 0), S_OK);
    SettleAt(2);
}

// An event log of `rows` notes "Note 1:", "Note 2:", ..., one a minute, every eleventh of
// two lines; from row `rangesFrom` on every seventh ends five minutes later; a warning.
TrackBuilder VariedLog(int rows, int rangesFrom) {
    TrackBuilder log;
    for (int i = 1; i <= rows; ++i) {
        const std::string ser = std::to_string(i);
        std::string note = "Note " + ser + ":";
        if (i % 11 == 0)
            note += " the transducer was moved after the mother had turned to her left side";
        if (i >= rangesFrom && i % 7 == 0) {
            log.Add(
                60000 * i, "user",
                {{"ser", ser}, {"status", "0"}, {"end-time", std::to_string(60000 * i + 300000)}},
                note);
        } else {
            log.Add(60000 * i, "user", {{"ser", ser}, {"status", "0"}}, note);
        }
    }
    log.Add(60000 * (rows + 1), "warning", {}, "Recording interrupted");
    return log;
}

// Where the page shows the row of text, from the top of the whole page.
int RowTop(DHTMLPage* page, const QString& text) {
    const TextPlace at = Find(page, text);
    EXPECT_TRUE(at.found()) << text.toStdString();
    QTextDocument* doc = page->PieceDocumentAt(at.piece);
    return int(doc->documentLayout()->blockBoundingRect(at.cursor.block()).top() +
               page->PieceOrigin(at.piece).y()) +
           page->verticalScrollBar()->value();
}

int RowTop(DHTMLPage* page, int n) {
    return RowTop(page, QString("Note %1:").arg(n));
}

int RowTop(QTextBrowser* page, int n) {
    const QTextCursor at = page->document()->find(QString("Note %1:").arg(n));
    EXPECT_FALSE(at.isNull()) << n;
    return int(page->document()->documentLayout()->blockBoundingRect(at.block()).top());
}

// A text browser showing a whole page, with the module's images.
class WholePage final : public QTextBrowser {
  public:
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::ImageResource)
            return PageImage(name);
        return QVariant();
    }
};

// The rows of a long log are laid out as tables of a few dozen rows; the page must look
// like the one table that a single transform and layout in a text browser would give: the
// same texts, images, links and tooltips in the same order, the same height, and the same
// pixels across every cut, whether the first rows hold the widest time text or a later
// one does.
class PieceSeams : public DHTMLViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(PieceSeams, APageBuiltInPiecesLooksLikeItsOneTable) {
    const int rows = kFirstPageRows + 2 * int(kSliceRows) + 30;
    const TrackBuilder log = VariedLog(rows, GetParam());
    AddTrack("Events", log);
    DHTMLPage* page = OpenLog("Events");
    SettleAt(1);

    XSLRender render;
    ASSERT_EQ(render.Init(Variant::I4(resource::kEventLogSheet),
                          Variant::I4(resource::kEventTextsSheet), Bstr()),
              S_OK);
    std::string html;
    ASSERT_EQ(render.TransformToText(log.Document().Get(), &html), S_OK);
    WholePage single;
    single.setFrameShape(QFrame::NoFrame);
    single.document()->setDefaultFont(QApplication::font("QMessageBox"));
    single.resize(page->size());
    single.show();
    single.setHtml(QString::fromStdString(html));

    const PageContent built = Content(page);
    const PageContent one = Content(single.document());
    // The text only differs by the empty line after each piece's table.
    auto lines = [](std::string text) {
        for (size_t at; (at = text.find("\n\n")) != std::string::npos;)
            text.erase(at, 1);
        return text;
    };
    EXPECT_EQ(lines(built.text), lines(one.text));
    EXPECT_EQ(built.images, one.images);
    EXPECT_EQ(built.links, one.links);
    EXPECT_EQ(built.tooltips, one.tooltips);
    for (int i = 0; i < 3; ++i)
        Settle();  // the scroll bars take the whole height
    EXPECT_EQ(page->verticalScrollBar()->maximum(), single.verticalScrollBar()->maximum());
    for (int cut : {kFirstPageRows, kFirstPageRows + int(kSliceRows), rows - 30}) {
        SCOPED_TRACE(cut);
        const int y = RowTop(&single, cut) - 200;
        EXPECT_EQ(RowTop(page, cut + 1), RowTop(&single, cut + 1));
        page->verticalScrollBar()->setValue(y);
        single.verticalScrollBar()->setValue(y);
        ASSERT_EQ(page->verticalScrollBar()->value(), y);
        const QImage a = page->viewport()->grab().toImage();
        const QImage b = single.viewport()->grab().toImage();
        if (qEnvironmentVariableIsSet("VORA_PAGE_PNG")) {  // to look at the cuts
            const QString name = QString("/%1-%2-%3.png").arg(GetParam()).arg(cut);
            a.save(qEnvironmentVariable("VORA_PAGE_PNG") + name.arg("built"));
            b.save(qEnvironmentVariable("VORA_PAGE_PNG") + name.arg("one"));
        }
        EXPECT_TRUE(a == b);
    }
}

INSTANTIATE_TEST_SUITE_P(WidestTimeFirstOrLater, PieceSeams,
                         ::testing::Values(1, kFirstPageRows + 60));

// The window keeps answering while a 3,600-entry log is built: the page never holds more
// than a few screens of rows laid out, in any turn of the event loop; the rest of the log
// is measured away from the window, and all of it is on the page at the end.
TEST_F(DHTMLViewTest, A3600EntryLogIsNeverLaidOutWholeOnTheWindowsThread) {
    const int entries = 3600;
    AddNotes("Events", entries);
    DHTMLPage* page = OpenLog("Events");
    size_t most = 0;
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        most = std::max(most, page->LaidOutCount());
        ++turns;
    });
    turn.start();
    QElapsedTimer waited;
    waited.start();
    while (view_->Building() && waited.elapsed() < kPatience)
        QCoreApplication::processEvents();
    turn.stop();
    ASSERT_FALSE(view_->Building());
    EXPECT_EQ(view_->TransformCount(), 1u);
    EXPECT_GE(page->PieceCount(), size_t(entries) / kSliceRows);
    EXPECT_LE(most, 12u);
    EXPECT_GT(turns, 1);
    // The end of the log is where the measured page says it is.
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    const TextPlace last = Find(page, QString("Note %1").arg(entries));
    ASSERT_TRUE(last.found());
    const QPoint at = PointOf(page, last, last.cursor.selectionStart() + 2);
    EXPECT_TRUE(page->viewport()->rect().contains(at)) << at.y();
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sink_->offsets, std::vector<LONG>{60000 * (entries + 1)});
    EXPECT_EQ(Content(page).links.size(), size_t(entries));
    EXPECT_LE(page->LaidOutCount(), 12u);
}

// A selection runs across the cuts between pieces, by the mouse or by select-all, and gives
// the rows' text once each, in order; a double click takes a word.
TEST_F(DHTMLViewTest, ASelectionAcrossPiecesGivesEachRowOnce) {
    AddNotes("Events", kFirstPageRows + 100);
    DHTMLPage* page = OpenLog("Events");
    SettleAt(1);
    page->verticalScrollBar()->setValue(RowTop(page, "Note 45") - 20);
    const TextPlace from = Find(page, "Note 45");
    const TextPlace to = Find(page, "Note 56");
    ASSERT_TRUE(from.found() && to.found());
    ASSERT_NE(from.piece, to.piece);
    const QPoint start = PointOf(page, from, from.cursor.selectionStart());
    const QPoint end = PointOf(page, to, to.cursor.selectionEnd());
    QTest::mousePress(page->viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(page->viewport(), end);
    QTest::mouseRelease(page->viewport(), Qt::LeftButton, {}, end);
    const std::string text = page->SelectedText().trimmed().toStdString();
    EXPECT_EQ(text.rfind("Note 45", 0), 0u) << "[" << text << "]";
    EXPECT_EQ(text.substr(text.size() - 7), "Note 56") << text;
    size_t at = 0;
    for (int n = 45; n <= 56; ++n) {
        const std::string note = "Note " + std::to_string(n) + "\n";
        const size_t found = text.find(n < 56 ? note : note.substr(0, note.size() - 1), at);
        ASSERT_NE(found, std::string::npos) << n << "\n" << text;
        EXPECT_EQ(text.find(note, found + 1), std::string::npos) << n;
        at = found;
    }
    EXPECT_TRUE(sink_->offsets.empty());  // a drag is no click

    const TextPlace word = Find(page, "Note 47");
    QTest::mouseDClick(page->viewport(), Qt::LeftButton, {},
                       PointOf(page, word, word.cursor.selectionStart() + 1));
    EXPECT_EQ(page->SelectedText(), "Note");

    QTest::keyClick(page, Qt::Key_A, Qt::ControlModifier);
    const QString all = page->SelectedText();
    EXPECT_TRUE(all.startsWith("14:41\tNote 1\n14:42\tNote 2\n")) << all.left(40).toStdString();
    EXPECT_EQ(all.count("Note "), kFirstPageRows + 100);
}

// Notes of 60,000 letters without a blank, in a narrow page: in no turn of the event loop
// does the window lay out more than its budget of text, while the page is built, scrolled
// from top to bottom, and given a new width; every note reads whole and once.
TEST_F(DHTMLViewTest, NoTurnLaysOutMoreThanABoundedAmountOfText) {
    std::string letters;
    for (size_t i = 0; i < 60000; ++i)
        letters += char('a' + i % 26);
    TrackBuilder log;
    const int notes = 4;
    for (int i = 1; i <= 2 * notes; ++i) {
        const std::string ser = std::to_string(i);
        log.Add(60000 * i, "user", {{"ser", ser}, {"status", "0"}},
                i % 2 ? "Note " + ser : ser + letters);
    }
    AddTrack("Events", log);
    DHTMLPage* page = OpenLog("Events");
    page->resize(180, 400);
    size_t most = 0;
    auto turn = [&] {
        const size_t before = page->LaidOutCharacters();
        QCoreApplication::processEvents();
        most = std::max(most, page->LaidOutCharacters() - before);
    };
    QElapsedTimer waited;
    waited.start();
    while (view_->Building() && waited.elapsed() < 120000)
        turn();
    ASSERT_FALSE(view_->Building());
    QScrollBar* bar = page->verticalScrollBar();
    for (int step = 0; bar->value() < bar->maximum() && step < 2000; ++step) {
        bar->setValue(bar->value() + page->viewport()->height());
        turn();
    }
    page->resize(150, 400);
    for (int i = 0; i < 20; ++i)
        turn();
    EXPECT_GT(page->LaidOutCharacters(), size_t(notes) * 60000);
    EXPECT_LE(most, kLayoutBytesPerTurn);

    QTest::keyClick(page, Qt::Key_A, Qt::ControlModifier);
    const QStringList lines = page->SelectedText().split('\n');
    ASSERT_EQ(lines.size(), 2 * notes);
    for (int i = 1; i <= 2 * notes; ++i) {
        const std::string ser = std::to_string(i);
        const std::string text = i % 2 ? "Note " + ser : ser + letters;
        EXPECT_TRUE(lines[i - 1].endsWith("\t" + QString::fromStdString(text))) << i;
    }
}

// A copy gives what is pasted into a note: each selected row one line, its time and text
// separated by a tab, no stand-in characters for the icons; the warnings follow, a line
// each. A copy of a long log reads it over turns of the event loop.
TEST_F(DHTMLViewTest, ACopyGivesEachRowAsOneLineOfItsCellsSeparatedByATab) {
    TrackBuilder log = VariedLog(kFirstPageRows + 60, 1);
    log.Add(
        60000, "user",
        {{"ser", "1"}, {"status", "0"}, {"ack-mode", "2"}, {"ack-time", "0"}, {"ack-id", "Dr A"}},
        "Note 1: seen");
    AddTrack("Events", log);
    DHTMLPage* page = OpenLog("Events");
    SettleAt(1);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(page, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(page, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Copying(); }, 60000));
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, page->SelectedText());
    EXPECT_FALSE(copied.contains(QChar::ObjectReplacementCharacter));
    const QStringList lines = copied.split('\n');
    ASSERT_EQ(lines.size(), kFirstPageRows + 60 + 2);
    EXPECT_EQ(lines[0], "14:41\tNote 1: seen");
    EXPECT_EQ(lines[6], "14:47 - 14:52\tNote 7:");
    EXPECT_EQ(lines[10],
              "14:51\tNote 11: the transducer was moved after the mother had turned "
              "to her left side");
    EXPECT_EQ(lines[kFirstPageRows + 59], QString("19:40\tNote %1:").arg(kFirstPageRows + 60));
    EXPECT_EQ(lines[kFirstPageRows + 60], "Warning:");
    EXPECT_EQ(lines[kFirstPageRows + 61], "Recording interrupted");
}

// Tab goes from link to link across the pieces, Shift+Tab back, and Enter follows the link
// in focus.
TEST_F(DHTMLViewTest, TabGoesFromLinkToLinkAndEnterFollowsIt) {
    AddNotes("Events", kFirstPageRows + 10);
    DHTMLPage* page = OpenLog("Events");
    SettleAt(1);
    // Keys reach a widget in focus only in the active window (on a real display the window
    // manager activates it some time after it is shown).
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page, kPatience));
    page->setFocus();
    page->verticalScrollBar()->setValue(RowTop(page, "Note 49"));
    for (const char* note : {"Note 49", "Note 50", "Note 51"}) {
        QTest::keyClick(page, Qt::Key_Tab);
        EXPECT_EQ(page->SelectedText(), note);
    }
    QTest::keyClick(page, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(page->SelectedText(), "Note 50");
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_EQ(sink_->offsets, std::vector<LONG>{60000 * 51});
    EXPECT_TRUE(page->hasFocus());
}

// A new width lays every piece out again, away from the window; the row at the top of the
// viewport (the first of its piece: the first part's pieces end at row 240, every piece
// after holds kSliceRows) stays there, though the rows above it take other heights.
TEST_F(DHTMLViewTest, ANewWidthKeepsTheRowOnTopInPlace) {
    AddTrack("Events", VariedLog(kFirstPageRows + 400, 1));
    DHTMLPage* page = OpenLog("Events");
    SettleAt(1);
    const int before = page->verticalScrollBar()->maximum();
    page->verticalScrollBar()->setValue(RowTop(page, 491));
    page->resize(330, page->height());
    EXPECT_TRUE(view_->Building());
    SettleAt(1);
    EXPECT_GT(page->verticalScrollBar()->maximum(), before);  // long notes take two lines
    EXPECT_EQ(RowTop(page, 491), page->verticalScrollBar()->value());
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    const TextPlace last = Find(page, QString("Note %1:").arg(kFirstPageRows + 400));
    ASSERT_TRUE(last.found());
    EXPECT_TRUE(page->viewport()->rect().contains(PointOf(page, last, last.cursor.selectionEnd())));
}

// Closing the page while the rest of its log is being made stops the build; the worker's
// transform ends on its own copy of the log.
TEST_F(DHTMLViewTest, ClosingThePageWhileTheLogIsBuiltStopsTheBuild) {
    AddNotes("Events", 2000);
    OpenLog("Events", [&](DHTMLPage*) {
        EXPECT_TRUE(view_->Building());
        delete widget_;
        widget_ = nullptr;
        EXPECT_FALSE(view_->Building());
    });
    EXPECT_EQ(widget_, nullptr);
    view_ = nullptr;
    recording_ = nullptr;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace
}  // namespace vora::visual::test
