// The printer object: a drawing surface measured in centimetres (scale,
// font, colour, current position, printing a line, drawing a line) over a
// QPrinter, with new page, end of document and abort. A preview picture is
// the same kind of surface over a widget's painter, so a page header or a
// page of text is drawn by one piece of code on paper and on screen.
#pragma once

#include "platform/path_walk.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace vb {
class Error;
}

namespace platform {

// Something to draw on in centimetres, origin at the top left of the area
// that can be drawn on. Every coordinate and size is in centimetres.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Width and height of the area that can be drawn on.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    virtual void setFont(const QFont& font) = 0;
    virtual QFont font() const = 0;
    QColor ForeColor = Qt::black;

    // The height of one printed line in the current font (whatever the text),
    // and the width the text takes (tabs expanded).
    virtual double TextHeight(const QString& text = QStringLiteral("X")) const = 0;
    virtual double TextWidth(const QString& text) const = 0;

    // Where the next Print starts.
    double CurrentX = 0.0;
    double CurrentY = 0.0;

    // Prints one line at the current position, then moves to the start of the
    // next line (CurrentX = 0, CurrentY one line lower).
    virtual void Print(const QString& line) = 0;
    // A straight line in ForeColor; the current position moves to its end.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
};

// A surface over a painter that is already set up: `unitsPerCm` painter units
// make one centimetre and `size` is the area in centimetres. Measures text on
// the painter's device.
class PainterSurface : public DrawingSurface {
public:
    PainterSurface(QPainter* painter, double unitsPerCm, QSizeF size);

    double ScaleWidth() const override { return m_size.width(); }
    double ScaleHeight() const override { return m_size.height(); }
    void setFont(const QFont& font) override;
    QFont font() const override { return m_font; }
    double TextHeight(const QString& text = QStringLiteral("X")) const override;
    double TextWidth(const QString& text) const override;
    void Print(const QString& line) override;
    void Line(double x1, double y1, double x2, double y2) override;

protected:
    PainterSurface() = default;
    // How the printed lines name their place: "page" (a preview's page), or
    // the print job's name on paper.
    virtual QString placeName() const { return QStringLiteral("page"); }
    void attach(QPainter* painter, QPaintDevice* metricsDevice, double unitsPerCm, QSizeF size);
    // Called before each drawing: lets the printer start its job on first use.
    virtual void ensurePainter() {}
    QPainter* m_painter = nullptr;
    QPaintDevice* m_metricsDevice = nullptr;
    double m_unitsPerCm = 1.0;
    QSizeF m_size;
    QFont m_font;
};

// The printer of a print job. Measuring works at once; the job (and the PDF
// file, when printing to a file) starts with the first thing drawn. Failures
// raise vb::Error 482 with the reason in the description; a PDF job's file
// refused or not written raises 75, whose description names the file and
// why ("Impossible d'imprimer dans le fichier /classe/essai.pdf : c'est un
// répertoire"), or 61 when the disk had no room left for it.
class Printer : public PainterSurface {
public:
    Printer();
    ~Printer() override;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The device, for the printer set-up dialog (before anything is drawn).
    QPrinter& device() { return *m_printer; }

    // The name of the job, which the printer queue shows: each printing
    // window gives its own ("Calculatrice", "Graphe", the editor's document).
    // A job printed to the PDF set-up the user chose in a dialog goes to the
    // file chosen when it is the next job after the choice; a later job of
    // the window that chose it to the first free name after the file chosen,
    // and any other window's to a file of its own name beside it
    // ("<name>.pdf", or the first free name after it).
    void setJobName(const QString& name);
    QString jobName() const;

    // Takes the page size, margins and resolution the device has now (after
    // the set-up dialog changed them). Before the job starts, margins narrower
    // than the printer's least ones are widened first.
    void refreshLayout();

    // Starts the job now (the first drawing does it otherwise), so that a
    // printer that is missing is reported before anything is printed.
    void StartDoc();
    // Starts a new page: the position returns to the top left.
    virtual void NewPage();
    // Ends the job: everything drawn goes to the printer (or the file). A job
    // with nothing drawn ends without a sheet.
    virtual void EndDoc();
    // Abandons the job: nothing more is printed and a file being written is
    // removed. Safe to call at any time, also when nothing was started.
    virtual void KillDoc();

    // Makes the printer ready for a new job on the same set-up (after a job
    // ended or was abandoned).
    void Reset();
    // Later printers start from this one's set-up: its printer, or its PDF
    // file when it prints to a file, and its sheet (the user's choice in the
    // set-up dialog holds for the rest of the run), so that the following
    // prints go where the user said and the preview and the page count lay
    // pages out as they will be printed. The file chosen takes the next job;
    // later jobs of the window that chose it the first free name after it
    // ("Calculatrice (2).pdf", "Calculatrice (3).pdf"...), and each other
    // window's a file named after its job beside it ("fiche.pdf" for the
    // editor's "fiche.txt", "Graphe.pdf"), so that no print overwrites an
    // earlier one and none takes another window's name.
    void KeepSetupForLaterJobs() const;

