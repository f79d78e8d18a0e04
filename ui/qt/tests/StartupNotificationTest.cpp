/*
 * Checks three helpers for the X startup notification protocol. StartupRemoveMessage builds
 * "remove: ID=" with a backslash before each space, double quote and backslash.
 * StartupMessagePieces splits the message and its ending nul into 20-byte pieces for the root
 * window. StartupTime reads the X time after the last _TIME marker in a startup id.
 */
#include "StartupNotification.h"

#include <QtTest>
#include <algorithm>

using namespace tikomer;

// Declaring the metatype lets std::optional<std::uint32_t> be a test column and be fetched.
Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

// The startup notification messages as they go to the root window, and the time in a startup id.
class TStartupNotificationTest : public QObject {
    Q_OBJECT

private slots:
    void RemoveMessage_data() {
        QTest::addColumn<QByteArray>("startupId");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("as launchers make them")
            << QByteArray("host-1234-5-tikomer-0_TIME99")
            << QByteArray("remove: ID=host-1234-5-tikomer-0_TIME99");
        QTest::newRow("space") << QByteArray("a b") << QByteArray(R"(remove: ID=a\ b)");
        QTest::newRow("double quotes") << QByteArray(R"("a")") << QByteArray(R"(remove: ID=\"a\")");
        QTest::newRow("backslashes")
            << QByteArray(R"(a\\b\)") << QByteArray(R"(remove: ID=a\\\\b\\)");
        QTest::newRow("all three, and UTF-8 as it is")
            << QByteArray(R"(č "ř"\)") << QByteArray(R"(remove: ID=č\ \"ř\"\\)");
    }
    void RemoveMessage() {
        QFETCH(QByteArray, startupId);
        QFETCH(QByteArray, message);
        QCOMPARE(StartupRemoveMessage(startupId), message);
    }

    void Pieces_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pieces");
        // pieces = length / 20 + 1, since the nul takes one byte: 19 → 1, 20 → 2, 40 → 3.
        QTest::newRow("empty: the nul alone") << 0 << 1;
        QTest::newRow("19 bytes and the nul fill one") << 19 << 1;
        QTest::newRow("20 bytes: the nul starts a second") << 20 << 2;
        QTest::newRow("39 bytes") << 39 << 2;
        QTest::newRow("40 bytes") << 40 << 3;
        QTest::newRow("41 bytes") << 41 << 3;
    }
    void Pieces() {
        QFETCH(int, length);
        QFETCH(int, pieces);
        QByteArray message;
        for (int i = 0; i < length; ++i) {
            // The letters cycle a to z, so a misplaced byte would change the joined text.
            message.append(static_cast<char>('a' + i % 26));
        }
        const std::vector<std::array<char, 20>> sent = StartupMessagePieces(message);
        QCOMPARE(static_cast<int>(sent.size()), pieces);
        QByteArray joined;
        for (const std::array<char, 20>& piece : sent) {
            // All 20 bytes of each piece are appended, padding included, so that the check below
            // sees them.
            joined.append(piece.data(), static_cast<qsizetype>(piece.size()));
        }
        // The message, its ending nul, and nothing but nul bytes after it in the last piece.
        QCOMPARE(joined.left(length), message);
        QVERIFY(
            std::all_of(joined.begin() + length, joined.end(), [](char c) { return c == '\0'; }));
    }

    void Time_data() {
        QTest::addColumn<QByteArray>("startupId");
        QTest::addColumn<std::optional<std::uint32_t>>("time");
        QTest::newRow("at the end")
            << QByteArray("host-1234-5-tikomer-0_TIME4567") << std::optional<std::uint32_t>(4567);
        QTest::newRow("the last marker counts")
            << QByteArray("my_TIMEr_TIME89") << std::optional<std::uint32_t>(89);
        QTest::newRow("digits up to what follows")
            << QByteArray("x_TIME12-y") << std::optional<std::uint32_t>(12);
        // 4294967295 is the largest value that fits in 32 bits. One more gives no time rather than
        // wrapping around.
        QTest::newRow("largest X time")
            << QByteArray("x_TIME4294967295") << std::optional<std::uint32_t>(4294967295U);
        QTest::newRow("past the largest X time")
            << QByteArray("x_TIME4294967296") << std::optional<std::uint32_t>();
        QTest::newRow("no marker") << QByteArray("host-1234-5") << std::optional<std::uint32_t>();
        QTest::newRow("no digits") << QByteArray("x_TIME") << std::optional<std::uint32_t>();
        // A time of 0 is treated as no time.
        QTest::newRow("the current time is no user's action")
            << QByteArray("x_TIME0") << std::optional<std::uint32_t>();
        QTest::newRow("empty") << QByteArray() << std::optional<std::uint32_t>();
    }
    void Time() {
        QFETCH(QByteArray, startupId);
        QFETCH(std::optional<std::uint32_t>, time);
        QCOMPARE(StartupTime(startupId), time);
    }
};

QTEST_APPLESS_MAIN(TStartupNotificationTest)
#include "StartupNotificationTest.moc"
