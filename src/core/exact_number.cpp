#include "core/exact_number.h"

#include "core/vb.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace vb {

namespace {

// Past this size a fraction is no value a pupil built by hand, and it goes
// on as a double, as every value did before.
constexpr size_t kMaxBits = 4096;
// A decimal exponent beyond this is outside the doubles' range whatever the
// digits before it (a pasted text of a thousand zeros included).
constexpr long kMaxDecimalExponent = 2000;

mpz_class tenTo(unsigned long n)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

// The double nearest to n/d (n, d > 0), ties to even, for values in the
// normal range; beyond it an infinity, below it the nearest the ldexp gives.
double nearestDouble(const mpz_class& n, const mpz_class& d)
{
    // Find e with 2^52 <= n / (d * 2^e) < 2^53.
    long e = long(mpz_sizeinbase(n.get_mpz_t(), 2)) - long(mpz_sizeinbase(d.get_mpz_t(), 2)) - 53;
    mpz_class q, r, a, b;
    for (;;) {
        a = n;
        b = d;
        if (e > 0)
            mpz_mul_2exp(b.get_mpz_t(), b.get_mpz_t(), mp_bitcnt_t(e));
        else if (e < 0)
            mpz_mul_2exp(a.get_mpz_t(), a.get_mpz_t(), mp_bitcnt_t(-e));
        mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
        const size_t bits = mpz_sizeinbase(q.get_mpz_t(), 2);
        if (bits > 53)
            ++e;
        else if (bits < 53)
            --e;
        else
            break;
    }
    const int half = cmp(mpz_class(2 * r), b);
    if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t())))
        ++q;
    if (e > 2000)
        return std::numeric_limits<double>::infinity();
    if (e < -2000)
        return 0;
    return std::ldexp(q.get_d(), int(e));
}

double nearestDouble(const mpq_class& x)
{
    const int s = sgn(x);
    if (s == 0)
        return 0;
    const mpz_class n = abs(x.get_num());
    const double v = nearestDouble(n, x.get_den());
    return s < 0 ? -v : v;
}

// Whether n/d has a decimal form: d has no prime factor but 2 and 5. Sets
// the number of decimals it needs.
bool decimalForm(const mpz_class& d, unsigned long& decimals)
{
    mpz_class rest = d;
    const mp_bitcnt_t twos = mpz_scan1(rest.get_mpz_t(), 0);
    mpz_fdiv_q_2exp(rest.get_mpz_t(), rest.get_mpz_t(), twos);
    mpz_class five(5);
    const unsigned long fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), five.get_mpz_t());
    decimals = std::max<unsigned long>(twos, fives);
    return rest == 1;
}

// Whether digits cut after the fifteenth round up: beyond a half, or an
// exact half after an odd fifteenth digit (to even, as the doubles' texts).
bool roundsUp(const QString& digits)
{
    const QChar next = digits.at(15);
    if (next > QLatin1Char('5'))
        return true;
    if (next < QLatin1Char('5'))
        return false;
    for (qsizetype i = 16; i < digits.size(); ++i) {
        if (digits.at(i) != QLatin1Char('0'))
            return true;
    }
    return (digits.at(14).unicode() - '0') % 2 == 1;
}

// The decimal exponent of a value q > 0: e with 10^e <= q < 10^(e+1), from
// the estimate its double gives.
long decimalExponent(const mpq_class& q, double nearest)
{
    auto power = [](long e) {
        return e >= 0 ? mpq_class(tenTo(static_cast<unsigned long>(e)))
                      : mpq_class(mpz_class(1), tenTo(static_cast<unsigned long>(-e)));
    };
    long e = long(std::floor(std::log10(nearest)));
    while (q < power(e))
        --e;
    while (q >= power(e + 1))
        ++e;
    return e;
}

// The first n significant digits of a value q > 0 of decimal exponent e, cut.
std::string leadingDigits(const mpq_class& q, long e, long n)
{
    mpz_class num = q.get_num(), den = q.get_den(), digits;
    const long scale = n - 1 - e;
    if (scale > 0)
        num *= tenTo(static_cast<unsigned long>(scale));
    else if (scale < 0)
        den *= tenTo(static_cast<unsigned long>(-scale));
    mpz_fdiv_q(digits.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    return digits.get_str(10);
}

} // namespace

Number Number::whole(qint64 n)
{
    Number x;
    x.m_q = mpq_class(mpz_class(static_cast<long>(n)));
    x.m_double = double(n);
    return x;
}

Number Number::fromDouble(double x)
{
    Number v;
    v.m_exact = false;
    v.m_double = x;
    return v;
}

Number Number::exact(mpq_class q)
{
    q.canonicalize();
    Number x;
    if (mpz_sizeinbase(q.get_num_mpz_t(), 2) > kMaxBits || mpz_sizeinbase(q.get_den_mpz_t(), 2) > kMaxBits) {
        x.m_exact = false;
        x.m_double = nearestDouble(q);
        return x;
    }
    x.m_double = nearestDouble(q);
    // Beyond the doubles' range the value is the double's infinity or its
    // underflow, which the callers refuse or show as they always did.
    if (sgn(q) != 0 && (std::isinf(x.m_double) || std::fabs(x.m_double) < DBL_MIN)) {
        x.m_exact = false;
        return x;
    }
    x.m_q = std::move(q);
    return x;
}

