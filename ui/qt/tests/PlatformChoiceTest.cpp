/*
 * Checks the order of Qt platforms that PlatformOrder gives for a Wayland desktop and for whether
 * an X11 display exists, and that ChoosePlatform writes that order to QT_QPA_PLATFORM only when
 * the user has not set it. Each row of Order_data gives the three TWaylandDesktop fields in brace
 * order (compositor, frames, qtWayland), then the X11 flag, then the expected order. An empty
 * order means no order is given, which leaves the choice to Qt. The environment test runs in a
 * fixed order: first a value the user set must survive, then, with the variable unset and DISPLAY
 * set, the order is written.
 */
#include "PlatformChoice.h"

#include <QtTest>

using namespace tikomer;

// Which of Qt's platforms the program tries first, from what the Wayland desktop offers.
class TPlatformChoiceTest : public QObject {
    Q_OBJECT

private slots:
    // The first three columns must stay in the order of the TWaylandDesktop initializer in Order.
    // If two of them were swapped, every row would silently test a different desktop.
    void Order_data() {
        QTest::addColumn<bool>("compositor");
        QTest::addColumn<bool>("frames");
        QTest::addColumn<bool>("qtWayland");
        QTest::addColumn<bool>("x11Display");
        QTest::addColumn<QByteArray>("order");
        QTest::newRow("X11 only: Qt's own choice")
            << false << false << false << true << QByteArray();
        QTest::newRow("nothing at all: Qt's own choice, which fails")
            << false << false << false << false << QByteArray();
        QTest::newRow("compositor draws frames")
            << true << true << true << true << QByteArray("wayland;xcb");
        QTest::newRow("compositor draws frames, no XWayland")
            << true << true << true << false << QByteArray("wayland;xcb");
        // Trace: there is a compositor and Qt's Wayland platform, but the compositor draws no
        // frames, and an X display exists. The expected order puts xcb first, so XWayland is used
        // ahead of wayland.
        QTest::newRow("no frames from the compositor: XWayland first")
            << true << false << true << true << QByteArray("xcb;wayland");
        // This row is the same as the one above, except that there is no X display. Here wayland
        // stays first even without frames from the compositor.
        QTest::newRow("no frames and no XWayland: Qt's own frames")
            << true << false << true << false << QByteArray("wayland;xcb");
        QTest::newRow("Qt's Wayland platform missing: XWayland first")
            << true << true << false << true << QByteArray("xcb;wayland");
        QTest::newRow("Qt's Wayland platform missing, no XWayland: Qt says what it lacks")
            << true << true << false << false << QByteArray("wayland;xcb");
    }
    void Order() {
        QFETCH(bool, compositor);
        QFETCH(bool, frames);
        QFETCH(bool, qtWayland);
        QFETCH(bool, x11Display);
        QFETCH(QByteArray, order);
        // Brace initialization fills the fields in declaration order, so this line is where the
        // column order matters.
        const TWaylandDesktop desktop{compositor, frames, qtWayland};
        QCOMPARE(PlatformOrder(desktop, x11Display), order);
    }

    void SetsTheOrderUnlessTheUserChoseOne() {
        // The user's own choice is set first, and ChoosePlatform must leave it exactly as it is.
        qputenv("QT_QPA_PLATFORM", "wayland");
        ChoosePlatform({true, false, true});
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
        qunsetenv("QT_QPA_PLATFORM");
        // With DISPLAY set, an X display counts as present. The desktop {true, false, true} then
        // matches the row "no frames from the compositor", so xcb;wayland is expected.
        qputenv("DISPLAY", ":99");
        ChoosePlatform({true, false, true});
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb;wayland"));
    }
};

QTEST_APPLESS_MAIN(TPlatformChoiceTest)
#include "PlatformChoiceTest.moc"
