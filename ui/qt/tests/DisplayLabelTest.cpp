#include "DisplayLabel.h"

#include "WindowsFont.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>

using namespace tikomer;

namespace {

// The pixels on screen of `widget`, as its window's backing store holds them.
QImage OnScreen(QWidget& widget) {
    const QPoint origin = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), origin.x(), origin.y(), widget.width(),
                     widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage Painted(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TDisplayLabelTest : public QObject {
    Q_OBJECT

private slots:
    // A new text repaints only the digits that changed, and what the screen then shows is what
    // painting the whole display anew shows, and what a plain label with that text shows.
    void ANewTextLooksAsIfDrawnWhole_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("a second") << "00:00:00:08"
                                  << "00:00:00:09";
        QTest::newRow("ten seconds") << "00:00:00:19"
                                     << "00:00:00:20";
        QTest::newRow("a minute") << "00:00:00:59"
                                  << "00:00:01:00";
        QTest::newRow("a day") << "00:23:59:59"
                               << "01:00:00:00";
        QTest::newRow("the first digit of days") << "09:23:59:59"
                                                 << "10:00:00:00";
        QTest::newRow("one and seven, narrow and wide") << "11:11:11:11"
                                                        << "11:11:11:17";
    }
    void ANewTextLooksAsIfDrawnWhole() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(200, 60);
        auto* display = new TDisplayLabel(before, &window);
        display->setFont(WindowsFont(32));
        display->move(4, 19);
        display->adjustSize();
        auto* label = new QLabel(after, &window);
        label->setFont(display->font());
        label->setGeometry(display->geometry());
        label->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage old = OnScreen(*display);

        display->ShowText(after);

        QCOMPARE(display->text(), after);
        const QImage shown = OnScreen(*display);
        QVERIFY(shown != old);
        QCOMPARE(shown, Painted(*display));
        QCOMPARE(shown, Painted(*label));
    }

    // The display measures its text as a plain label does, so that it stands where one would.
    void SizesItselfAsALabel() {
        const QString text = QStringLiteral("00:00:00:00");
        TDisplayLabel display(text, nullptr);
        QLabel label(text);
        for (const int pixelSize : {11, 19, 32}) {
            display.setFont(WindowsFont(pixelSize));
            label.setFont(display.font());
            QCOMPARE(display.sizeHint(), label.sizeHint());
        }
    }
};

QTEST_MAIN(TDisplayLabelTest)
#include "DisplayLabelTest.moc"
