#include "platform/printer.h"

#include "platform/tab_stops.h"
#include "platform/file_rights.h"
#include "platform/painted_text.h"
#include "platform/save_file.h"

#include "core/vb.h"
#include "platform/partial_files.h"
#include "platform/kept_folders.h"
#include "platform/path_walk.h"
#include "platform/print_to_file.h"
#include "platform/walk_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <algorithm>
#include <QStringList>
#include <cmath>
#include <functional>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

// A job whose PDF file was refused or could not be written: the file is the
// cause, not the printer, and the failure names it and says why.
vb::Error PrintFileError(const QString& file, const QString& why)
{
    return vb::Error(vb::ErrPathFileAccess, PrintFileRefusedText(file, why));
}

// A job whose PDF file found no room on its disk: error 61, whose
// description names the file, as every other failure of the file does
// ("Impossible d'imprimer dans le fichier /classe/essai.pdf : Disque plein").
vb::Error DiskFullError(const QString& file)
{
    return vb::Error(vb::ErrDiskFull, PrintFileRefusedText(file, vb::ErrorDescription(vb::ErrDiskFull)));
}

// What a job says when the machine has no printer at all: the device then
// falls back to a PDF file that nobody named.
QString NoPrinterText()
{
    return vb::ErrorDescription(vb::ErrPrinter) + QStringLiteral(" (aucune imprimante n'est installée)");
}

// The words of a system error met while the PDF file was made, written or
// renamed, as every save reads it (platform/save_file.h); a folder in the
// file's place says so, as the set-up says it.
QString WhyFileNotWritten(int error)
{
    if (error == EISDIR)
        return QStringLiteral("c'est un répertoire");
    return vb::ErrorDescription(ErrorNumberOfSystemError(error));
}

PrinterSetup& printerSetup()
{
    static PrinterSetup setup;
    return setup;
}
struct KeptSetup {
    bool kept = false;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    QString printerName;
    QString outputFileName;
    QPageLayout layout;
    // The file the user has just chosen in the set-up dialog (which asked
    // before naming a file that exists): the next job writes it as it is.
    QString fileForNextJob;
    // The job name of the window whose set-up dialog chose the file: its
    // later jobs keep the name the user gave.
    QString chosenBy;
};
KeptSetup& keptSetup()
{
    static KeptSetup setup;
    return setup;
}
constexpr int kTextFlags = Qt::TextSingleLine;
constexpr double kMinimumLeftMarginMm = 15.0;
constexpr double kMinimumMarginMm = 10.0;
// The resolution at which widths given in printer dots are taken.
constexpr double kDotsPerInchOfWidths = 300.0;

// A printer's own margins may be a few millimetres: every page keeps at
// least 15 mm on the left, where the sheet is held, punched or bound, and
// 10 mm on the other three sides, so that no line of text, no rule, no
// graph and no scale runs to the sheet's edge, whichever window prints it
// (the editor's pages, the calculator's text, graphs and histograms, the
// graph window). Wider margins stay as they are.
void WidenNarrowMargins(QPrinter& printer)
{
    QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.left() >= kMinimumLeftMarginMm && margins.right() >= kMinimumMarginMm
        && margins.top() >= kMinimumMarginMm && margins.bottom() >= kMinimumMarginMm)
        return;
    margins.setLeft(std::max(margins.left(), kMinimumLeftMarginMm));
    margins.setRight(std::max(margins.right(), kMinimumMarginMm));
    margins.setTop(std::max(margins.top(), kMinimumMarginMm));
    margins.setBottom(std::max(margins.bottom(), kMinimumMarginMm));
    printer.setPageMargins(margins, QPageLayout::Millimeter);
}
// Where each tab-separated piece of a line starts, in centimetres from its
// left end, and where the line ends. A tab goes to the next stop of `stop`
// centimetres, a lone tab between two texts to the first that leaves
// `minimum` after the text before it: the editor's own rule
// (platform/tab_stops.h), measured in the font on the device, so that a page
// lines up as the text box does; left to the device, a printer's tab was some
// 17 cm wide and pushed the text off the page.
struct TabbedPieces {
    QStringList pieces;
    QList<double> starts;
    double end = 0.0;
};
TabbedPieces LayOutTabs(const QString& line, double stop, double minimum,
                        const std::function<double(const QString&)>& width)
{
    TabbedPieces out;
    out.pieces = line.split(QLatin1Char('\t'));
    double x = 0.0;
    for (int i = 0; i < out.pieces.size(); ++i) {
        // An empty piece is a tab's neighbour: the line's start or end, or
        // another tab of a run, which spans a whole stop's distance already.
        if (i > 0) {
            const bool lone = !out.pieces[i - 1].isEmpty() && !out.pieces[i].isEmpty();
            x = NextTabStop(x, stop, lone ? minimum : 0.0);
        }
        out.starts << x;
        x += width(out.pieces[i]);
    }
    out.end = x;
    return out;
}
} // namespace

