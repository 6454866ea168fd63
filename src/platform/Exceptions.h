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

// Every kind once: its class, the kind it derives from, and the name reports give it (null
// for a kind that is reported by its base's name). A kind stands after the kind it derives
// from.
#define CHOR_EXCEPTION_KINDS(X)                                                                    \
    X(FunctionNotFoundException, RuntimeException, "FunctionNotFoundException")                    \
    X(IllegalCastException, RuntimeException, "IllegalCastException")                              \
    X(InvalidParentException, RuntimeException, "InvalidParentException")                          \
    X(KeyChainException, RuntimeException, "KeyChainException")                                    \
    X(KeyNotFoundException, RuntimeException, "KeyNotFoundException")                              \
    X(NilObjectException, RuntimeException, "NilObjectException")                                  \
    X(NoOpenTransportException, RuntimeException, "NoOpenTransportException")                      \
    X(OLEException, RuntimeException, "OLEException")                                              \
    X(OutOfBoundsException, RuntimeException, "OutOfBoundsException")                              \
    X(OutOfMemoryException, RuntimeException, "OutOfMemoryException")                              \
    X(TqScriptException, RuntimeException, nullptr)                                                \
    X(TqScriptAlreadyRunningException, TqScriptException, "TqScriptAlreadyRunningException")       \
    X(RegExException, RuntimeException, "RegExException")                                          \
    X(RegExSearchPatternException, RegExException, "RegExSearchPatternException")                  \
    X(RegistryAccessErrorException, RuntimeException, "RegistryAccessErrorException")              \
    X(ServiceNotAvailableException, RuntimeException, "ServiceNotAvailableException")              \
    X(ShellNotRunningException, RuntimeException, "ShellNotRunningException")                      \
    X(SOAPException, RuntimeException, "SOAPException")                                            \
    X(SpotlightException, RuntimeException, "SpotlightException")                                  \
    X(StackOverflowException, RuntimeException, "StackOverflowException")                          \
    X(ThreadAlreadyRunningException, RuntimeException, "ThreadAlreadyRunningException")            \
    X(TypeMismatchException, RuntimeException, "TypeMismatchException")                            \
    X(UnsupportedFormatException, RuntimeException, "UnsupportedFormatException")                  \
    X(XmlDomException, RuntimeException, "XMLDOMException")                                        \
    X(XmlException, RuntimeException, "XMLException")                                              \
    X(XmlReaderException, RuntimeException, "XMLReaderException")

#define CHOR_EXCEPTION_CLASS(Name, Base, ReportName)                                               \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };
CHOR_EXCEPTION_KINDS(CHOR_EXCEPTION_CLASS)
#undef CHOR_EXCEPTION_CLASS

// The name of the exception's kind for reports: the most derived listed kind it is an
// instance of ("XMLException" in capitals), a failed allocation "OutOfMemoryException", and
// "RuntimeException" for anything else.
QString exceptionKindName(const std::exception& e);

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
