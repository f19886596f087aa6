#include "platform/operand_generation.h"
#include "core/shared_state.h"
#include "core/vb.h"

#include <QDateTime>
#include <QLineEdit>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

class ClockSeededSource : public RandomSource {
public:
    void reseed() override { m_engine.seed(quint64(QDateTime::currentMSecsSinceEpoch()) ^ m_engine()); }
    double next() override
    {
        m_last = std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
        return m_last;
    }
    double again() override { return m_last; }
private:
    std::mt19937_64 m_engine{12345};
    double m_last = 0.0;
};

RandomSource* g_source = nullptr;

RandomSource& source()
{
    static ClockSeededSource real;
    return g_source ? *g_source : real;
}

// The next value for a first operand: the last one again while the call
// counter is 0, else a new one.
double drawWithCounter()
{
    return OperandGenerator().DrawCounter == 0 ? source().again() : source().next();
}

// A decimal written out in full: a product below 1E-04 would take the E form
// ("1,2345E-05"), and its cut would keep "1,2345E", which is no number.
QString plainDecimalText(double x)
{
    QString text = vb::NumberText(x);
    if (!text.contains(QLatin1Char('E')))
        return text;
    text = QString::number(x, 'f', 18);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), vb::DecimalSeparator());
}

QString numberTextFor(double draw, bool integer)
{
    const GeneratorState& g = OperandGenerator();
    const double product = draw * double(g.DrawScale);
    QString text = integer ? QString::number(vb::CLng(product)) : plainDecimalText(product);
    return text.left(g.DrawLength + 1);
}

// The character of a code of the Windows-1252 page, or nothing when the page
// has no printable character there (127, 129, 141, 143, 144, 157, the soft
// hyphen 173): a proposal never shows a character drawn as a box.
QString ansiChar(int code)
{
    const char byte = char(code);
    QStringDecoder decoder("Windows-1252");
    const QString c = decoder.isValid() ? QString(decoder.decode(QByteArray(&byte, 1))) : QString(QChar(code));
    if (c.size() != 1 || !c.at(0).isPrint() || c.at(0) == QChar::ReplacementCharacter)
        return QString();
    return c;
}

void dropFinalComma(QString& text)
{
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
}

// Puts the sign in front and rewrites the number in its general form
// ("-0" -> "0", "12,30" -> "12,3"); a text that isn't a number stays as it is.
void applySign(QString& text, bool negative)
{
    double x = 0;
    const QString candidate = (negative ? QStringLiteral("-") : QString()) + text;
    if (vb::TextToDouble(candidate, x))
        text = vb::NumberText(x);
}

double numberOf(const QString& text)
{
    double x = 0;
    vb::TextToDouble(text, x);
    return x;
}

// The largest power the calculator writes whole, every digit exact.
constexpr double kLargestWholePower = 1e15;

// The exponent brought down, when the power would pass 10^15 (where the
// calculator writes an E form, or overflows: "61 ^ 641"), to what it was
// modulo one more than the largest exponent that stays below; whole
// non-negative operands only.
void keepPowerWhole(const QString& base, QString& exponent)
{
    double b = 0, e = 0;
    if (!vb::TextToDouble(base, b) || !vb::TextToDouble(exponent, e) || b != std::trunc(b) || e != std::trunc(e)
        || e < 0)
        return;
    const double magnitude = std::fabs(b);
    if (magnitude <= 1)
        return;
    int largest = 0;
    for (double power = magnitude; power < kLargestWholePower; power *= magnitude)
        ++largest;
    if (e > largest)
        exponent = QString::number(qint64(std::fmod(e, double(largest + 1))));
}

// A string of the concatenation is never empty (the calculator asks for
// both): one printable character, drawn.
void keepStringNonEmpty(QString& text)
{
    if (text.isEmpty())
        text = QChar(33 + std::clamp(int(source().next() * 94), 0, 93));
}

bool isDivision(const QString& operation)
{
    return operation == QStringLiteral("/") || operation == QStringLiteral("\\")
        || operation.compare(QStringLiteral("mod"), Qt::CaseInsensitive) == 0;
}

} // namespace

GeneratorState& OperandGenerator()
{
    static GeneratorState state;
    return state;
}

RandomSource* setRandomSource(RandomSource* s)
{
    RandomSource* previous = g_source;
    g_source = s;
    return previous;
}