bool Number::fromText(const QString& text, Number& x)
{
    const QString sep = DecimalSeparator();
    return fromText(text, sep.isEmpty() ? QLatin1Char('.') : sep.at(0), x);
}

bool Number::fromText(QStringView text, QChar separator, Number& x)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    std::string digits;
    long decimals = 0;
    bool seenSep = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits += char(c.unicode());
            if (seenSep)
                ++decimals;
        } else if (c == separator && !seenSep) {
            seenSep = true;
        } else {
            break;
        }
    }
    if (digits.empty())
        return false;
    long exponent = 0;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool expNegative = false;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            expNegative = t[i++] == QLatin1Char('-');
        int expDigits = 0;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++expDigits) {
            if (exponent < 100000000)
                exponent = exponent * 10 + (t[i].unicode() - '0');
        }
        if (expDigits == 0)
            return false;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != t.size())
        return false;

    // The double the program always read, and its refusal of what no double
    // holds (beyond the range either way).
    bool ok = false;
    const double d = QString::fromStdString((negative ? "-" : "") + digits + "e" + std::to_string(exponent - decimals))
                         .toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;

    const mpz_class mantissa(digits, 10);
    const long scale = exponent - decimals;
    if (mantissa == 0) {
        x = Number();
        return true;
    }
    if (scale > kMaxDecimalExponent || scale < -kMaxDecimalExponent) {
        x = fromDouble(d);
        return true;
    }
    mpq_class q(negative ? mpz_class(-mantissa) : mantissa);
    if (scale > 0)
        q *= mpq_class(tenTo(static_cast<unsigned long>(scale)));
    else if (scale < 0)
        q /= mpq_class(tenTo(static_cast<unsigned long>(-scale)));
    x = exact(std::move(q));
    if (!x.m_exact)
        x.m_double = d; // the reading the program always made
    return true;
}

bool Number::isZero() const
{
    return m_exact ? sgn(m_q) == 0 : m_double == 0;
}

bool Number::isWhole() const
{
    return m_exact ? m_q.get_den() == 1 : std::isfinite(m_double) && m_double == std::trunc(m_double);
}

int Number::sign() const
{
    if (m_exact)
        return sgn(m_q);
    return m_double > 0 ? 1 : m_double < 0 ? -1 : 0;
}

Number Number::floor() const
{
    if (!m_exact)
        return fromDouble(std::floor(m_double));
    mpz_class q;
    mpz_fdiv_q(q.get_mpz_t(), m_q.get_num_mpz_t(), m_q.get_den_mpz_t());
    return exact(mpq_class(q));
}

Number Number::truncated() const
{
    if (!m_exact)
        return fromDouble(std::trunc(m_double));
    mpz_class q;
    mpz_tdiv_q(q.get_mpz_t(), m_q.get_num_mpz_t(), m_q.get_den_mpz_t());
    return exact(mpq_class(q));
}

Number Number::operator-() const
{
    Number x = *this;
    if (m_exact)
        x.m_q = -m_q;
    x.m_double = -m_double;
    return x;
}

Number operator+(const Number& a, const Number& b)
{
    if (a.m_exact && b.m_exact)
        return Number::exact(a.m_q + b.m_q);
    return Number::fromDouble(a.m_double + b.m_double);
}

Number operator-(const Number& a, const Number& b)
{
    if (a.m_exact && b.m_exact)
        return Number::exact(a.m_q - b.m_q);
    return Number::fromDouble(a.m_double - b.m_double);
}

Number operator*(const Number& a, const Number& b)
{
    if (a.m_exact && b.m_exact)
        return Number::exact(a.m_q * b.m_q);
    return Number::fromDouble(a.m_double * b.m_double);
}

Number operator/(const Number& a, const Number& b)
{
    if (a.m_exact && b.m_exact && sgn(b.m_q) != 0)
        return Number::exact(a.m_q / b.m_q);
    return Number::fromDouble(a.m_double / b.m_double);
}

Number Number::power(const Number& a, const Number& b)
{
    if (a.m_exact && b.m_exact && b.isWhole() && mpz_fits_slong_p(b.m_q.get_num_mpz_t())) {
        const long n = b.m_q.get_num().get_si();
        const bool baseZero = sgn(a.m_q) == 0;
        // The result's size is known before it is made: each part's bits times n.
        const size_t bits = std::max(mpz_sizeinbase(a.m_q.get_num_mpz_t(), 2),
                                     mpz_sizeinbase(a.m_q.get_den_mpz_t(), 2));
        const unsigned long magnitude = n < 0 ? static_cast<unsigned long>(-(n + 1)) + 1 : static_cast<unsigned long>(n);
        if (!(baseZero && n < 0) && (baseZero || magnitude <= kMaxBits / std::max<size_t>(bits, 1))) {
            mpz_class num, den;
            mpz_pow_ui(num.get_mpz_t(), a.m_q.get_num_mpz_t(), magnitude);
            mpz_pow_ui(den.get_mpz_t(), a.m_q.get_den_mpz_t(), magnitude);
            return n < 0 ? exact(mpq_class(den, num)) : exact(mpq_class(num, den));
        }
    }
    return fromDouble(std::pow(a.m_double, b.m_double));
}