bool PrintFileWasTheCause(const vb::Error& failure)
{
    return failure.number() == vb::ErrPathFileAccess || failure.number() == vb::ErrDiskFull;
}

bool NoPrinterWasTheCause(const vb::Error& failure)
{
    return failure.number() == vb::ErrPrinter && failure.description() == NoPrinterText();
}

QString WithPrintToPdfAdvice(const QString& message, const vb::Error& failure, const QString& setUp)
{
    if (!NoPrinterWasTheCause(failure))
        return message;
    // The set-up's list always holds Qt's PDF printer, under this name.
    return message + QStringLiteral("\rPour imprimer dans un fichier PDF, choisissez « Imprimer dans un fichier (PDF) » dans ")
           + setUp + QLatin1Char('.');
}

void ForgetKeptPrinterSetup()
{
    keptSetup() = KeptSetup{};
}

namespace {
// Whether a name is taken in the folder held: by a file, a folder, or a
// link, even one that leads nowhere (a print through it would make a file
// where it leads, or be refused when it is another user's).
bool NameTaken(const HeldFolder& folder, const QString& name)
{
    struct stat st {};
    return ::fstatat(folder.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}
} // namespace

namespace {
// The first free name for `path` among the names of `folder`, the folder
// held where the file is to go.
QString FreeFileNameIn(const HeldFolder& folder, const QString& path)
{
    const QFileInfo info(path);
    if (!NameTaken(folder, info.fileName()))
        return path;
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = info.completeBaseName();
    int n = 2;
    // A name that is already numbered goes on from its number:
    // "Calculatrice (2).pdf" is followed by "Calculatrice (3).pdf".
    static const QRegularExpression numbered(QStringLiteral("^(.*) \\(([0-9]{1,6})\\)$"));
    if (const QRegularExpressionMatch m = numbered.match(name); m.hasMatch()) {
        name = m.captured(1);
        n = m.captured(2).toInt() + 1;
    }
    for (;; ++n) {
        const QString candidate = name + QStringLiteral(" (%1)").arg(n) + suffix;
        if (!NameTaken(folder, candidate))
            return info.path() + QLatin1Char('/') + candidate;
    }
}
} // namespace

QString FreeFileName(const QString& path)
{
    // The names are looked at in the folder the print goes to, reached by
    // its walk: never in a folder another user's link leads to, nor in
    // another user's folder put at the work folder's name. Such a link or
    // folder on the way, or no folder there, leaves the name as it is, for
    // the print to refuse it in its own words.
    const FolderWalk walk = WalkToFolderThroughKept(KeptFolder::Work, QFileInfo(path).path());
    if (!walk.reached())
        return path;
    return FreeFileNameIn(walk.folder, path);
}

QString ProposedPdfFileIn(const QString& workFolder, const QString& name, QString* refusal)
{
    if (refusal)
        refusal->clear();
    const QString pdf = name + QStringLiteral(".pdf");
    if (!workFolder.isEmpty()) {
        // Made by the rule of every writer: another user's link where the
        // work folder is to be is not made through, and the file is not
        // proposed where it leads (its print would be refused); nor in a
        // folder of his found where it was made, or put at its name since
        // it was chosen (platform/kept_folders.h).
        const FolderWalk walk =
            WalkToKeptFolder(KeptFolder::Work, QDir::cleanPath(workFolder), MissingFolders::Make);
        // Another user's link or folder there, the folder kept as another
        // user's missing (which this run does not make), what is no folder,
        // a loop of links: the user hears why the file is proposed elsewhere.
        if (!walk.reached() && refusal)
            *refusal = walk.causeText();
        // Proposed under the work folder's own name, a link of the user's
        // own staying in it, and a free name looked for in the folder judged:
        // the print goes through the work folder judged again by the same
        // rule (WalkToFileThroughKept), so that a colleague's folder put at
        // its name meanwhile is refused by name, not written.
        if (walk.reached() && ::faccessat(walk.folder.fd(), ".", W_OK | X_OK, AT_EACCESS) == 0)
            return FreeFileNameIn(walk.folder, QDir::cleanPath(workFolder) + QLatin1Char('/') + pdf);
    }
    return FreeFileName(QDir::homePath() + QLatin1Char('/') + pdf);
}

PrinterSetup setPrinterSetup(PrinterSetup setup)
{
    PrinterSetup previous = std::move(printerSetup());
    printerSetup() = std::move(setup);
    return previous;
}

PainterSurface::PainterSurface(QPainter* painter, double unitsPerCm, QSizeF size)
{
    attach(painter, painter ? painter->device() : nullptr, unitsPerCm, size);
    if (painter)
        m_font = painter->font();
}

void PainterSurface::attach(QPainter* painter, QPaintDevice* metricsDevice, double unitsPerCm, QSizeF size)
{
    m_painter = painter;
    m_metricsDevice = metricsDevice;
    m_unitsPerCm = unitsPerCm > 0 ? unitsPerCm : 1.0;
    m_size = size;
}

void PainterSurface::setFont(const QFont& font)
{
    m_font = font;
    if (m_painter && m_painter->isActive())
        m_painter->setFont(font);
}

double PainterSurface::TextHeight(const QString&) const
{
    // One line of text takes the font's line spacing, whatever its characters.
    const QFontMetricsF metrics = m_metricsDevice ? QFontMetricsF(m_font, m_metricsDevice) : QFontMetricsF(m_font);
    return metrics.lineSpacing() / m_unitsPerCm;
}

double PainterSurface::TextWidth(const QString& text) const
{
    const QFontMetricsF metrics = m_metricsDevice ? QFontMetricsF(m_font, m_metricsDevice) : QFontMetricsF(m_font);
    auto plain = [&](const QString& piece) { return metrics.size(kTextFlags, piece).width() / m_unitsPerCm; };
    if (!text.contains(QLatin1Char('\t')))
        return plain(text);
    return LayOutTabs(text, TabStopDistance(metrics) / m_unitsPerCm, MinimumTabAdvance(metrics) / m_unitsPerCm, plain)
        .end;
}

void PainterSurface::Print(const QString& line)
{
    ensurePainter();
    const double height = TextHeight();
    if (!line.isEmpty()) {
        m_painter->setFont(m_font);
        m_painter->setPen(ForeColor);
        const QFontMetricsF metrics =
            m_metricsDevice ? QFontMetricsF(m_font, m_metricsDevice) : QFontMetricsF(m_font);
        const TabbedPieces tabbed =
            LayOutTabs(line, TabStopDistance(metrics) / m_unitsPerCm, MinimumTabAdvance(metrics) / m_unitsPerCm,
                       [this](const QString& piece) { return TextWidth(piece); });
        for (int i = 0; i < tabbed.pieces.size(); ++i) {
            if (tabbed.pieces[i].isEmpty())
                continue;
            // Each piece has the rest of the line up to the right margin.
            const double start = CurrentX + tabbed.starts[i];
            const QRectF box(start * m_unitsPerCm, CurrentY * m_unitsPerCm,
                             std::max(0.0, m_size.width() - start) * m_unitsPerCm, height * m_unitsPerCm);
            DrawTextInBox(*m_painter, box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | kTextFlags,
                          tabbed.pieces[i], placeName());
        }
    }
    CurrentX = 0.0;
    CurrentY += height;
}

void PainterSurface::Line(double x1, double y1, double x2, double y2)
{
    ensurePainter();
    QPen pen(ForeColor);
    pen.setWidthF(0.02 * m_unitsPerCm); // a fine rule, the same on paper and on screen
    pen.setCapStyle(Qt::FlatCap);       // it ends where it is told to, not beyond
    m_painter->setPen(pen);
    m_painter->drawLine(QPointF(x1 * m_unitsPerCm, y1 * m_unitsPerCm), QPointF(x2 * m_unitsPerCm, y2 * m_unitsPerCm));
    CurrentX = x2;
    CurrentY = y2;
}

Printer::Printer() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (printerSetup())
        printerSetup()(*m_printer);
    // The set-up the user chose in a printer dialog holds for every later
    // job: a PDF file chosen there is where the following prints go, also on
    // a machine without any printer.
    const KeptSetup& kept = keptSetup();
    if (kept.kept) {
        if (kept.format == QPrinter::PdfFormat) {
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_chosenFile = kept.outputFileName;
            if (!kept.outputFileName.isEmpty())
                m_printer->setOutputFileName(fileForThisJob(kept.outputFileName));
        } else if (m_printer->outputFormat() == QPrinter::NativeFormat && !kept.printerName.isEmpty()) {
            m_printer->setPrinterName(kept.printerName);
        }
        m_printer->setPageLayout(kept.layout);
    }
    refreshLayout();
}

