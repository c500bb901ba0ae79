#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/time/LocalTime.h"
#include "store/Recording.h"
#include "testing/TestApplication.h"
#include "visual/pages/DHTMLView.h"
#include "visual/pages/PageSlices.h"
#include "visual/pages/XSLRender.h"
#include "visual/pages/resources/ResourceIds.h"
#include "visual/pages/tests/EventLogFixture.h"
#include "visual/pages/tests/OffsetSink.h"
#include "visual/pages/tests/ShownTooltip.h"

namespace vora::visual::test {
namespace {

using testing::OffsetSink;
using testing::ShownTooltip;

// What the page shows: its plain text, its images and its links (text and target).
struct PageContent {
    std::string text;
    std::vector<std::string> images;
    std::vector<std::pair<std::string, std::string>> links;
    std::vector<std::string> tooltips;
};

// Where the page shows the first text with a tooltip, in its viewport; (-1,-1) for none.
QPoint FirstTooltipPoint(QTextBrowser* page) {
    QTextDocument* doc = page->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().toolTip().isEmpty())
                continue;
            QTextCursor cursor(doc);
            cursor.setPosition(it.fragment().position() + 1);
            return page->cursorRect(cursor).center() - QPoint(1, 0);
        }
    }
    return QPoint(-1, -1);
}

PageContent Content(QTextDocument* doc) {
    PageContent c;
    c.text = doc->toPlainText().toStdString();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            if (format.isImageFormat())
                c.images.push_back(format.toImageFormat().name().toStdString());
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                c.links.emplace_back(f.text().toStdString(), format.anchorHref().toStdString());
            if (!format.toolTip().isEmpty())
                c.tooltips.push_back(format.toolTip().toStdString());
        }
    }
    return c;
}

// At each paint of a page: whether its view was still building it, and the rows it held.
class PaintLog final : public QObject {
  public:
    PaintLog(const DHTMLView* view, QTextBrowser* page) : view_(view), page_(page) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            paints.emplace_back(view_->Building(), Content(page_->document()).links.size());
        return false;
    }
    std::vector<std::pair<bool, size_t>> paints;

  private:
    const DHTMLView* view_;
    QTextBrowser* page_;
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

    QTextBrowser* MakeWidget() {
        QWidget* w = nullptr;
        EXPECT_EQ(view_->CreateWidget(nullptr, &w), S_OK);
        widget_ = w;
        w->resize(700, 500);
        return static_cast<QTextBrowser*>(w);
    }

    // Lets the zero-delay render timer run.
    static void Settle() { QCoreApplication::processEvents(); }
    // Runs the event loop until the view has run `count` transforms and has built its whole
    // page (the rest of a long log is made on a worker thread: a bounded wait), then a few
    // passes more for anything that would follow them.
    void SettleAt(unsigned long count) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return view_->TransformCount() >= count && !view_->Building(); }, 60000));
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
    // Shows the event-log page of `channel` and waits for its first rows only.
    QTextBrowser* OpenLog(const char* channel) {
        QTextBrowser* page = MakeWidget();
        page->show();
        EXPECT_EQ(view_->Init(Variant::I4(214), Variant::I4(238), Bstr()), S_OK);
        EXPECT_EQ(view_->put_Recording(recording_.Get()), S_OK);
        EXPECT_EQ(view_->put_Channel(Bstr(channel)), S_OK);
        view_->RenderPending();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view_->FirstRowsShown(); }, 60000));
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
    emit static_cast<QTextBrowser*>(w)->anchorClicked(QUrl("vora-offset:5"));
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
    QTextBrowser* page = MakeWidget();
    ASSERT_EQ(view_->Init(Variant::I4(214), Variant::I4(238), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Events")), S_OK);
    Settle();

    const PageContent c = Content(page->document());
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
    QTextCursor cursor = page->document()->find("Breech mode");
    ASSERT_FALSE(cursor.isNull());
    cursor.setPosition(cursor.selectionStart() + 2);
    page->show();
    const QPoint at = page->cursorRect(cursor).center();
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sink_->offsets, std::vector<LONG>{660000});
}

