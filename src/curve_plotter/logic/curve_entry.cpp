/*
 * Runs the entry of a curve's parameters one key press at a time. Each press reads the value shown
 * after the current parameter's label, checks it, writes it on the tape and prompts for the next.
 * After the last parameter it draws the curve through the port and keeps it in LastDrawing. On
 * refused input EntryStep steps back by one, so the same parameter is asked again. Shape 24, a
 * typed function, skips the parameters and draws at once.
 */
#include "curve_plotter/logic/curve_entry.h"

#include "core/message_style.h"
#include "core/number_reading.h"
#include "core/vb.h"
#include "curve_plotter/logic/plot_axes.h"
#include "curve_plotter/logic/typed_function.h"
#include "scientific_calculator/logic/calculator_evaluator.h"

QString CurveEntry::BadValueMessage()
{
    return QStringLiteral("Entrez la valeur du paramètre à l'endroit de ?.") + QStringLiteral("\r")
           + QStringLiteral("Faites attention à la virgule.");
}

QString CurveEntry::DrawingFailureMessage(const PlotFault& fault)
{
    return QStringLiteral("Il est impossible de tracer le graphique avec ses paramètres.") + QStringLiteral("\r")
           + QStringLiteral("Erreur n°. ") + QString::number(fault.number) + QStringLiteral("\r")
           + QStringLiteral("Description: ") + fault.description;
}

// Takes up to 50 characters after the label and joins the digit groups before reading them in the
// locale, so "4 800" gives 4800 and, under a comma locale, "2.5" fails.
bool CurveEntry::readValue(const QString& name, double& value) const
{
    // The value stands behind the label, whatever the display begins with.
    // Its groups of digits may stand apart as the program writes them:
    // "4 800" is 4800. A point is no comma here: the message says so.
    const QString text = m_port.readOut().mid(ParameterLabel(name).size(), 50);
    return vb::TextToDouble(DigitGroupsJoined(text), value);
}

void CurveEntry::commonEnding()
{
    // The display, caption and keys are reset only while the graph key is disabled.
    m_port.selectPromptMark();
    if (!m_port.graphKeyEnabled()) {
        m_port.setReadOut(QString());
        m_port.setCaption(QStringLiteral("Calculatrice"));
        m_port.setKeyKind(QStringLiteral("NUMS"));
    }
}

void CurveEntry::press(int shape)
{
    // EntryStep rises before use, so the first press reads parameter 1; that press also shows the
    // tape and hides the graph.
    ++EntryStep;
    if (EntryStep == 1) {
        m_port.showTape();
        m_port.showGraph(false);
    }
    // This is the press that reads the last value: the graph is shown and the tape cleared before
    // that value's line is added.
    if (LastPromptShown) {
        m_port.showGraph(true);
        m_port.clearTape();
    }
    if (shape == 24) {
        pressTypedFunction();
        return;
    }
    const CurveFamily* family = FamilyOf(shape);
    const int steps = family ? int(family->parameters.size()) : 0;
    // An unknown shape, or a step outside the family's parameters, ends the press without reading
    // anything.
    if (!family || EntryStep < 1 || EntryStep > steps) {
        commonEnding();
        return;
    }
    const int k = EntryStep;
    const QString name = family->parameters.at(k - 1);
    double value = 0;
    if (!readValue(name, value)) {
        m_port.message(BadValueMessage(), MsgBoxStyle::Exclamation);
        // Stepping back makes the next press ask again for this same parameter.
        --EntryStep;
        return;
    }
    Params.set(name, value);
    if (family->check) {
        // The check gets the zero-based index of the parameter and every value set so far.
        if (const std::optional<CurveCheck> refused = family->check(k - 1, Params)) {
            m_port.message(refused->message, refused->style);
            --EntryStep;
            return;
        }
    }
    m_port.addTapeLine(ParameterTapeLine(name, value));
    if (k < steps) {
        m_port.setReadOut(ParameterPrompt(family->parameters.at(k)));
        if (k + 1 == steps)
            LastPromptShown = true;
        commonEnding();
        return;
    }
    // The last value: the equation, its title and the drawing.
    SavedStep = EntryStep;
    LastPromptShown = false;
    const QString title = TidyEquation(family->equation(Params));
    m_port.setReadOut(title);
    m_port.setCaption(QStringLiteral("Calculatrice"));
    EntryStep = 0;
    m_port.setGraphKeyEnabled(false);
    if (const std::optional<PlotFault> fault = m_port.drawCurve(shape, Params, title)) {
        m_port.message(DrawingFailureMessage(*fault), MsgBoxStyle::Exclamation);
        return;
    }
    // LastDrawing changes only when the drawing succeeded.
    LastDrawing = CurveSnapshot{shape, Params, title};
    m_port.setKeyKind(QStringLiteral("NUMS"));
}

void CurveEntry::pressTypedFunction()
{
    // Only the first press takes the function from the display; later presses redraw the text
    // already stored.
    if (EntryStep == 1) {
        Params.TypedFunctionText = TypedFunctionFromDisplay(m_port.readOut());
        m_port.setCaption(QStringLiteral("Calculatrice [y=") + Params.TypedFunctionText + QStringLiteral("]"));
        m_port.showGraph(true);
    }
    EntryStep = 0;
    m_port.setGraphKeyEnabled(false);
    const QString function = Params.TypedFunctionText;
    if (const std::optional<PlotFault> fault = m_port.drawCurve(24, Params, function)) {
        m_port.message(DrawingFailureMessage(*fault), MsgBoxStyle::Exclamation);
        return;
    }
    // The syntax is checked after drawing, and LastDrawing is kept only for a well-formed
    // function.
    if (!ParsedExpression(TypedFunctionForEvaluator(function)).IsWellFormed()) {
        m_port.message(TypedFunctionSyntaxMessage(function), MsgBoxStyle::Exclamation);
    } else {
        LastDrawing = CurveSnapshot{24, Params, function};
    }
    m_port.setKeyKind(QStringLiteral("NUMS"));
}