void Printer::Reset()
{
    if (m_started && !m_ended)
        KillDoc();
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fresh->setOutputFormat(m_printer->outputFormat());
    if (m_printer->outputFormat() == QPrinter::NativeFormat)
        fresh->setPrinterName(m_printer->printerName());
    fresh->setOutputFileName(m_chosenFile.isEmpty() ? m_printer->outputFileName() : fileForThisJob(m_chosenFile));
    fresh->setPageLayout(m_printer->pageLayout());
    fresh->setDocName(m_printer->docName());
    fresh->setColorMode(m_printer->colorMode());
    fresh->setDuplex(m_printer->duplex());
    m_ownPainter.reset();
    m_printer = std::move(fresh);
    m_started = m_ended = false;
    m_pages = 0;
    CurrentX = CurrentY = 0.0;
    refreshLayout();
}

void Printer::KeepSetupForLaterJobs() const
{
    KeptSetup& kept = keptSetup();
    kept.kept = true;
    kept.format = m_printer->outputFormat();
    kept.printerName = m_printer->printerName();
    kept.outputFileName = m_printer->outputFileName();
    kept.layout = m_printer->pageLayout();
    kept.fileForNextJob = kept.format == QPrinter::PdfFormat ? kept.outputFileName : QString();
    kept.chosenBy = m_printer->docName();
}