TEST_F(DHTMLViewTest, ImagesComeOnlyFromTheModulesResources) {
    MakeWidget();
    auto* page = static_cast<QTextBrowser*>(widget_);
    EXPECT_FALSE(page->loadResource(QTextDocument::ImageResource, QUrl("vora-res:/2/242"))
                     .value<QImage>()
                     .isNull());
    for (const char* url : {"vora-res:/2/999", "file:///etc/hostname", "http://127.0.0.1/x.png",
                            "qrc:/vora/visual/2/242.png", "vora-res:/../XSLT/214"}) {
        EXPECT_FALSE(page->loadResource(QTextDocument::ImageResource, QUrl(url)).isValid()) << url;
    }
    EXPECT_FALSE(page->loadResource(QTextDocument::StyleSheetResource, QUrl("file:///etc/hostname"))
                     .isValid());
}

TEST_F(DHTMLViewTest, InformationPageInTheRealOrderShowsPatientDataOnlyWhenAsked) {
    TrackBuilder header;
    header.Add(0, "header", {{"file-source", "3"}, {"file-source-string", "Archive"}})
        .Add(10, "patient-name", {}, "Jane Roe");
    AddTrack("Header", header);
    QTextBrowser* page = MakeWidget();
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    Settle();
    std::string text = page->toPlainText().toStdString();
    EXPECT_NE(text.find("Archive"), std::string::npos) << text;
    EXPECT_EQ(text.find("Jane Roe"), std::string::npos);

    ASSERT_EQ(view_->SetParam(Bstr("show-patient-info"), Variant::I4(1)), S_OK);
    Settle();
    text = page->toPlainText().toStdString();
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
    QTextBrowser* page = MakeWidget();
    page->resize(260, 400);
    page->show();
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    ASSERT_EQ(view_->SetParam(Bstr("show-patient-info"), Variant::I4(1)), S_OK);
    Settle();
    const std::string text = page->toPlainText().toStdString();
    EXPECT_NE(text.find(source), std::string::npos) << text;
    EXPECT_NE(text.find(word), std::string::npos) << text;
    EXPECT_LE(page->document()->size().width(), page->viewport()->width());
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
}

TEST_F(DHTMLViewTest, CallsThatArriveTogetherRenderOnceAndRepaintsRenderNothing) {
    AddTrack("Header", TrackBuilder().Add(0, "header", {{"file-source-string", "Archive"}}));
    QTextBrowser* page = MakeWidget();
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
    QTextBrowser* page = MakeWidget();
    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    EXPECT_EQ(view_->put_Channel(Bstr("Nowhere")), S_OK);
    Settle();
    EXPECT_EQ(page->toPlainText(), "");
    EXPECT_EQ(view_->TransformCount(), 0u);
    QWidget* second = nullptr;
    EXPECT_EQ(view_->CreateWidget(nullptr, &second), E_UNEXPECTED);
    EXPECT_EQ(second, nullptr);
}

