#include "app/artwork.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(Artwork, UnknownKeyGivesEmptyPixmap)
{
    EXPECT_TRUE(artwork::draw("pic:no-such-picture", QSize(20, 20)).isNull());
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