void Printer::setJobName(const QString& name)
{
    m_printer->setDocName(name);
    // Printing to the PDF set-up kept from a dialog: the job proposes its own file.
    if (!m_started && !m_chosenFile.isEmpty())
        m_printer->setOutputFileName(fileForThisJob(m_chosenFile));
}

QString Printer::jobName() const
{
    return m_printer->docName();
}

QString Printer::fileForThisJob(const QString& chosen) const
{
    // The file just chosen in the set-up dialog takes the next job, whichever
    // window prints it. A later job of the window that chose it keeps the
    // name the user gave ("choisi (2).pdf"); every other window's takes its
    // own name beside it ("fiche.pdf", "Graphe.pdf"), or the first free name
    // after that one.
    const KeptSetup& kept = keptSetup();
    if (chosen == kept.fileForNextJob)
        return chosen;
    QString name = m_printer->docName().trimmed();
    if (name == kept.chosenBy.trimmed())
        return FreeFileName(chosen);
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return FreeFileName(chosen);
    return FreeFileName(QFileInfo(chosen).path() + QLatin1Char('/') + name + QStringLiteral(".pdf"));
}

void Printer::takeFreeFile()
{
    if (m_printer->outputFormat() != QPrinter::PdfFormat)
        return;
    KeptSetup& kept = keptSetup();
    const QString file = m_printer->outputFileName();
    if (file.isEmpty())
        return;
    if (file == kept.fileForNextJob) {
        kept.fileForNextJob.clear();
        return;
    }
    // Only a print to the file the user chose takes a name of its own; a
    // file named otherwise (the machine's own set-up) is written as it is named.
    const QString chosen = !m_chosenFile.isEmpty() ? m_chosenFile
                           : kept.kept && file == kept.outputFileName ? file
                                                                      : QString();
    if (!chosen.isEmpty())
        m_printer->setOutputFileName(fileForThisJob(chosen));
}