TEST_F(DHTMLViewTest, AMissingChannelOrRecordingClearsThePreviousPage) {
    AddTrack("Header", TrackBuilder().Add(0, "header", {{"file-source-string", "Archive"}}));
    QTextBrowser* page = MakeWidget();
    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    Settle();
    ASSERT_NE(page->toPlainText().toStdString().find("Archive"), std::string::npos);

    ASSERT_EQ(view_->put_Channel(Bstr("Nowhere")), S_OK);
    Settle();
    EXPECT_EQ(page->toPlainText(), "");

    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    Settle();
    ASSERT_NE(page->toPlainText().toStdString().find("Archive"), std::string::npos);
    ASSERT_EQ(view_->put_Recording(nullptr), S_OK);
    Settle();
    EXPECT_EQ(page->toPlainText(), "");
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
    QTextBrowser* page = MakeWidget();
    page->show();
    ASSERT_EQ(view_->Init(Variant::I4(214), Variant::I4(238), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Recording(recording_.Get()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Events")), S_OK);
    Settle();
    EXPECT_TRUE(page->verticalScrollBar()->isVisible());
    EXPECT_EQ(page->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(page->document()->textWidth(), page->viewport()->width());

    ASSERT_EQ(view_->Init(Variant::I4(225), Variant(), Bstr()), S_OK);
    ASSERT_EQ(view_->put_Channel(Bstr("Header")), S_OK);
    Settle();
    EXPECT_FALSE(page->verticalScrollBar()->isVisible());
    EXPECT_EQ(page->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(page->document()->textWidth(), page->viewport()->width());
}

// A long log shows its first rows first, with working links, and the whole log once the
// event loop runs, where the user had scrolled to.
TEST_F(DHTMLViewTest, ALongLogOpensWithItsFirstRowsThenTheWholeLogInPlace) {
    AddNotes("Events", kFirstPageRows + 50);
    QTextBrowser* page = OpenLog("Events");
    EXPECT_TRUE(view_->Building());
    EXPECT_EQ(view_->TransformCount(), 1u);
    PageContent c = Content(page->document());
    ASSERT_EQ(c.links.size(), kSliceRows);
    EXPECT_EQ(c.links.back().first, "Note " + std::to_string(kSliceRows));

    QTextCursor cursor = page->document()->find("Note 3");
    ASSERT_FALSE(cursor.isNull());
    cursor.setPosition(cursor.selectionStart() + 2);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->cursorRect(cursor).center());
    EXPECT_EQ(sink_->offsets, std::vector<LONG>{240000});
    EXPECT_EQ(view_->TransformCount(), 1u);

    page->verticalScrollBar()->setValue(300);
    ASSERT_EQ(page->verticalScrollBar()->value(), 300);
    const QImage shown = page->viewport()->grab().toImage();
    SettleAt(1);
    c = Content(page->document());
    ASSERT_EQ(c.links.size(), size_t(kFirstPageRows + 50));
    EXPECT_EQ(c.links.back().first, "Note " + std::to_string(kFirstPageRows + 50));
    EXPECT_EQ(page->verticalScrollBar()->value(), 300);
    EXPECT_TRUE(page->viewport()->grab().toImage() == shown);
}

// Through the event loop alone: the first rows reach the screen while the rest of the log
// is still being made, and the last paint shows the whole log.
TEST_F(DHTMLViewTest, TheFirstRowsArePaintedBeforeTheWholeLogIsMade) {
    AddNotes("Events", kFirstPageRows + 50);
    QTextBrowser* page = MakeWidget();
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
    QTextBrowser* page = OpenLog("Events");
    ASSERT_TRUE(view_->Building());
    ASSERT_EQ(view_->put_Channel(Bstr("Other")), S_OK);
    SettleAt(2);
    EXPECT_EQ(
        Content(page->document()).links,
        (std::vector<std::pair<std::string, std::string>>{{"Other note", "vora-offset:60000"}}));

    ASSERT_EQ(view_->put_Channel(Bstr("Events")), S_OK);
    view_->RenderPending();
    ASSERT_EQ(view_->SetParam(Bstr("base-url"), Variant("vora-res:/new")), S_OK);
    SettleAt(4);  // the build at the new base replaces the one before
    const PageContent c = Content(page->document());
    EXPECT_EQ(c.links.size(), size_t(kFirstPageRows + 50));
    ASSERT_EQ(c.images.size(), size_t(kFirstPageRows + 50));
    EXPECT_EQ(c.images.front(), "vora-res:/new/GIF/215");
    EXPECT_EQ(c.images.back(), "vora-res:/new/GIF/215");
}

// A log that fits the first page is transformed once for each render.
TEST_F(DHTMLViewTest, ALogThatFitsTheFirstPageRendersOnce) {
    AddNotes("Events", kFirstPageRows);
    QTextBrowser* page = OpenLog("Events");
    SettleAt(1);
    EXPECT_EQ(Content(page->document()).links.size(), size_t(kFirstPageRows));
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

// Where the page shows the row of "Note <n>:".
int RowTop(QTextBrowser* page, int n) {
    const QTextCursor at = page->document()->find(QString("Note %1:").arg(n));
    EXPECT_FALSE(at.isNull()) << n;
    return int(page->document()->documentLayout()->blockBoundingRect(at.block()).top());
}

// The rows of a long log go in as tables of a few dozen rows; the page must look like the
// one table that a single transform and layout would give: the same texts, images, links
// and tooltips in the same order, the same height, and the same pixels across every cut,
// whether the first rows hold the widest time text or a later one does.
class PieceSeams : public DHTMLViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(PieceSeams, APageBuiltInPiecesLooksLikeItsOneTable) {
    const int rows = kFirstPageRows + 2 * int(kSliceRows) + 30;
    const TrackBuilder log = VariedLog(rows, GetParam());
    AddTrack("Events", log);
    QTextBrowser* page = OpenLog("Events");
    SettleAt(1);

    XSLRender render;
    ASSERT_EQ(render.Init(Variant::I4(resource::kEventLogSheet),
                          Variant::I4(resource::kEventTextsSheet), Bstr()),
              S_OK);
    std::string html;
    ASSERT_EQ(render.TransformToText(log.Document().Get(), &html), S_OK);
    auto other = DHTMLView::CreateObject();
    QWidget* w = nullptr;
    ASSERT_EQ(other->CreateWidget(nullptr, &w), S_OK);
    std::unique_ptr<QWidget> hold(w);
    auto* single = static_cast<QTextBrowser*>(w);
    single->resize(page->size());
    single->show();
    Settle();
    single->setHtml(QString::fromStdString(html));

    const PageContent built = Content(page->document());
    const PageContent one = Content(single->document());
    // The text only differs by the empty line between two tables.
    auto lines = [](std::string text) {
        for (size_t at; (at = text.find("\n\n")) != std::string::npos;)
            text.erase(at, 1);
        return text;
    };
    EXPECT_EQ(lines(built.text), lines(one.text));
    EXPECT_EQ(built.images, one.images);
    EXPECT_EQ(built.links, one.links);
    EXPECT_EQ(built.tooltips, one.tooltips);
    EXPECT_EQ(page->document()->size(), single->document()->size());
    for (int i = 0; i < 3; ++i)
        Settle();  // the scroll bars take the whole height
    for (int cut : {kFirstPageRows, kFirstPageRows + int(kSliceRows), rows - 30}) {
        SCOPED_TRACE(cut);
        const int y = RowTop(single, cut) - 200;
        EXPECT_EQ(RowTop(page, cut + 1), RowTop(single, cut + 1));
        page->verticalScrollBar()->setValue(y);
        single->verticalScrollBar()->setValue(y);
        ASSERT_EQ(page->verticalScrollBar()->value(), y);
        const QImage a = page->viewport()->grab().toImage();
        const QImage b = single->viewport()->grab().toImage();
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

// The window keeps answering while a 3,600-entry log is built: after its first rows, no
// turn of the event loop takes in more than one piece of the page, and the rest of the log
// comes in many turns.
TEST_F(DHTMLViewTest, A3600EntryLogIsBuiltInManyTurns) {
    const int entries = 3600;
    AddNotes("Events", entries);
    QTextBrowser* page = OpenLog("Events");
    const int firstPage = page->document()->blockCount();
    std::vector<int> blocks;  // the page's blocks at each turn
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout,
                     [&] { blocks.push_back(page->document()->blockCount()); });
    turn.start();
    QElapsedTimer waited;
    waited.start();
    while (view_->Building() && waited.elapsed() < 120000)
        QCoreApplication::processEvents();
    turn.stop();
    ASSERT_FALSE(view_->Building());
    EXPECT_EQ(view_->TransformCount(), 1u);
    ASSERT_EQ(Content(page->document()).links.size(), size_t(entries));

    int most = 0, growing = 0, last = firstPage;
    for (int count : blocks) {
        most = std::max(most, count - last);
        growing += count > last;
        last = count;
    }
    // A row is a block per cell; a piece adds the block between its table and the last. A
    // page this long takes in one piece per turn.
    EXPECT_LE(most, 3 * int(kSliceRows) + 1);
    EXPECT_GE(growing, (entries - kFirstPageRows) / int(kSliceRows));
}

// Closing the page while the rest of its log is being made stops the build; the worker's
// transform ends on its own copy of the log.
TEST_F(DHTMLViewTest, ClosingThePageWhileTheLogIsBuiltStopsTheBuild) {
    AddNotes("Events", 2000);
    OpenLog("Events");
    QCoreApplication::processEvents();
    EXPECT_TRUE(view_->Building());
    delete widget_;
    widget_ = nullptr;
    EXPECT_FALSE(view_->Building());
    view_ = nullptr;
    recording_ = nullptr;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace
}  // namespace vora::visual::test
