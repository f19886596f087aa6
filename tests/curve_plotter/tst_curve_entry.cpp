// The Graphe key's entry, scripted against a port made of strings.
#include "core/message_style.h"
#include "core/vb.h"
#include "curve_plotter/logic/curve_entry.h"
#include "curve_plotter/logic/typed_function.h"
#include "support/curve_entry_port.h"
#include "support/logic_harness.h"

namespace {

// The entry alone: drawings hand back the test's fault.
struct EntryAlonePort : RecordingCurvePort {
    // drawsFamilies stays false, so each drawing hands back port.fault; the drawing is still
    // counted in port.drawings.
    EntryAlonePort() { drawsFamilies = false; }
};

} // namespace

class TestCurveEntry : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    void readsValueBehindLabel_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        // The value is read after the "a =" label and needs a decimal comma: "2.5" with a point is
        // refused.
        QTest::newRow("comma") << "a =2,5" << true << 2.5;
        QTest::newRow("blank behind label") << "a = 2,5" << true << 2.5;
        QTest::newRow("negative") << "a =-3" << true << -3.0;
        QTest::newRow("prompt untouched") << "a =?" << false << 0.0;
        QTest::newRow("point") << "a =2.5" << false << 0.0;
        // Groups split by a blank or a no-break space are joined, so "4 800" reads as 4800.
        QTest::newRow("groups apart with a no-break space") << QStringLiteral("a =4\u00A0800") << true << 4800.0;
        QTest::newRow("groups apart with a blank") << "a =4 800" << true << 4800.0;
        // Without its label the text is refused, even though it holds a number.
        QTest::newRow("label erased") << "5" << false << 0.0;
        QTest::newRow("empty") << "a =" << false << 0.0;
        // Only the first 50 characters after the label are read: "1" and 49 zeros fill them, so
        // the trailing "x" is dropped and the value is 1e49.
        QTest::newRow("first 50 characters only") << QString("a =1" + QString(49, '0') + "x") << true << 1e49;
    }
    void readsValueBehindLabel()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        EntryAlonePort port;
        CurveEntry entry(port);
        port.display = typed;
        // Shape 0 is the line ax + by = c. An accepted value is stored, written to the tape
        // through vb::NumberText, and followed by the "b =?" prompt with the step raised. A
        // refused value gives an exclamation message and leaves the tape, the display and the step
        // untouched.
        entry.press(0);
        if (accepted) {
            QVERIFY(port.messages.isEmpty());
            QCOMPARE(entry.Params.value("a"), value);
            QCOMPARE(port.tape.last(), "a = " + vb::NumberText(value));
            QCOMPARE(port.display, QStringLiteral("b =?"));
            QCOMPARE(entry.EntryStep, 1);
        } else {
            QCOMPARE(port.messages,
                     QStringList{QStringLiteral("Entrez la valeur du paramètre à l'endroit de ?.\rFaites attention "
                                                "à la virgule.")});
            QCOMPARE(port.styles.at(0), int(MsgBoxStyle::Exclamation));
            QVERIFY(port.tape.isEmpty());
            QCOMPARE(port.display, typed);
            QCOMPARE(entry.EntryStep, 0);
        }
    }

    void wholeLine()
    {
        EntryAlonePort port;
        CurveEntry entry(port);
        port.tape << "ax + by = c";
        port.display = "a =?";
        port.display = "a =?";
        entry.press(0); // bad value twice: still the first step
        entry.press(0);
        QCOMPARE(entry.EntryStep, 0);
        QCOMPARE(port.messages.size(), 2);
        QVERIFY(port.tapeShown);
        QVERIFY(!port.graphShown);

        port.display = "a =0";
        entry.press(0);
        QCOMPARE(port.display, QStringLiteral("b =?"));
        port.display = "b =0";
        // The pair is refused when b is entered: the step stays at 1, the display keeps "b =0",
        // and the tape gains no "b" line.
        entry.press(0); // a and b both 0
        QCOMPARE(port.messages.last(), QStringLiteral("a et b ne peuvent pas être nuls en même temps."));
        QCOMPARE(port.styles.last(), int(MsgBoxStyle::OKOnly));
        QCOMPARE(port.display, QStringLiteral("b =0"));
        QCOMPARE(port.tape, (QStringList{"ax + by = c", "a = 0"}));
        QCOMPARE(entry.EntryStep, 1);
        // LastPromptShown becomes true only once the last prompt, "c =?", is on the display.
        QVERIFY(!entry.LastPromptShown);

        port.display = "b =4";
        entry.press(0);
        QCOMPARE(port.display, QStringLiteral("c =?"));
        QVERIFY(entry.LastPromptShown);
        QCOMPARE(port.tape, (QStringList{"ax + by = c", "a = 0", "b = 4"}));
        QCOMPARE(port.drawings, 0);

        // The last value draws at once. After the drawing the tape holds only "c = 10", and the
        // display and title show a = 0 as "0x". The key is disabled and set back to "NUMS", the
        // step returns to 0, and SavedStep records the three values.
        port.display = "c =10";
        entry.press(0);
        QCOMPARE(port.drawings, 1);
        QVERIFY(port.graphShown);
        QCOMPARE(port.tape, QStringList{"c = 10"});
        QCOMPARE(port.display, QStringLiteral("0x+4y=10"));
        QCOMPARE(port.drawnTitle, QStringLiteral("0x+4y=10"));
        QCOMPARE(port.drawnParams.value("b"), 4.0);
        QCOMPARE(port.caption, QStringLiteral("Calculatrice"));
        QVERIFY(!port.keyEnabled);
        QCOMPARE(port.keyKind, QStringLiteral("NUMS"));
        QCOMPARE(entry.EntryStep, 0);
        QCOMPARE(entry.SavedStep, 3);
        QVERIFY(entry.LastDrawing);
        QCOMPARE(entry.LastDrawing->params.value("c"), 10.0);
    }

    // A first drawing succeeds: a = 1 gives "x" and b = -3 gives "-3y" in the title "x-3y=6".
    void drawingFailure()
    {
        EntryAlonePort port;
        CurveEntry entry(port);
        for (const char* typed : {"a =1", "b =-3", "c =6"}) {
            port.display = typed;
            entry.press(0);
        }
        QCOMPARE(port.drawnTitle, QStringLiteral("x-3y=6"));
        QVERIFY(entry.LastDrawing);

        entry.restart();
        // The key is set back as it stands before a drawing, so the check below shows that a
        // failed drawing leaves it alone.
        port.keyEnabled = true;
        port.keyKind = "GRAPH";
        port.fault = PlotFault{6, "Dépassement de capacité"};
        for (const char* typed : {"a =2", "b =1", "c =1"}) {
            port.display = typed;
            entry.press(0);
        }
        // The message joins a fixed sentence, "Erreur n°. " with the fault's number and
        // "Description: " with its text, each part separated by \r.
        QCOMPARE(port.messages, QStringList{"Il est impossible de tracer le graphique avec ses paramètres.\rErreur n°. 6\r"
                                            "Description: Dépassement de capacité"});
        QCOMPARE(port.keyKind, QStringLiteral("GRAPH"));
        QCOMPARE(entry.EntryStep, 0);
        // The print keeps the last finished drawing.
        QCOMPARE(entry.LastDrawing->title, QStringLiteral("x-3y=6"));
    }

    // restart drops the step back to 0 but keeps the values already entered: b stays 8 until it is
    // typed again, and nothing is drawn.
    void newCurveMidEntry()
    {
        EntryAlonePort port;
        CurveEntry entry(port);
        port.display = "a =7";
        entry.press(0);
        port.display = "b =8";
        entry.press(0);
        QVERIFY(entry.LastPromptShown);
        entry.restart();
        port.display = "a =5";
        entry.press(0);
        QCOMPARE(entry.EntryStep, 1);
        QCOMPARE(entry.Params.value("a"), 5.0);
        QCOMPARE(entry.Params.value("b"), 8.0); // kept in its slot
        QCOMPARE(port.display, QStringLiteral("b =?"));
        QCOMPARE(port.drawings, 0);
    }

    // Shape 24 reads the function after "y =", with or without a blank, and draws in a single
    // press.
    void typedFunction_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("readable");
        QTest::newRow("sine") << "y = sin(x)*x^2" << "sin(x)*x^2" << true;
        QTest::newRow("exp") << "y =exp(x)" << "exp(x)" << true;
        QTest::newRow("unreadable") << "y = sin(x" << "sin(x" << false;
    }
    void typedFunction()
    {
        QFETCH(QString, display);
        QFETCH(QString, function);
        QFETCH(bool, readable);
        EntryAlonePort port;
        CurveEntry entry(port);
        port.display = display;
        entry.press(24);
        QCOMPARE(entry.Params.TypedFunctionText, function);
        // The caption shows the function behind "y=", and the display keeps the typed text rather
        // than a title.
        QCOMPARE(port.caption, "Calculatrice [y=" + function + "]");
        QCOMPARE(port.drawings, 1);
        QCOMPARE(port.drawnTitle, function);
        QVERIFY(port.graphShown);
        QVERIFY(!port.keyEnabled);
        QCOMPARE(entry.EntryStep, 0);
        QCOMPARE(port.display, display); // the display keeps the typed text
        QCOMPARE(port.keyKind, QStringLiteral("NUMS"));
        if (readable) {
            QVERIFY(port.messages.isEmpty());
            QCOMPARE(entry.LastDrawing->shape, 24);
        } else {
            QCOMPARE(port.messages, QStringList{TypedFunctionSyntaxMessage(function)});
            QCOMPARE(port.styles.at(0), int(MsgBoxStyle::Exclamation));
            QVERIFY(!entry.LastDrawing);
        }
    }

    // With the key disabled, pressing shape 23 selects once, clears the display, resets the
    // caption and key kind, and shows no message.
    void pressWithoutStep()
    {
        EntryAlonePort port;
        CurveEntry entry(port);
        port.keyEnabled = false;
        port.display = "x";
        entry.press(23);
        QCOMPARE(port.selections, 1);
        QCOMPARE(port.display, QString());
        QCOMPARE(port.caption, QStringLiteral("Calculatrice"));
        QCOMPARE(port.keyKind, QStringLiteral("NUMS"));
        QVERIFY(port.messages.isEmpty());
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestCurveEntry)
#include "tst_curve_entry.moc"