double Printer::DotSize() const
{
    const int resolution = m_printer->resolution();
    return resolution > 0 ? resolution / kDotsPerInchOfWidths : 1.0;
}

Printer::~Printer()
{
    // A job left open is abandoned rather than half printed.
    if (m_started && !m_ended)
        KillDoc();
    releasePartialLock();
}

void Printer::refreshLayout()
{
    // Margins can't change under a page being drawn.
    if (!m_started)
        WidenNarrowMargins(*m_printer);
    const QRectF area = m_printer->pageRect(QPrinter::Millimeter);
    attach(m_ownPainter.get(), m_printer.get(), m_printer->resolution() / 2.54,
           QSizeF(area.width() / 10.0, area.height() / 10.0));
}

void Printer::StartDoc()
{
    if (m_started) {
        if (m_ended)
            throw vb::Error(vb::ErrPrinter, QStringLiteral("Le travail d'impression est déjà terminé"));
        return;
    }
    // A file written by an earlier job is kept: this one takes a free name.
    takeFreeFile();
    beginPartialFile();
    m_ownPainter = std::make_unique<QPainter>();
    if (!m_ownPainter->begin(m_printer.get())) {
        m_ownPainter.reset();
        const QString file = m_partialFile.isEmpty() ? QString() : m_outputFile;
        dropPartialFile();
        if (!file.isEmpty())
            throw PrintFileError(file, vb::ErrorDescription(vb::ErrDeviceIO));
        // Without any printer the device falls back to a file that nobody named.
        if (m_printer->outputFormat() == QPrinter::PdfFormat)
            throw vb::Error(vb::ErrPrinter, NoPrinterText());
        throw vb::Error(vb::ErrPrinter);
    }
    m_started = true;
    m_pages = 1;
    refreshLayout();
    m_ownPainter->setFont(m_font);
    CurrentX = CurrentY = 0.0;
}

void Printer::ensurePainter()
{
    if (!m_started || m_ended)
        StartDoc();
}

QPainter& Printer::painter()
{
    ensurePainter();
    return *m_ownPainter;
}

QRectF Printer::pageArea() const
{
    const QRectF page = m_printer->pageRect(QPrinter::DevicePixel);
    return QRectF(QPointF(0, 0), page.size());
}

void Printer::NewPage()
{
    ensurePainter();
    if (!m_printer->newPage())
        throw jobFailure();
    ++m_pages;
    CurrentX = CurrentY = 0.0;
}

