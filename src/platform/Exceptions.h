#pragma once
// The exception kinds that event handlers and reports name. Model code throws them where a
// list index or an optional reference is wrong, so that a handler's catch can report the
// kind by name ("OutOfBoundsException", "NilObjectException") instead of crashing.

#include <QString>
#include <QStringList>
#include <exception>

class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {}, int errorNumber = 0);
    const char* what() const noexcept override;

    QString Message;
    int ErrorNumber = 0;
    QStringList Stack;

private:
    QByteArray what_;
};

#define CHOR_EXCEPTION_KIND(Name, Base)                                                            \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };

CHOR_EXCEPTION_KIND(FunctionNotFoundException, RuntimeException)
CHOR_EXCEPTION_KIND(IllegalCastException, RuntimeException)
CHOR_EXCEPTION_KIND(InvalidParentException, RuntimeException)
CHOR_EXCEPTION_KIND(KeyChainException, RuntimeException)
CHOR_EXCEPTION_KIND(KeyNotFoundException, RuntimeException)
CHOR_EXCEPTION_KIND(NilObjectException, RuntimeException)
CHOR_EXCEPTION_KIND(NoOpenTransportException, RuntimeException)
CHOR_EXCEPTION_KIND(OLEException, RuntimeException)
CHOR_EXCEPTION_KIND(OutOfBoundsException, RuntimeException)
CHOR_EXCEPTION_KIND(OutOfMemoryException, RuntimeException)
CHOR_EXCEPTION_KIND(TqScriptException, RuntimeException)
CHOR_EXCEPTION_KIND(TqScriptAlreadyRunningException, TqScriptException)
CHOR_EXCEPTION_KIND(RegExException, RuntimeException)
CHOR_EXCEPTION_KIND(RegExSearchPatternException, RegExException)
CHOR_EXCEPTION_KIND(RegistryAccessErrorException, RuntimeException)
CHOR_EXCEPTION_KIND(ServiceNotAvailableException, RuntimeException)
CHOR_EXCEPTION_KIND(ShellNotRunningException, RuntimeException)
CHOR_EXCEPTION_KIND(SOAPException, RuntimeException)
CHOR_EXCEPTION_KIND(SpotlightException, RuntimeException)
CHOR_EXCEPTION_KIND(StackOverflowException, RuntimeException)
CHOR_EXCEPTION_KIND(ThreadAlreadyRunningException, RuntimeException)
CHOR_EXCEPTION_KIND(TypeMismatchException, RuntimeException)
CHOR_EXCEPTION_KIND(UnsupportedFormatException, RuntimeException)
CHOR_EXCEPTION_KIND(XmlDomException, RuntimeException)
CHOR_EXCEPTION_KIND(XmlException, RuntimeException)
CHOR_EXCEPTION_KIND(XmlReaderException, RuntimeException)

#undef CHOR_EXCEPTION_KIND

// Checked access: an index outside the list throws OutOfBoundsException, a missing object
// NilObjectException.
template <typename List> decltype(auto) checkedAt(List& list, qsizetype index) {
    if (index < 0 || index >= qsizetype(list.size()))
        throw OutOfBoundsException(QStringLiteral("Index %1 außerhalb von 0..%2")
                                       .arg(index)
                                       .arg(qsizetype(list.size()) - 1));
    return list[index];
}

template <typename Ptr> decltype(auto) checkedDeref(Ptr&& p) {
    if (!p)
        throw NilObjectException();
    return *p;
}