void GenerateOperands(int maxDigits, int kind, QLineEdit* box1, QLineEdit* box2, QString* value1, QString* value2,
                      const QString& operation)
{
    using S = SharedState;
    GeneratorState& g = OperandGenerator();
    source().reseed();

    // Texts of the outputs, in the order Box1, Value1, Box2, Value2.
    QString t1, v1, t2, v2;
    if (kind == 1 || kind == 2) {
        const bool integer = kind == 2 || S::GenereEntierQlq || S::GenereEntier;
        if (box1)
            t1 = numberTextFor(drawWithCounter(), integer);
        if (value1)
            v1 = numberTextFor(drawWithCounter(), integer);
        if (box2)
            t2 = numberTextFor(source().next(), integer);
        if (value2)
            v2 = numberTextFor(source().next(), integer);
    } else if (kind == 3) {
        QString first, second;
        for (int step = 0; step < 10; ++step) {
            const int code1 = int(vb::CLng(drawWithCounter() * 254) % 254);
            const int code2 = int(vb::CLng(source().next() * 254) % 254);
            if (code1 >= 32)
                first += ansiChar(code1);
            if (code2 >= 32)
                second += ansiChar(code2);
        }
        t1 = first;
        t2 = second;
    } else {
        if (box1) t1 = box1->text();
        if (box2) t2 = box2->text();
        if (value1) v1 = *value1;
        if (value2) v2 = *value2;
    }

    const bool signs = !S::GenerePositif && kind != 2;
    const bool firstNegative = (g.DrawCounter % 2) != 0;
    const bool secondNegative = ((qint64(g.DrawScale) + g.DrawLength) % 2) != 0;
    auto finishFirst = [&](QString& t) {
        dropFinalComma(t);
        if (signs)
            applySign(t, firstNegative);
    };
    auto finishSecond = [&](QString& t) {
        dropFinalComma(t);
        if (signs)
            applySign(t, secondNegative);
    };
    if (box1) finishFirst(t1);
    if (value1) finishFirst(v1);
    if (box2) finishSecond(t2);
    if (value2) finishSecond(v2);

    if (operation == QStringLiteral("-") && S::GenerePositif) {
        if (box1 && box2 && numberOf(t2) > numberOf(t1))
            std::swap(t1, t2);
        else if (!box1 && !box2 && value1 && value2 && numberOf(v2) > numberOf(v1))
            std::swap(v1, v2);
    } else if (operation == QStringLiteral("^")) {
        if (box1 && box2)
            keepPowerWhole(t1, t2);
        if (value1 && value2)
            keepPowerWhole(v1, v2);
    } else if (operation == QStringLiteral("&")) {
        if (box1)
            keepStringNonEmpty(t1);
        if (box2)
            keepStringNonEmpty(t2);
    } else if (isDivision(operation)) {
        // No proposed divisor may be worth 0 (the cut decimal "0,0" included).
        double x = 0;
        if (box2 && vb::TextToDouble(t2, x) && x == 0)
            t2 = QStringLiteral("1");
        if (value2 && vb::TextToDouble(v2, x) && x == 0)
            v2 = QStringLiteral("1");
    }

    if (box1) box1->setText(t1);
    if (value1) *value1 = v1;
    if (box2) box2->setText(t2);
    if (value2) *value2 = v2;

    // Move the generator on for the next call.
    g.DrawCounter = qint16((g.DrawCounter + 1) % 32000);
    static const qint32 steps[] = {0, 1, 9, 99, 999, 9999, 99999, 999999, 9999999, 9999999};
    static const qint32 limits[] = {0, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    if (maxDigits >= 1 && maxDigits <= 9)
        g.DrawScale = qint32((qint64(g.DrawScale) + steps[maxDigits]) % limits[maxDigits]);
    if (maxDigits > 0) {
        g.DrawLength = qint16((g.DrawLength + 1) % maxDigits);
        if (g.DrawLength == 0)
            g.DrawLength = qint16((g.DrawScale % 2 == 0) ? maxDigits / 2 : maxDigits);
    }
}

int DrawWholeNumber(int largest)
{
    if (largest <= 0)
        return 0;
    source().reseed();
    const int drawn = int(source().next() * (double(largest) + 1.0));
    return std::clamp(drawn, 0, largest);
}