void Printer::EndDoc()
{
    if (m_ended)
        return;
    // A job with nothing drawn sends nothing: no empty sheet comes out.
    if (!m_started) {
        m_ended = true;
        return;
    }
    const bool ok = m_ownPainter->end();
    m_ended = true;
    const bool written = ok && m_printer->printerState() != QPrinter::Error;
    if (!written) {
        const vb::Error error = jobFailure();
        endPartialFile(false);
        throw error;
    }
    endPartialFile(true);
}

void Printer::KillDoc()
{
    if (!m_started || m_ended)
        return;
    m_ended = true;
    m_printer->abort();
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
    // A file that the job was writing would hold a truncated document: it is
    // the hidden one, removed in the folder held. Every job that names a file
    // writes one; the name itself is never removed (in its place may be a
    // link, another user's, or the user's earlier file).
    dropPartialFile();
}

namespace {

// Whether the disk that holds the file open as `fd` has (next to) no room
// left for this user: a PDF file cut short there was cut for want of room.
bool NoRoomLeftFor(int fd)
{
    struct statvfs disk {};
    if (fd < 0 || ::fstatvfs(fd, &disk) != 0)
        return false;
    const unsigned long long blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    const unsigned long long inodes = ::geteuid() == 0 ? disk.f_ffree : disk.f_favail;
    // Less than a page of a document: what was still to be written did not fit.
    constexpr unsigned long long kLeastRoom = 1024 * 1024;
    return blocks * disk.f_frsize < kLeastRoom || (disk.f_files > 0 && inodes == 0);
}

// The name by which the job's writer opens the hidden file made for it: the
// system's name of the file open as `fd`, which leads to that very file
// whatever is put in the place of its name meanwhile (in a folder every user
// may write, another user could put a link there). Its own name where the
// system has no such names.
QString OpenFileName(int fd, const QString& path)
{
    const QString byDescriptor = QStringLiteral("/proc/self/fd/%1").arg(fd);
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(byDescriptor).constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
        return byDescriptor;
    return path;
}

// Whether the PDF file open as `fd` is written whole: its last line is the
// end-of-file mark, which the writer puts after everything else, and the
// system has every byte of it.
bool WholePdfFile(int fd)
{
    struct stat st {};
    bool whole = false;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        char tail[32] = {};
        const off_t from = std::max<off_t>(0, st.st_size - off_t(sizeof tail));
        const ssize_t got = ::pread(fd, tail, sizeof tail, from);
        whole = got > 0 && QByteArray(tail, int(got)).trimmed().endsWith("%%EOF");
    }
    if (::fsync(fd) != 0)
        whole = false;
    return whole;
}

} // namespace

vb::Error Printer::jobFailure() const
{
    if (m_partialFile.isEmpty())
        return vb::Error(vb::ErrPrinter);
    if (NoRoomLeftFor(m_partialLock))
        return DiskFullError(m_outputFile);
    return PrintFileError(m_outputFile, vb::ErrorDescription(vb::ErrDeviceIO));
}

