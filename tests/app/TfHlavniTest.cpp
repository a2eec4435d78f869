/*
 * Tests how the main window starts on a fresh temporary program folder. The first test checks the
 * designed title, size and defaults, with no boxes shown, and checks that bounds and changed
 * settings reach nastaveni.ini when the window closes. The second test checks that stored bounds
 * apply except where a value is -1.
 */
#include "app/widgets/TfHlavni.h"
#include "TMessageBoxAnswerer.h"

#include <QFile>
#include <TestProgramFolder.h>
#include <gtest/gtest.h>

TEST(TfHlavni, AFirstStartUsesTheDesignedBoundsAndSavesAtClose)
{
    TestProgramFolder folder;
    // The default port setups name no port here: they show as not
    // configured, without boxes.
    TMessageBoxAnswerer boxes;
    TfHlavni window;
    // A first start must show no message box. Any boxes that were shown are printed.
    EXPECT_TRUE(boxes.Seen().isEmpty()) << boxes.Seen().join(" | ").toStdString();
    EXPECT_EQ(window.windowTitle(), "Skarvo ver. 0.1.6");
    EXPECT_EQ(window.size(), QSize(1200, 800));
    EXPECT_EQ(window.Nastaveni().ScanResetCount, 17);
    EXPECT_TRUE(QFile::exists(folder.filePath("devices")));

    window.show();
    window.resize(900, 700);
    // Set in memory only: it must reach the file through close().
    window.Nastaveni().MapDrawAzimut = "275";
    EXPECT_TRUE(window.close());

    TNastaveni saved;
    saved.Load();
    EXPECT_EQ(saved.MapDrawAzimut, "275");
    EXPECT_EQ(saved.WindowBounds.Width, 900);
    EXPECT_EQ(saved.WindowBounds.Height, 700);
}

TEST(TfHlavni, StoredBoundsAreAppliedExceptMinusOne)
{
    TestProgramFolder folder;
    // top and height are -1, so they keep the designed values. For example, height stays 800,
    // while width becomes 640.
    folder.writeFile("nastaveni.ini", "[okno]\nleft=40\ntop=-1\nwidth=640\nheight=-1\n");
    TMessageBoxAnswerer boxes;
    TfHlavni window;
    EXPECT_EQ(window.x(), 40);
    EXPECT_EQ(window.width(), 640);
    EXPECT_EQ(window.height(), 800);
}
