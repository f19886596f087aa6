// The one reading of number text: the forms the program writes, read back
// by every box that takes numbers.
#include "support/logic_harness.h"
#include "core/number_reading.h"

class tst_NumberReading : public QObject {
    Q_OBJECT
private slots:
    // The value column is checked only when ok is true; rows that must fail carry 0.0 as a
    // placeholder.
    void readNumberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal comma") << "1079,152" << true << 1079.152;
        // A point is read as the decimal comma, so "1079.152" and "1079,152" give the same value.
        QTest::newRow("point read as the comma") << "1079.152" << true << 1079.152;
        QTest::newRow("point and a zero") << "1.0" << true << 1.0;
        QTest::newRow("groups apart with a no-break space") << QString::fromUtf8("1\u00A0079,152") << true << 1079.152;
        // A single blank, no-break space, narrow no-break space, figure space or thin space
        // between digit groups is accepted as a group separator.
        QTest::newRow("groups apart with a blank") << "1 079,152" << true << 1079.152;
        QTest::newRow("groups apart with a narrow no-break space") << QString::fromUtf8("4\u202F800") << true << 4800.0;
        QTest::newRow("three groups") << QString::fromUtf8("1\u00A0000\u00A0000") << true << 1e6;
        QTest::newRow("groups apart with a figure space") << QString::fromUtf8("12\u2007500,5") << true << 12500.5;
        // The minus sign U+2212 and the hyphen-minus both give a negative value.
        QTest::newRow("minus sign of the rules") << QString::fromUtf8("\u22123,5") << true << -3.5;
        QTest::newRow("hyphen minus") << "-3,5" << true << -3.5;
        QTest::newRow("exponent form") << "1,5E+20" << true << 1.5e20;
        QTest::newRow("blanks around") << "  42 " << true << 42.0;
        // Each row from here down to "sign alone" must return false and leave the variable
        // unchanged.
        QTest::newRow("letters after digits") << "12abc" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("a point and a comma") << "1.234,5" << false << 0.0;
        // A blank is accepted only between digit groups, so a blank just before the comma makes
        // the text unreadable.
        QTest::newRow("blank before the comma") << "1 ,5" << false << 0.0;
        // One separator between groups is accepted, but two in a row are refused.
        QTest::newRow("two blanks between groups") << "4  800" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("sign alone") << "-" << false << 0.0;
        // A word processor's number as it looks, or none: never a part of it.
        QTest::newRow("non-breaking hyphen") << QStringLiteral("\u20117") << true << -7.0;
        QTest::newRow("hyphen") << QStringLiteral("\u20103,5") << true << -3.5;
        // A soft hyphen between digits is dropped rather than read, so "2", soft hyphen, "7" reads
        // as 27.
        QTest::newRow("soft hyphen inside") << QStringLiteral("2\u00AD7") << true << 27.0;
        QTest::newRow("word joiner inside") << QStringLiteral("1\u20600000") << true << 10000.0;
        QTest::newRow("zero-width space and byte-order mark")
            << QStringLiteral("\uFEFF4\u200B5,2") << true << 45.2;
        QTest::newRow("groups apart with a thin space") << QStringLiteral("1\u2009000\u2009000") << true << 1e6;
        // The soft hyphen is dropped even beside a group separator, so the text still reads as
        // 4800.
        QTest::newRow("a soft hyphen beside a group blank") << QStringLiteral("4\u00A0\u00AD800") << true << 4800.0;
        // Unicode fraction characters and the fraction slash are refused, not turned into
        // decimals.
        QTest::newRow("a fraction character") << QStringLiteral("3\u00BD") << false << 0.0;
        QTest::newRow("three quarters") << QStringLiteral("\u00BE") << false << 0.0;
        QTest::newRow("the fraction slash") << QStringLiteral("3\u20444") << false << 0.0;
        // The en dash is not taken as a sign, unlike U+2010 and U+2011 above.
        QTest::newRow("en dash") << QStringLiteral("\u20137") << false << 0.0;
        QTest::newRow("a soft hyphen alone") << QStringLiteral("\u00AD") << false << 0.0;
    }
    void readNumberText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // x starts at -7, and a failed read must leave it exactly there, as the second QCOMPARE
        // checks.
        double x = -7;
        QCOMPARE(ReadNumberText(text, x), ok);
        QCOMPARE(x, ok ? value : -7.0);
    }

    void numberTextAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        // The "-" in this column stands for std::nullopt, so one column can hold both outcomes.
        QTest::addColumn<QString>("typed"); // "-" for no number
        QTest::newRow("no-break space") << QString::fromUtf8("4\u00A0800") << "4800";
        QTest::newRow("blank") << "4 800" << "4800";
        QTest::newRow("point") << "1.5" << "1,5";
        QTest::newRow("minus sign") << QString::fromUtf8("\u2212 2") << "-";
        QTest::newRow("minus sign before digits") << QString::fromUtf8("\u22122") << "-2";
        QTest::newRow("letters") << "12abc" << "-";
        // The exponent form comes back unchanged in its typed form.
        QTest::newRow("exponent") << "1,5E+20" << "1,5E+20";
    }
    void numberTextAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        const std::optional<QString> got = NumberTextAsTyped(text);
        QCOMPARE(got.value_or(QStringLiteral("-")), typed);
    }

    // A key or a paste put between the box's text left and right of it: the
    // paste is read by itself and whole, then the box's text must be a
    // number of the box's form that fits.
    void insertIntoNumber_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("result"); // "!" refused, "=" a key past the limit
        // A one-character QString holding U+0000, used to build pastes with a nul inside them.
        const QString nul = QString(QChar(0));
        // The "number" form keeps every default of NumberForm; insertIntoNumber changes fields
        // only for "line" and "count".
        QTest::newRow("paste in an empty box") << "number" << "" << "4 800" << "" << "4800";
        QTest::newRow("paste with a point") << "number" << "" << "1.5" << "" << "1,5";
        QTest::newRow("paste with the minus sign") << "number" << "" << "\u22123" << "" << "-3";
        QTest::newRow("signed paste before digits") << "number" << "" << "-3" << "7" << "-37";
        // The sign would land after a digit, so the signed paste is refused, while the same paste
        // before "7" gives "-37".
        QTest::newRow("signed paste after digits") << "number" << "7" << "\u22123" << "" << "!";
        // The paste "0 ,790152" has a blank before its comma, which a read refuses. So it is
        // refused even though the box's text would join into a readable number.
        QTest::newRow("paste judged by itself, not by the 0 beside it") << "number" << "" << "0 ,790152" << "0" << "!";
        QTest::newRow("same paste after a 5") << "number" << "5" << "0 ,790152" << "" << "!";
        QTest::newRow("number pasted before a digit") << "number" << "" << "0,79" << "5" << "0,795";
        // The box would hold two commas; a point typed as a key counts as a separator too, as the
        // next row shows.
        QTest::newRow("second separator by a paste") << "number" << "2," << "1,5" << "" << "!";
        QTest::newRow("second separator by a key") << "number" << "2,5" << "." << "" << "!";
        QTest::newRow("sign key in the middle") << "number" << "7" << "-" << "" << "!";
        QTest::newRow("sign key in front") << "number" << "" << "-" << "7" << "-7";
        // A lone sign typed as a key is taken as a number in progress, but "--" pasted is refused
        // because a paste must read as a number by itself.
        QTest::newRow("sign key alone") << "number" << "" << "-" << "" << "-";
        QTest::newRow("sign pasted alone") << "number" << "" << "--" << "" << "!";
        QTest::newRow("letters") << "number" << "" << "12abc" << "" << "!";
        QTest::newRow("nul inside") << "number" << "" << "12" + nul + " 34,5" << "" << "!";
        // ReadNumberText accepts "1,5E+20", but these rows expect a paste into a number box to
        // refuse the exponent form.
        QTest::newRow("exponent pasted") << "number" << "" << "1,5E+20" << "" << "!";
        // A box already holding non-number text accepts a digit key or a readable paste appended
        // to it, but refuses letters.
        QTest::newRow("a text held: a digit typed") << "number" << "ab c" << "5" << "" << "ab c5";
        QTest::newRow("a text held: a letter typed") << "number" << "ab c" << "x" << "" << "!";
        QTest::newRow("a text held: a number pasted") << "number" << "ab" << "1 5" << "" << "ab15";
        QTest::newRow("a text held: letters pasted") << "number" << "ab" << "cd" << "" << "!";
        // Groups are joined before the 4-character limit is checked: "1 250" becomes "1250" and
        // fits, while "12 345" becomes 5 characters and is refused.
        QTest::newRow("line: groups read before the limit") << "line" << "" << "1 250" << "" << "1250";
        QTest::newRow("line: too long a paste") << "line" << "" << "12 345" << "" << "!";
        // 1 << 20 gives a paste of 1048576 digits, far past the limit of 4.
        QTest::newRow("line: a megabyte of digits") << "line" << "" << QString(1 << 20, QLatin1Char('1')) << "" << "!";
        QTest::newRow("line: nul inside") << "line" << "" << "12" + nul + " 34,5" << "" << "!";
        QTest::newRow("line: paste beside a digit") << "line" << "1" << "25" << "" << "125";
        QTest::newRow("line: paste making five characters") << "line" << "12" << "345" << "" << "!";
        // With keysFree set, a letter key is taken here and left for the box's own filter to
        // judge.
        QTest::newRow("line: a letter typed is the filter's") << "line" << "12" << "a" << "" << "12a";
        // A key that would pass the limit gives Full rather than Refused, so the two outcomes stay
        // apart.
        QTest::newRow("line: a fifth key") << "line" << "1234" << "5" << "" << "=";
        QTest::newRow("count: one digit") << "count" << "" << "7" << "" << "7";
        QTest::newRow("count: two digits in one") << "count" << "" << "12" << "" << "!";
        // The "count" form allows no zero, so "10" is refused; "12" is refused because it needs
        // two characters when only one is allowed.
        QTest::newRow("count: a zero") << "count" << "" << "10" << "" << "!";
        QTest::newRow("count: a second key") << "count" << "7" << "8" << "" << "=";
        QTest::newRow("count: groups apart") << "count" << "" << "4\u00A0800" << "" << "!";
        QTest::newRow("a hyphen pasted") << "number" << "" << QStringLiteral("\u20117") << "" << "-7";
        QTest::newRow("a hyphen key in front") << "number" << "" << QStringLiteral("\u2011") << "7" << "-7";
        QTest::newRow("a hyphen key in the middle") << "number" << "7" << QStringLiteral("\u2010") << "" << "!";
        QTest::newRow("a soft hyphen inside a paste") << "number" << "" << QStringLiteral("2\u00AD7") << "" << "27";
        QTest::newRow("a soft hyphen key") << "number" << "2" << QStringLiteral("\u00AD") << "" << "!";
        QTest::newRow("a word joiner inside a paste") << "number" << "" << QStringLiteral("1\u20600000") << "" << "10000";
        QTest::newRow("thin spaces between groups") << "number" << "" << QStringLiteral("4\u2009800") << "" << "4800";
        QTest::newRow("a fraction character pasted") << "number" << "" << QStringLiteral("3\u00BD") << "" << "!";
        QTest::newRow("a fraction character key") << "number" << "3" << QStringLiteral("\u00BD") << "" << "!";
        // The count form has no sign, so even a hyphen that a number box accepts as a minus is
        // refused here.
        QTest::newRow("count: a hyphen key") << "count" << "" << QStringLiteral("\u2011") << "" << "!";
    }
    void insertIntoNumber()
    {
        QFETCH(QString, form);
        QFETCH(QString, before);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        QFETCH(QString, result);
        NumberForm f;
        if (form == QLatin1String("line")) {
            f.anyNumber = true;
            f.keysFree = true;
            f.maxLength = 4;
        } else if (form == QLatin1String("count")) {
            // The chained assignment turns off sign, decimals and zero together.
            f.sign = f.decimals = f.zero = false;
            f.maxLength = 1;
        }
        // One character here stands for a key, more for a paste.
        const NumberInsertion got = InsertIntoNumber(before, inserted, after, f,
                                                     inserted.size() == 1 ? NumberEntry::Key : NumberEntry::Paste);
        if (result == QLatin1String("!")) {
            QCOMPARE(got.outcome, NumberInsertion::Refused);
        } else if (result == QLatin1String("=")) {
            QCOMPARE(got.outcome, NumberInsertion::Full);
        } else {
            QCOMPARE(got.outcome, NumberInsertion::Taken);
            QCOMPARE(got.text, result);
            // A Taken result must keep the box's left text as a prefix and have its caret just
            // before the right text, so the caret sits after what was inserted.
            QVERIFY(got.text.startsWith(before));
            QCOMPARE(got.text.mid(got.caret), after);
        }
    }

    void digitGroupsJoinedKeepsTheRest()
    {
        // Group separators between digits are removed and the minus sign becomes a hyphen-minus,
        // while the point in "1.5" and the blanks around operators stay as they are.
        QCOMPARE(DigitGroupsJoined(QString::fromUtf8("4\u00A0800*x \u2212 1.5")), QStringLiteral("4800*x - 1.5"));
        // A blank between a digit and a letter does not join groups, so "2 x" is unchanged.
        QCOMPARE(DigitGroupsJoined(QStringLiteral("2 x")), QStringLiteral("2 x"));
        // The thin space between digits goes, the soft hyphen is dropped, and U+2011 becomes a
        // hyphen-minus.
        QCOMPARE(DigitGroupsJoined(QStringLiteral("4\u2009800\u00AD*x \u2011 1")), QStringLiteral("4800*x - 1"));
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_NumberReading)
#include "tst_number_reading.moc"