void Printer::beginPartialFile()
{
    // A job for a printer that names a file writes it as a PDF job does.
    const QString chosen = m_printer->outputFileName();
    if (chosen.isEmpty())
        return;
    // A link stays a link, as it does when a document is saved over one, and
    // another user's is not followed. The path is gone through once, by
    // handles: the hidden file is made, and later renamed, in the folder
    // reached, whatever is put in the place of a folder on the way meanwhile.
    // The file is judged there by the set-up's own rule, whatever became of
    // the name since the set-up took it: a file its owner may not write is
    // not printed over, whoever runs the program, nor one this user may not
    // write (a colleague's, in a shared folder), nor a folder or what is no
    // ordinary file (a pipe), nor is another user's link followed.
    // A file in the work folder is written in the folder judged the work
    // folder at this very walk, by the rule of the kept folders: another
    // user's folder put at its name since the file was proposed or judged
    // in the set-up is refused by name, and nothing goes into it.
    const FileWalk walk = WalkToFileThroughKept(KeptFolder::Work, chosen);
    if (const QString why = WhyNoPrintToFile(walk, chosen); !why.isEmpty())
        throw PrintFileError(chosen, why);
    // What jobs killed part-way left in this folder goes first.
    RemoveLeftPartialFiles(walk.folder);
    // Made here, with the rights a new file gets, so that a full disk is told
    // before anything is drawn. Its lock is held until the job ends: another
    // copy's next job or save leaves the file alone meanwhile.
    const PartialFile partial = MakePartialFile(walk.folder, walk.name, 0666);
    if (!partial.made()) {
        if (IsDiskFullError(partial.error))
            throw DiskFullError(chosen);
        throw PrintFileError(chosen, WhyFileNotWritten(partial.error));
    }
    m_partialLock = partial.fd;
    m_outputFile = chosen;
    m_targetFolder = walk.folder;
    m_targetName = walk.name;
    m_partialName = partial.name;
    m_partialFile = partial.path;
    m_printer->setOutputFileName(OpenFileName(partial.fd, partial.path));
}

void Printer::dropPartialFile()
{
    if (m_partialFile.isEmpty())
        return;
    AtWalkStep(WalkStep::Remove);
    ::unlinkat(m_targetFolder.fd(), QFile::encodeName(m_partialName).constData(), 0);
    releasePartialLock();
    m_printer->setOutputFileName(m_outputFile);
    m_partialFile.clear();
    m_partialName.clear();
    m_targetName.clear();
    m_targetFolder = HeldFolder();
}

void Printer::releasePartialLock()
{
    if (m_partialLock >= 0)
        ::close(m_partialLock);
    m_partialLock = -1;
}

void Printer::endPartialFile(bool written)
{
    if (m_partialFile.isEmpty())
        return;
    const QString file = m_outputFile;
    if (!written) {
        dropPartialFile();
        return;
    }
    if (!WholePdfFile(m_partialLock)) {
        const bool full = NoRoomLeftFor(m_partialLock);
        dropPartialFile();
        if (full)
            throw DiskFullError(file);
        throw PrintFileError(file, vb::ErrorDescription(vb::ErrDeviceIO));
    }
    // A file printed over keeps its rights and, where this user may give it,
    // its owner, as a saved file does.
    const QByteArray name = QFile::encodeName(m_targetName);
    struct stat old {};
    if (::fstatat(m_targetFolder.fd(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        TakeRightsOf(old, m_partialLock);
    AtWalkStep(WalkStep::Rename);
    // Whatever came into the file's place while the job was drawn is judged
    // as at the job's start: the rename would replace it.
    if (const QString other = NoOrdinaryFileIn(m_targetFolder, m_targetName); !other.isEmpty()) {
        dropPartialFile();
        throw PrintFileError(file, NotOrdinaryPrintFileText(file, other));
    }
    AtWalkStep(WalkStep::NameJudged);
    if (::renameat(m_targetFolder.fd(), QFile::encodeName(m_partialName).constData(), m_targetFolder.fd(),
                   name.constData())
        != 0) {
        const int error = errno;
        // A link or a pipe put there since the look, which the system would
        // not let this user replace (another user's, in a folder that keeps
        // its files to their owners), is named as at the look.
        const NamedRefusal found = NamedRefusalIn(m_targetFolder, m_targetName);
        dropPartialFile();
        if (found.found())
            throw PrintFileError(file, NamedPrintFileText(file, found));
        throw PrintFileError(file, WhyFileNotWritten(error));
    }
    releasePartialLock();
    m_printer->setOutputFileName(m_outputFile);
    m_partialFile.clear();
    m_partialName.clear();
    m_targetName.clear();
    m_targetFolder = HeldFolder();
}

} // namespace platform
