#include "visual/render/resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QUrl>

#include "visual/chart/EventIcons.h"
#include "visual/render/ModuleResources.h"

namespace vora::visual {
namespace {

// Every number the code names is a file compiled into the module, and nothing beside them is
// served: a constant that drifts from its file would show a page without its pictures.
TEST(ResourceIds, EveryNamedResourceIsCompiledIn) {
    for (LONG sheet :
         {resource::kEventLogSheet, resource::kRecordingInfoSheet, resource::kEventTextsSheet}) {
        const auto text = StylesheetText(sheet);
        ASSERT_TRUE(text) << sheet;
        EXPECT_NE(text->find("xsl:stylesheet"), std::string::npos) << sheet;
    }
    EXPECT_FALSE(StylesheetText(resource::kUserEventImage));

    const QString base = QString::fromLatin1(kPageResourceBase) + "/";
    for (const resource::PageImageAddress& image : resource::kPageImages) {
        const QString address = base + image.folder + "/" + QString::number(image.number);
        EXPECT_FALSE(PageImage(QUrl(address)).isNull()) << address.toStdString();
    }
    EXPECT_TRUE(PageImage(QUrl(base + "2/" + QString::number(resource::kUserEventImage))).isNull())
        << "an image is served only under its own folder";

    for (LONG icon :
         {resource::kUserIcon, resource::kConnectIcon, resource::kDisconnectIcon, resource::kStIcon,
          resource::kPoorSignalIcon, resource::kBreechIcon, resource::kBaselineMissingIcon})
        EXPECT_TRUE(LoadEventIcon(icon)) << icon;
}

}  // namespace
}  // namespace vora::visual
