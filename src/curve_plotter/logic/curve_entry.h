// The Graphe key without widgets: one press performs one step of the chosen
// curve (read the value behind the prompt, store it, check it, echo it on the
// tape, show the next prompt) and the press after the last prompt writes the
// equation and has the curve drawn. The window is reached through a port.
#pragma once

#include "curve_plotter/logic/curve_families.h"

#include <QString>

#include <optional>

// What the entry needs of the calculator window.
class CurveEntryPort {
public:
    virtual ~CurveEntryPort() = default;
    virtual QString readOut() const = 0;
    virtual void setReadOut(const QString& text) = 0;
    virtual void addTapeLine(const QString& line) = 0;
    virtual void clearTape() = 0;
    virtual void showTape() = 0;
    virtual void showGraph(bool show) = 0;
    virtual void message(const QString& text, int style) = 0;
    virtual void setGraphKeyEnabled(bool enabled) = 0;
    virtual bool graphKeyEnabled() const = 0;
    // Focus on the display with its last character (a prompt's "?") selected.
    virtual void selectPromptMark() = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setKeyKind(const QString& kind) = 0;
    // Draws the curve with its title on the screen; a fault stops it.
    virtual std::optional<PlotFault> drawCurve(int shape, const CurveParams& params, const QString& title) = 0;
};

// The last finished drawing, what a print of the graph draws again.
struct CurveSnapshot {
    int shape = 0;
    CurveParams params;
    QString title;
};

class CurveEntry {
public:
    explicit CurveEntry(CurveEntryPort& port) : m_port(port) {}

    int EntryStep = 0;
    int SavedStep = 0;
    bool LastPromptShown = false;
    CurveParams Params;
    std::optional<CurveSnapshot> LastDrawing;

    // A curve chosen in the menu: the entry starts again.
    void restart()
    {
        EntryStep = 0;
        LastPromptShown = false;
    }

    // One press of the Graphe key for the curve shape.
    void press(int shape);

    static QString BadValueMessage();
    static QString DrawingFailureMessage(const PlotFault& fault);

private:
    bool readValue(const QString& name, double& value) const;
    void commonEnding();
    // The typed function: one press reads it (on the entry's first press)
    // and draws it with its text as caption.
    void pressTypedFunction();

    CurveEntryPort& m_port;
};
