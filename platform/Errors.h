#pragma once

#include <QString>
#include <stdexcept>

namespace platform
{

// A value quoted in a message, between the marks given: whole when it is short, else only
// its start followed by "…". A damaged file may hold a value of megabytes, and a box that
// quoted all of it would take the screen many times over. Line breaks and other control
// characters are shown as blanks, so that the quote stays on the message's own line.
inline QString quotedValue(const QString& value, QChar mark = QLatin1Char('\''))
{
    // The characters of a value that a message quotes at most.
    constexpr qsizetype kQuoted = 60;
    qsizetype length = value.size();
    if (length > kQuoted)
        length = value.at(kQuoted - 1).isHighSurrogate() ? kQuoted - 1 : kQuoted;
    QString quote = value.left(length);
    for (QChar& c : quote) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
    if (length < value.size())
        quote += QChar(0x2026);
    return mark + quote + mark;
}

// Base of every failure the module reports to the user. The message is kept as
// the module's own text (Portuguese, with its CR characters) so that the
// application exception handler can parse and show it unchanged.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A failure reported by the database engine (the driver's text, unchanged) or by a
// dataset ("Field 'X' not found", ...): the exception handler and the database-error
// translator read both the same way.
class DatabaseError : public AppError
{
public:
    using AppError::AppError;
};

// A failure of the database engine or of its driver, in the driver's own words (a
// statement refused, a connection lost). The application exception handler shows it
// as an error from outside the data-access layer; a catch of DatabaseError still
// takes it.
class DriverError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

// The attachment to a database is gone (the server restarted, the network dropped, the
// attachment was ended), whatever text the failed call gave; or a connection found gone
// could not be opened again (reopenFailed). The connection opens itself again at its next
// use, so the action that met the loss can simply be tried again.
class ConnectionLost : public DriverError
{
public:
    explicit ConnectionLost(const QString& message, bool reopenFailed = false)
        : DriverError(message)
        , m_reopenFailed(reopenFailed)
    {
    }
    bool reopenFailed() const { return m_reopenFailed; }

private:
    bool m_reopenFailed;
};

// A text that could not be read as a number or a date in the module locale. Its text says
// which value was wrong and, where the caller knows it, where that value came from.
class ConversionError : public AppError
{
public:
    using AppError::AppError;

    static ConversionError notInteger(const QString& value)
    {
        return ConversionError(valueText(value) + QStringLiteral(" não é um número inteiro válido"));
    }
    static ConversionError notNumber(const QString& value)
    {
        return ConversionError(valueText(value) + QStringLiteral(" não é um número válido"));
    }
    static ConversionError notDate(const QString& value)
    {
        return ConversionError(valueText(value) + QStringLiteral(" não é uma data válida"));
    }

    static ConversionError outOfRange(const QString& value)
    {
        return ConversionError(valueText(value) + QStringLiteral(" está fora da faixa permitida"));
    }

    // The same failure, told with the field (or the table and column) that held the value.
    ConversionError inField(const QString& field) const
    {
        return ConversionError(message() + QStringLiteral(" no campo ") + field);
    }
    ConversionError inColumn(const QString& table, const QString& column) const
    {
        return ConversionError(
            message() + QStringLiteral(" na coluna ") + column + QStringLiteral(" da tabela ") + table);
    }

private:
    static QString valueText(const QString& value)
    {
        return value.isEmpty() ? QStringLiteral("Um valor vazio")
                               : QStringLiteral("O valor ") + quotedValue(value);
    }
};

// Refuses an action without any message; never reaches the exception handler.
class SilentAbort : public std::exception
{
public:
    const char* what() const noexcept override { return "silent abort"; }
};

// Thrown by the test stand-in of Application::halt so that "the end of the program"
// unwinds the caller instead of killing the test process.
class ProgramHalted : public SilentAbort
{
public:
    const char* what() const noexcept override { return "program halted"; }
};

} // namespace platform