    // Widths given in printer dots are dots of a 300 dots-per-inch printer,
    // so that a line or a point has the same size on paper whatever the
    // device's resolution: the device dots that make one of them.
    double DotSize() const;

    // For drawings that bring their own scale: the job's painter (starting
    // the job, so a missing printer raises Error 482 here) and the area of the
    // page it draws on, in device dots from the painter's origin.
    QPainter& painter();
    QRectF pageArea() const;

    bool started() const { return m_started; }
    int pagesStarted() const { return m_pages; }

protected:
    void ensurePainter() override;
    QString placeName() const override { return QStringLiteral("impression › ") + jobName(); }

private:
    // The file a job of the user's set-up writes: the one just chosen in the
    // dialog, else the first free name of the job's own beside it.
    QString fileForThisJob(const QString& chosen) const;
    void takeFreeFile();
    // A PDF job is written into a hidden file beside the one it is for, which
    // takes its place only once the whole document is on disk: a job that
    // fails (a full disk) leaves no empty or cut file where the user looks,
    // and an earlier file of that name stays as it was.
    // Its name carries the process's number, and the process holds the
    // system's lock on it while it writes: a job killed part-way leaves one
    // that the next job or save into the folder removes
    // (platform/partial_files.h: RemoveLeftPartialFiles).
    void beginPartialFile();
    void endPartialFile(bool written);
    // The failure of a job the device gave up: 482 for a printer; for a PDF
    // file, 61 when its disk had no room left, else 75 naming the file.
    vb::Error jobFailure() const;
    void dropPartialFile();
    void releasePartialLock();

    std::unique_ptr<QPrinter> m_printer;
    // The PDF file chosen in the set-up dialog that this printer started
    // from; empty when it prints elsewhere.
    QString m_chosenFile;
    std::unique_ptr<QPainter> m_ownPainter;
    QString m_outputFile;  // the file a PDF job is for, as chosen
    // The folder of the file it replaces (where a symbolic link so named
    // leads), held from the job's start to its end, and the file's name in it.
    HeldFolder m_targetFolder;
    QString m_targetName;
    QString m_partialFile; // where it is written meanwhile
    QString m_partialName; // its name in that folder
    int m_partialLock = -1; // the descriptor holding its lock while it is written
    bool m_started = false;
    bool m_ended = false;
    int m_pages = 0;
};

// Whether a job failed because of its PDF file (refused, not written, its
// disk full) rather than the printer: the printing windows then say what
// became of the file, without their advice about the printer.
bool PrintFileWasTheCause(const vb::Error& failure);

// Whether a job failed because the machine has no printer at all (the
// device then falls back to a PDF file that nobody named): until a set-up
// dialog chose a PDF file, every print says so.
bool NoPrinterWasTheCause(const vb::Error& failure);

// A print's failure message as a printing window shows it: `message`, and,
// when no printer is installed, the advice on a line of its own that the
// set-up named `setUp` prints to a PDF file ("Pour imprimer dans un fichier
// PDF, choisissez « Imprimer dans un fichier (PDF) » dans « Configurer
// l'imprimante »."). `setUp` is named as the window names it, quotes included.
QString WithPrintToPdfAdvice(const QString& message, const vb::Error& failure, const QString& setUp);

// Forgets the set-up kept by KeepSetupForLaterJobs.
void ForgetKeptPrinterSetup();

// The path itself when no file has it, else the first of "<name> (2).<ext>",
// "<name> (3).<ext>"... beside it that no file has:
// ".../Calculatrice.pdf" -> ".../Calculatrice (2).pdf" once the first exists;
// a numbered name goes on from its number: "... (2).pdf" -> "... (3).pdf".
QString FreeFileName(const QString& path);

// The file proposed when a print goes to a PDF file: "<name>.pdf" in the work
// folder, or the first free name beside it (FreeFileName). The work folder is
// made when it is missing, by the rule of every writer (platform/path_walk.h);
// when it can't be, the user's home folder takes its place, so that the name
// proposed can always be written. When the cause has words (another user's
// link on the way, a folder it was to make and found another user's, the
// folder kept as another user's missing, what is no folder, a loop of
// links), `refusal` (when given) holds them (FolderWalk::causeText), for
// the caller to tell. The free name is looked
// for in the folder judged; the print goes through the work folder judged
// again (platform/kept_folders.h, WalkToFileThroughKept).
QString ProposedPdfFileIn(const QString& workFolder, const QString& name, QString* refusal = nullptr);

// How every new printer is set up before use. The real host leaves the
// system's default printer; tests send every job to a PDF file. Returns the
// previous set-up.
using PrinterSetup = std::function<void(QPrinter&)>;
PrinterSetup setPrinterSetup(PrinterSetup setup);

} // namespace platform