bool operator==(const Number& a, const Number& b)
{
    if (a.m_exact && b.m_exact)
        return a.m_q == b.m_q;
    return a.m_double == b.m_double;
}

bool operator<(const Number& a, const Number& b)
{
    if (a.m_exact && b.m_exact)
        return a.m_q < b.m_q;
    return a.m_double < b.m_double;
}

QString Number::text() const
{
    if (!m_exact)
        return NumberText(m_double);
    const int s = sgn(m_q);
    if (s == 0)
        return QStringLiteral("0");
    const mpz_class n = abs(m_q.get_num());
    const mpz_class& d = m_q.get_den();
    unsigned long decimals = 0;
    if (decimalForm(d, decimals)) {
        // n/d = m / 10^decimals exactly: its digits, cut after the fifteenth.
        const mpz_class m = n * tenTo(decimals) / d;
        QString digits = QString::fromStdString(m.get_str(10));
        int exponent = int(digits.size()) - 1 - int(decimals);
        if (digits.size() > 15) {
            const bool eForm = exponent < -4 || exponent >= 15;
            if (eForm && roundsUp(digits)) {
                // The E form of a very large or small value is its fifteen
                // digits rounded, as every value's: 2^100 is 1,26765060022823E+30.
                mpz_class first(digits.left(15).toStdString(), 10);
                ++first;
                digits = QString::fromStdString(first.get_str(10));
                if (digits.size() > 15) { // 999... rounded up to 1000...
                    digits.truncate(15);
                    ++exponent;
                }
            }
            digits.truncate(15);
        }
        return DigitsText(s < 0, digits, exponent);
    }
    // Fifteen significant digits rounded: k with 10^14 <= n/d * 10^k < 10^15.
    long k = 14 - long(std::floor(std::log10(std::fabs(m_double))));
    const mpz_class low = tenTo(14), high = tenTo(15);
    mpz_class scaled, rest;
    for (;;) {
        mpz_class a = n, b = d;
        if (k > 0)
            a *= tenTo(static_cast<unsigned long>(k));
        else if (k < 0)
            b *= tenTo(static_cast<unsigned long>(-k));
        mpz_fdiv_qr(scaled.get_mpz_t(), rest.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
        if (scaled < low) {
            ++k;
        } else if (scaled >= high) {
            --k;
        } else {
            // No tie can happen: a value with no decimal form is never halfway.
            if (cmp(mpz_class(2 * rest), b) > 0)
                ++scaled;
            break;
        }
    }
    if (scaled == high) {
        scaled = low;
        --k;
    }
    return DigitsText(s < 0, QString::fromStdString(scaled.get_str(10)), int(14 - k));
}

QString NumberText(const Number& x)
{
    return x.text();
}

std::pair<QString, QString> TextsApart(const Number& a, const Number& b)
{
    if (!a.m_exact || !b.m_exact || a.m_q == b.m_q)
        return {a.text(), b.text()};
    struct Side {
        int sign;
        mpq_class size;   // the absolute value
        long exponent = 0;
    };
    Side x{sgn(a.m_q), abs(a.m_q)}, y{sgn(b.m_q), abs(b.m_q)};
    if (x.sign != 0)
        x.exponent = decimalExponent(x.size, std::fabs(a.m_double));
    if (y.sign != 0)
        y.exponent = decimalExponent(y.size, std::fabs(b.m_double));
    // A cut keeps the order of the values (it never passes a smaller value's
    // cut); values of one sign and size are cut after the first digit at
    // which they differ. Looked for in longer and longer runs of digits:
    // the values are fractions of bounded size, so a difference comes.
    long digits = 15;
    if (x.sign == y.sign && x.exponent == y.exponent) {
        for (long run = 32;; run *= 2) {
            const std::string dx = leadingDigits(x.size, x.exponent, run);
            const std::string dy = leadingDigits(y.size, y.exponent, run);
            const auto differ = std::mismatch(dx.begin(), dx.end(), dy.begin());
            if (differ.first != dx.end()) {
                digits = std::max<long>(digits, long(differ.first - dx.begin()) + 1);
                break;
            }
        }
    }
    auto text = [digits](const Side& side) {
        if (side.sign == 0)
            return QStringLiteral("0");
        return DigitsText(side.sign < 0, QString::fromStdString(leadingDigits(side.size, side.exponent, digits)),
                          int(side.exponent));
    };
    return {text(x), text(y)};
}

} // namespace vb
