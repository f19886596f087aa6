// The one way the program paints a text of its own: the text drawn into its
// box, and the watcher told of every text, with whether it needs more room
// than the box gives; a label of a drawing placed by its corner has the rest
// of the picture as its box.
#include "support/harness.h"

#include "core/display_list.h"
#include "platform/display_renderer.h"
#include "platform/painted_text.h"
#include "support/clipped_text.h"

#include <QImage>
#include <QPainter>

using platform::PaintedText;

Q_DECLARE_METATYPE(QRectF)

class tst_PaintedText : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }
    // The watcher captures a list local to its test; clearing it here keeps a later test from
    // calling into a list that is gone.
    void cleanup() { platform::setPaintedTextWatcher({}); }

    void reportsWhatItsBoxCuts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("tall");
        // A right-aligned single line, so a value cut by its box loses its leftmost characters,
        // here the sign.
        const int right = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
        QTest::newRow("a value with room") << "-700000" << QRectF(0, 0, 200, 20) << right << false << false;
        QTest::newRow("a value that loses its sign in a narrow box")
            << "-700000" << QRectF(0, 0, 30, 20) << right << true << false;
        QTest::newRow("a line in a box too low for it") << "-700000" << QRectF(0, 0, 200, 4) << right << false << true;
        QTest::newRow("words wrapped onto lines the box holds")
            << "Quotient de la division" << QRectF(0, 0, 90, 200) << int(Qt::AlignLeft | Qt::TextWordWrap) << false
            << false;
        QTest::newRow("words wrapped onto more lines than the box holds")
            << "Quotient de la division" << QRectF(0, 0, 90, 20) << int(Qt::AlignLeft | Qt::TextWordWrap) << false
            << true;
        // A single word cannot be broken at a wrap, so it runs past the width while the lines
        // still fit the height.
        QTest::newRow("a word longer than the wrapped line")
            << "Anticonstitutionnellement" << QRectF(0, 0, 40, 200) << int(Qt::AlignLeft | Qt::TextWordWrap) << true
            << false;
        // TextDontClip still paints beyond the box, but the report is still "wide": it measures
        // the text against the box, whether or not anything is clipped.
        QTest::newRow("not clipped, still too wide")
            << "123456789" << QRectF(0, 0, 10, 20) << int(Qt::AlignLeft | Qt::TextDontClip) << true << false;
    }
    void reportsWhatItsBoxCuts()
    {
        QFETCH(QString, text);
        QFETCH(QRectF, box);
        QFETCH(int, flags);
        QFETCH(bool, wide);
        QFETCH(bool, tall);
        QList<PaintedText> told;
        platform::setPaintedTextWatcher([&told](const PaintedText& t) { told << t; });
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font = painter.font();
        // A fixed pixel size keeps each row's verdict independent of the platform's default font.
        font.setPixelSize(12);
        painter.setFont(font);
        // The last argument is passed through unchanged as the report's where field.
        platform::DrawTextInBox(painter, box, flags, text, QStringLiteral("essai › case"));
        painter.end();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].where, QStringLiteral("essai › case"));
        QCOMPARE(told[0].text, text);
        QCOMPARE(told[0].box, box);
        QCOMPARE(told[0].wide(), wide);
        QCOMPARE(told[0].tall(), tall);
        QCOMPARE(told[0].whole(), !wide && !tall);
        // The text is painted, whatever its box.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        QVERIFY(ink > 0);
    }

    void withoutWatcherNothingIsTold()
    {
        QList<PaintedText> told;
        // With no watcher left by cleanup, the setter returns an empty one, and clearing then
        // returns the one just set.
        auto previous = platform::setPaintedTextWatcher([&told](const PaintedText& t) { told << t; });
        QVERIFY(!previous);
        previous = platform::setPaintedTextWatcher({});
        QVERIFY(bool(previous));
        QImage image(50, 20, QImage::Format_RGB32);
        QPainter painter(&image);
        // The text is far too wide for a 5 by 5 box, which would be reported if a watcher were
        // still set.
        platform::DrawTextInBox(painter, QRectF(0, 0, 5, 5), Qt::AlignLeft, QStringLiteral("123456"), QString());
        QVERIFY(told.isEmpty());
    }

    void aDrawingsLabelHasTheRestOfThePicture_data()
    {
        // setScale maps (0, 10) to the top left and (10, 0) to the bottom right, so y grows
        // upwards.
        QTest::addColumn<QPointF>("topLeft");   // in the list's units, 0 .. 10 across and up
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a label well inside") << QPointF(1, 9) << "-25" << true;
        QTest::newRow("a label running off the right edge") << QPointF(9.5, 9) << "-123456" << false;
        // The point is the label's top left, so text placed just above the bottom edge runs below
        // the picture.
        QTest::newRow("a label below the bottom edge") << QPointF(1, 0.01) << "-25" << false;
        QTest::newRow("a label left of the picture") << QPointF(-1, 5) << "5" << false;
    }
    void aDrawingsLabelHasTheRestOfThePicture()
    {
        QFETCH(QPointF, topLeft);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        QList<PaintedText> told;
        platform::setPaintedTextWatcher([&told](const PaintedText& t) { told << t; });
        DisplayList list;
        list.setScale(QPointF(0, 10), QPointF(10, 0));
        list.label(topLeft, text, DrawColour::Rgb(0, 255, 0), 6);
        QImage image(200, 200, QImage::Format_RGB32);
        QPainter painter(&image);
        // The canvas's name becomes each report's where; in the overlap test it is read back split
        // at " › " into the window and the control.
        platform::PainterCanvas canvas(painter, QRectF(0, 0, 200, 200), 1.0, QStringLiteral("Calculator › picGraph"));
        platform::RenderDisplayList(list, canvas, QRectF(0, 0, 200, 200));
        painter.end();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].where, QStringLiteral("Calculator › picGraph"));
        QCOMPARE(told[0].text, text);
        QCOMPARE(told[0].whole(), whole);
    }

    // On a picture, a text over another one on view there, or a title over
    // the plot it must leave clear, is found; a text drawn again over itself
    // or over what a clearing took away is not.
    void overlapsOnAPictureAreFound_data()
    {
        QTest::addColumn<QPointF>("second");  // where the second label goes, in units 0 .. 10
        QTest::addColumn<bool>("clearedBetween");
        QTest::addColumn<QPointF>("title");   // the title's top left; the plot is 0 .. 8 up
        QTest::addColumn<QStringList>("found");
        QTest::newRow("apart, title above the plot")
            << QPointF(1, 3) << false << QPointF(1, 9.8) << QStringList{};
        QTest::newRow("a label over another") << QPointF(1.2, 5) << false << QPointF(1, 9.8)
                                              << QStringList{"-25 over \"-25\""};
        // The same text at the same place is only drawn again, so it is not an overlap.
        QTest::newRow("the same label drawn again") << QPointF(1, 5) << false << QPointF(1, 9.8) << QStringList{};
        // clearFirst wipes the first list's label before the second is drawn, so nothing is on
        // view under it.
        QTest::newRow("over a label cleared away") << QPointF(1.2, 5) << true << QPointF(1, 9.8) << QStringList{};
        // The plot reaches 8 up; a title whose top is at 8.2 runs down into it, while one at 9.8
        // stays above it.
        QTest::newRow("a title over the plot") << QPointF(1, 3) << false << QPointF(1, 8.2)
                                               << QStringList{"y=x over the plot"};
    }
    void overlapsOnAPictureAreFound()
    {
        QFETCH(QPointF, second);
        QFETCH(bool, clearedBetween);
        QFETCH(QPointF, title);
        QFETCH(QStringList, found);
        // The watch gathers what is painted for the duration of the test and reports overlaps
        // through overlapping().
        calvorin::test::PaintedTextWatch watch;
        QImage image(200, 200, QImage::Format_RGB32);
        QPainter painter(&image);
        const QRectF area(0, 0, 200, 200);
        platform::PainterCanvas canvas(painter, area, 1.0, QStringLiteral("Calculator › picGraph"));
        DisplayList first;
        first.setScale(QPointF(0, 10), QPointF(10, 0));
        first.label(QPointF(1, 5), QStringLiteral("-25"), DrawColour::Rgb(0, 255, 0), 6);
        // The first list is drawn on the same canvas as the next, so its label is still on view
        // when the next list is drawn.
        platform::RenderDisplayList(first, canvas, area);
        DisplayList next;
        next.setScale(QPointF(0, 10), QPointF(10, 0));
        next.clearFirst = clearedBetween;
        next.label(second, QStringLiteral("-25"), DrawColour::Rgb(0, 255, 0), 6);
        next.title(title, QStringLiteral("y=x"), DrawColour::Rgb(0, 255, 0), 6);
        // clearOf is given only to the last item added, the title: the area from (0, 8) to (10, 0)
        // is the plot it must leave clear.
        next.items.back().clearOf = {QPointF(0, 8), QPointF(10, 0)};
        platform::RenderDisplayList(next, canvas, area);
        painter.end();
        QStringList seen;
        for (const auto& f : watch.overlapping()) {
            QCOMPARE(f.window, QStringLiteral("Calculator"));
            QCOMPARE(f.control, QStringLiteral("picGraph"));
            // Each overlap is written as the text, then what it covers, so one string compares
            // both.
            seen << f.text + QStringLiteral(" over ") + f.by;
        }
        QCOMPARE(seen, found);
    }
};

CALVORIN_TEST_MAIN(tst_PaintedText)
#include "tst_painted_text.moc"
